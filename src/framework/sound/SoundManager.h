#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/event/BaseEventParams.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"

namespace folimo {

class AudioClip;
class AudioSource;
class SkeletonGraphic;

// The music switch, kept by the app settings above the framework; music plays without one.
class MusicSwitch {
public:
    virtual bool MusicSetting() const = 0;
    virtual ~MusicSwitch() = default;
};

// Background music on its own channel and short sounds on a second one: effects,
// and voice lines played together with a character animation.
class SoundManager : public Component {
public:
    using Action = std::function<void()>;

    static SoundManager* Instance();

    void PlayBGM();
    void StopBGM();
    // Ends the running effect (without its end action) and silences the effect channel.
    void StopClip();
    void PlayClipByPath(std::string_view path, bool isLoop, int timer, Action endAction);
    void PlayClipByRes(std::shared_ptr<AudioClip> clip, bool isLoop, int timer, Action endAction);
    // Voice lines, run by their caller; ct ends the wait when the caller goes away.
    Task<> PlayVoice(std::shared_ptr<AudioClip> clip, SkeletonGraphic* animation, std::string aniName, Action endAction,
                     CancellationToken ct = {});
    Task<> PlayVoice(std::string path, SkeletonGraphic* animation, std::string aniName, Action endAction,
                     CancellationToken ct = {});

    void MusicSetting(const EventParamsPtr& params);

    AudioSource* sourceBgm = nullptr;
    AudioSource* SourceEffect = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A constructor of its own: clang cannot default-construct a nested class with member
    // initialisers inside std::optional while the enclosing class is still incomplete.
    struct Routine {
        Routine() : id(0) {}
        std::uint64_t id;
        CancellationTokenSource cts;
    };

    std::shared_ptr<AudioClip> ClipFor(std::string_view path);
    static Task<> EffectRoutine(SoundManager* self, std::shared_ptr<AudioClip> clip, bool isLoop, int timer,
                                Action endAction, std::uint64_t id, CancellationToken ct);
    static Task<> VoiceRoutine(SoundManager* self, std::shared_ptr<AudioClip> clip, SkeletonGraphic* animation,
                               std::string aniName, Action endAction, bool idleAfter, CancellationToken ct);
    void ClearRoutine(std::uint64_t id);

    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
    std::optional<Routine> _playClipIEnumerator;
    std::uint64_t nextRoutineId_ = 0;
};

}  // namespace folimo
