#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/Runtime.h"

namespace folimo {

class AudioClip;

// Where sources send their sound. Sources keep the time themselves (on the frame clock) and
// stop their voices when a clip ends, so an output only starts, adjusts and stops voices.
class AudioOutput : public RuntimeService {
public:
    using VoiceId = std::uint64_t;

    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double startTime = 0;  // seconds into the clip
        float volume = 1;
        bool loop = false;
    };

    virtual VoiceId Start(const Voice& voice) = 0;
    virtual void SetVolume(VoiceId id, float volume) = 0;
    // Ending a voice that already ended is harmless.
    virtual void Stop(VoiceId id) = 0;

    // The silent backend that records what played (tests and headless runs).
    static std::unique_ptr<AudioOutput> CreateDefault(Runtime& runtime);
};

}  // namespace folimo
