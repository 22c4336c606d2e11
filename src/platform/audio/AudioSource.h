#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/runtime/Component.h"

namespace folimo {

class AudioClip;

// A channel that plays clips: one main clip (Play, optionally looping) and any number of
// one-shot sounds over it. Time runs on the unscaled frame clock; changes to loop, volume and
// mute reach the sound at the next frame. A disabled or inactive source plays nothing.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // Copies the settings, never what is playing.
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0 to 1
    bool mute = false;

    // Starts clip from its beginning, ending what the main clip was playing.
    void Play();
    // Plays a clip once over whatever plays, at volume times volumeScale; clip is unchanged.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // Ends the main clip and every one-shot sound.
    void Stop();
    // Holds the main clip where it is; UnPause goes on from there.
    void Pause();
    // Goes on with a paused main clip; false when none is paused.
    bool UnPause();

    // True while the main clip or a one-shot sound plays.
    bool isPlaying() const;
    // Seconds into the main clip; 0 when it is not playing.
    double time() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Playing {
        AudioOutput::VoiceId voice = 0;
        std::shared_ptr<const AudioClip> clip;
        std::int64_t startNs = 0;
        float volumeScale = 1;
        float sentVolume = 1;
        bool loop = false;
    };

    bool CanPlay(const std::shared_ptr<AudioClip>& wanted, const char* what) const;
    Playing StartVoice(std::shared_ptr<const AudioClip> sound, double from, float volumeScale, bool looping);
    double Elapsed(const Playing& p) const;
    bool Sounding(const Playing& p) const;
    float VolumeFor(const Playing& p) const;

    std::optional<Playing> main_;
    struct Paused {
        std::shared_ptr<const AudioClip> clip;
        double at = 0;
        bool loop = false;
    };
    std::optional<Paused> paused_;
    std::vector<Playing> oneShots_;
};

}  // namespace folimo
