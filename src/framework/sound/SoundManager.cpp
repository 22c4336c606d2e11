/*
 * Plays music on one audio source and short sounds on another, both created on demand under the
 * component's node. An effect runs as a detached coroutine whose id and cancellation source sit in
 * _playClipIEnumerator, while a voice line is a task its caller awaits and cancels. Both begin
 * with StopClip, so a new sound replaces the one on the effect channel. Awake must run before any
 * play or stop call, since it sets the sources they use.
 */
#include "framework/sound/SoundManager.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/resources/AnimationManager.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/sound/AudioPathConstants.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SoundManager);

namespace {
struct InstanceCell {
    SoundManager* instance = nullptr;
};

AudioSource* Channel(Node& owner, const char* name) {
    Node* node = owner.Find(name);
    if (!node) node = owner.CreateChild(name);
    return node->GetOrAddComponent<AudioSource>();
}
}  // namespace

SoundManager* SoundManager::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void SoundManager::Awake() {
    RuntimeStatic<InstanceCell>::Get().instance = this;
    // Sources assigned beforehand are kept; only missing ones are found or created by name.
    if (!sourceBgm) sourceBgm = Channel(*node(), "BGM");
    if (!SourceEffect) SourceEffect = Channel(*node(), "Effect");
    if (!sourceBgm->clip) sourceBgm->clip = ClipFor(AudioPathConstants::Bgm);
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::MusicSetting,
                                                         BrenvikEventHandle::Of<&SoundManager::MusicSetting>(this));
}

void SoundManager::OnDestroy() {
    // The routine holds a raw pointer to this component, so it is cancelled before the component
    // goes.
    if (_playClipIEnumerator) _playClipIEnumerator->cts.Cancel();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::MusicSetting,
                                                           BrenvikEventHandle::Of<&SoundManager::MusicSetting>(this));
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    // If another SoundManager has awoken since, the cell points to that one and must stay.
    if (cell.instance == this) cell.instance = nullptr;
}

void SoundManager::MusicSetting(const EventParamsPtr& params) {
    // Null or differently typed parameters give null here and are ignored.
    auto* on = dynamic_cast<const CommonBoolDataEventParams*>(params.get());
    if (!on) return;
    if (on->boolData) {
        // PlayBGM asks the music switch itself, so the switch must already report on when this
        // event arrives.
        PlayBGM();
    } else {
        StopBGM();
        StopClip();
    }
}

void SoundManager::PlayBGM() {
    const auto* music = Provider<MusicSwitch>::Find();
    if (music && !music->MusicSetting()) return;
    sourceBgm->loop = true;
    sourceBgm->Play();
}

void SoundManager::StopBGM() { sourceBgm->Stop(); }

void SoundManager::StopClip() {
    if (_playClipIEnumerator) {
        _playClipIEnumerator->cts.Cancel();
        _playClipIEnumerator.reset();
    }
    SourceEffect->Stop();
    SourceEffect->clip = nullptr;
}

// Looks the path up in _clips first and loads it only on a miss. The key is the exact text, so two
// spellings of one path get two entries.
std::shared_ptr<AudioClip> SoundManager::ClipFor(std::string_view path) {
    // A path without a shipped clip is kept as empty, so it is looked up once.
    if (auto it = _clips.find(path); it != _clips.end()) return it->second;
    auto clip = ResourcesMgr::Instance().LoadAudioClip(path);
    _clips.emplace(std::string(path), clip);
    return clip;
}

void SoundManager::PlayClipByPath(std::string_view path, bool isLoop, int timer, Action endAction) {
    PlayClipByRes(ClipFor(path), isLoop, timer, std::move(endAction));
}

void SoundManager::PlayClipByRes(std::shared_ptr<AudioClip> clip, bool isLoop, int timer, Action endAction) {
    // Must come before emplace: StopClip cancels and clears whatever the field holds, which would
    // otherwise be the new routine.
    StopClip();
    _playClipIEnumerator.emplace();
    _playClipIEnumerator->id = ++nextRoutineId_;
    EffectRoutine(this, std::move(clip), isLoop, timer, std::move(endAction), _playClipIEnumerator->id,
                  _playClipIEnumerator->cts.Token())
        .Forget();
}

void SoundManager::ClearRoutine(std::uint64_t id) {
    // A later effect owns the field by now: it must stay stoppable.
    if (_playClipIEnumerator && _playClipIEnumerator->id == id) _playClipIEnumerator.reset();
}

Task<> SoundManager::EffectRoutine(SoundManager* self, std::shared_ptr<AudioClip> clip, bool isLoop, int timer,
                                   Action endAction, std::uint64_t id, CancellationToken ct) {
    // A missing clip ends at once, and its caller still hears that it ended.
    if (clip) {
        self->SourceEffect->loop = isLoop;
        if (isLoop) {
            self->SourceEffect->PlayOneShot(clip);
            // A looping effect has no end to report: endAction is dropped and the field released.
            // StopClip still stops the source, which does not depend on the field.
            self->ClearRoutine(id);
            co_return;
        }
        // timer is the number of plays: 3 plays the clip three times, each followed by a wait of
        // its length, and 0 or less goes straight to the end action.
        for (int left = timer; left > 0; --left) {
            self->SourceEffect->PlayOneShot(clip);
            co_await Delay(clip->length(), ct);
        }
    }
    // Runs before ClearRoutine. If the action starts another effect, the field then has a new id,
    // and the call below leaves it alone.
    if (endAction) endAction();
    self->ClearRoutine(id);
}

Task<> SoundManager::PlayVoice(std::shared_ptr<AudioClip> clip, SkeletonGraphic* animation, std::string aniName,
                               Action endAction, CancellationToken ct) {
    // A clip handed over directly leaves the character in aniName afterwards; the path overload
    // returns it to "idle".
    return VoiceRoutine(this, std::move(clip), animation, std::move(aniName), std::move(endAction), false, std::move(ct));
}

Task<> SoundManager::PlayVoice(std::string path, SkeletonGraphic* animation, std::string aniName, Action endAction,
                               CancellationToken ct) {
    return VoiceRoutine(this, ClipFor(path), animation, std::move(aniName), std::move(endAction), true, std::move(ct));
}

Task<> SoundManager::VoiceRoutine(SoundManager* self, std::shared_ptr<AudioClip> clip, SkeletonGraphic* animation,
                                  std::string aniName, Action endAction, bool idleAfter, CancellationToken ct) {
    self->StopClip();
    if (clip) {
        // A missing element or animation is only logged there, so the voice is still heard.
        AnimationManager::Instance().PlaySkeleton(animation, aniName, true);
        self->SourceEffect->PlayOneShot(clip);
        // Stopping the sound does not end the line: its end steps come after its length.
        co_await Delay(clip->length(), ct);
        // The element is used again after the wait, so the caller's ct has to end the wait before
        // the element is destroyed. self is not touched from here on.
        if (idleAfter) AnimationManager::Instance().PlaySkeleton(animation, "idle", true);
    }
    if (endAction) endAction();
}

}  // namespace folimo
