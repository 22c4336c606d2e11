#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace folimo {

// Mixes the voices of every channel (music, effects) into one stream of 16-bit interleaved
// frames: each clip resampled to the stream's rate, mono spread over the channels, scaled by
// its volume, the sum clipped. A voice that is not looping ends at the end of its clip.
class AudioMixer {
public:
    AudioMixer(int frequency, int channels);

    AudioOutput::VoiceId Start(const AudioOutput::Voice& voice);
    void SetVolume(AudioOutput::VoiceId id, float volume);
    void Stop(AudioOutput::VoiceId id);

    // Writes frames * channels samples.
    void Mix(std::int16_t* out, int frames);
    std::size_t voiceCount() const { return voices_.size(); }

private:
    struct Playing {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in frames of the clip
        double step = 1;      // clip frames per output frame
        float volume = 1;
        bool loop = false;
    };
    // False once a voice that does not loop has played its last frame.
    bool MixVoice(Playing& voice, int frames);

    int frequency_;
    int channels_;
    std::map<AudioOutput::VoiceId, Playing> voices_;
    AudioOutput::VoiceId nextId_ = 1;
    std::vector<float> sum_;
};

}  // namespace folimo
