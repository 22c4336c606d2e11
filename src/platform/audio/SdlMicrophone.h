#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/MicrophoneRecorder.h"

namespace folimo {

// The system's default capture device through SDL2, opened only while recording.
class SdlMicrophone final : public MicrophoneRecorder {
public:
    // Null, with a log line, when SDL2 is not built in or its sound system does not start.
    static std::unique_ptr<SdlMicrophone> Open();
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    bool HasCaptureDevice() const override;

protected:
    bool OpenCapture() override;
    void CloseCapture() override;

private:
    SdlMicrophone() = default;
    static void Captured(void* self, std::uint8_t* stream, int bytes);

    std::uint32_t device_ = 0;
};

}  // namespace folimo
