/*
 * Plays one main clip and a set of one-shot sounds, and works out from the clock, not from the
 * output, where each one is. StartVoice records the moment a sound would have begun at its first
 * sample; Elapsed, Sounding and time derive everything from that. Update then stops voices whose
 * time is up and sends on changed loop and volume settings.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AudioSource);

namespace {
AudioOutput& Output() { return Runtime::Require().Service<AudioOutput>(); }
std::int64_t NowNs() { return Runtime::Require().time().unscaledTimeNs; }
}  // namespace

// Voices are left out because a copied voice id would let two sources stop or adjust the same
// sound.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume(other.volume), mute(other.mute) {}

bool AudioSource::CanPlay(const std::shared_ptr<AudioClip>& wanted, const char* what) const {
    const char* why = !isActiveAndEnabled() ? "the source is disabled or inactive"
                      : !wanted             ? "there is no clip"
                                            : nullptr;
    if (why) PlatformLog::Warning(std::string(what) + " on " + (node() ? node()->Path() : "a detached source") +
                                  " ignored: " + why);
    return !why;
}

float AudioSource::VolumeFor(const Playing& p) const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * p.volumeScale; }

AudioSource::Playing AudioSource::StartVoice(std::shared_ptr<const AudioClip> sound, double from, float volumeScale,
                                        bool looping) {
    Playing p;
    p.clip = std::move(sound);
    p.volumeScale = volumeScale;
    p.loop = looping;
    p.sentVolume = VolumeFor(p);
    // The start is set back by the offset, so a clip resumed at 2.5 seconds at once reports 2.5
    // seconds elapsed.
    p.startNs = NowNs() - SecondsToNs(from);
    p.voice = Output().Start({p.clip, from, p.sentVolume, looping});
    return p;
}

void AudioSource::Play() {
    if (!CanPlay(clip, "Play")) return;
    if (main_) Output().Stop(main_->voice);
    paused_.reset();
    main_ = StartVoice(clip, 0, 1.0f, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "PlayOneShot")) return;
    // A negative scale counts as silence; there is no upper bound, so a scale above 1 can push the
    // sent volume past 1.
    oneShots_.push_back(StartVoice(std::move(oneShot), 0, std::max(0.0f, volumeScale), false));
}

void AudioSource::Stop() {
    if (main_) Output().Stop(main_->voice);
    for (const Playing& p : oneShots_) Output().Stop(p.voice);
    main_.reset();
    paused_.reset();
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (!main_ || !Sounding(*main_)) return;
    // time() reads main_, so the position must be taken before main_ is reset. For a looping clip
    // it is the place within the current round.
    paused_ = Paused{main_->clip, time(), main_->loop};
    Output().Stop(main_->voice);
    main_.reset();
}

bool AudioSource::UnPause() {
    if (!paused_) return false;
    // The pause is used up before the enabled check, so a call on a disabled source drops it and a
    // later UnPause finds nothing.
    const Paused p = *std::exchange(paused_, std::nullopt);
    if (!isActiveAndEnabled()) return false;
    main_ = StartVoice(p.clip, p.at, 1.0f, p.loop);
    return true;
}

double AudioSource::Elapsed(const Playing& p) const { return NsToSeconds(NowNs() - p.startNs); }

bool AudioSource::Sounding(const Playing& p) const { return p.loop || Elapsed(p) < p.clip->length(); }

bool AudioSource::isPlaying() const {
    return (main_ && Sounding(*main_)) ||
           std::any_of(oneShots_.begin(), oneShots_.end(), [this](const Playing& p) { return Sounding(p); });
}

double AudioSource::time() const {
    if (!main_ || !Sounding(*main_)) return 0;
    const double length = main_->clip->length();
    // A looping clip of 4 seconds is at 1.5 after 9.5 seconds. The length test keeps fmod from
    // dividing by zero.
    return main_->loop && length > 0 ? std::fmod(Elapsed(*main_), length) : Elapsed(*main_);
}

void AudioSource::Update() {
    if (main_ && main_->loop != loop) {
        // A backend told to loop would never end by itself, one told not to would end too soon.
        const double at = time();
        Output().Stop(main_->voice);
        // Sounding still judges by the old loop flag here. Turning loop off at 1.5 seconds into a
        // round of 4 restarts there and leaves 2.5 seconds to play; turning it on after the clip
        // has run out does not revive it.
        main_ = Sounding(*main_) ? std::optional<Playing>(StartVoice(main_->clip, at, 1.0f, loop)) : std::nullopt;
    }
    if (main_ && !Sounding(*main_)) {
        Output().Stop(main_->voice);
        main_.reset();
    }
    std::erase_if(oneShots_, [this](const Playing& p) {
        if (Sounding(p)) return false;
        Output().Stop(p.voice);
        return true;
    });
    auto sync = [this](Playing& p) {
        const float wanted = VolumeFor(p);
        // The output is called only when the volume differs from what was last sent, not on each
        // frame.
        if (wanted == p.sentVolume) return;
        p.sentVolume = wanted;
        Output().SetVolume(p.voice, wanted);
    };
    if (main_) sync(*main_);
    for (Playing& p : oneShots_) sync(p);
}

// Stop also clears a pause, so nothing resumes when the source is enabled again.
void AudioSource::OnDisable() { Stop(); }

}  // namespace folimo
