#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio/AudioOutput.h"
#include "platform/render/AudioMixer.h"

namespace folimo {

// Plays the voices through the system's sound device with SDL2, mixed on SDL's audio thread.
class SdlAudioOutput final : public AudioOutput {
public:
    // Null, with a log line, when SDL2 is not built in or no sound device opens.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId Start(const Voice& voice) override;
    void SetVolume(VoiceId id, float volume) override;
    void Stop(VoiceId id) override;

private:
    SdlAudioOutput(int frequency, int channels) : mixer_(frequency, channels) {}
    static void Fill(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
    int channels_ = 2;
    std::mutex mutex_;  // the mixer is shared with the audio thread
    AudioMixer mixer_;
};

}  // namespace folimo
