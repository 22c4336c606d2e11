#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace folimo {

// Plays nothing; keeps every start and which voices still sound.
class RecordingAudioOutput final : public AudioOutput {
public:
    struct Played {
        VoiceId id = 0;
        std::string clip;
        double startTime = 0;
        float volume = 1;  // the latest volume while it sounds
        bool loop = false;
    };

    VoiceId Start(const Voice& voice) override;
    void SetVolume(VoiceId id, float volume) override;
    void Stop(VoiceId id) override;

    // Every start, oldest first.
    const std::vector<Played>& played() const { return played_; }
    // The voices started and not yet stopped.
    std::vector<Played> Sounding() const;

private:
    Played* Find(VoiceId id);

    std::vector<Played> played_;
    std::vector<VoiceId> sounding_;
    VoiceId nextId_ = 1;
};

}  // namespace folimo
