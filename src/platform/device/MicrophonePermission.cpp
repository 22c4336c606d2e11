/*
 * Derives the microphone permission from the recorder instead of asking the user. Nothing is
 * stored: each query asks the recorder again, so the answer can change between calls.
 */
#include "platform/device/MicrophonePermission.h"

#include "platform/audio/MicrophoneRecorder.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace {
class DevicePermission final : public MicrophonePermission {
public:
    // Only a reference is kept, so the runtime must outlive this object.
    explicit DevicePermission(Runtime& runtime) : runtime_(runtime) {}

    PermissionState State() const override {
        return runtime_.Service<MicrophoneRecorder>().HasCaptureDevice() ? PermissionState::Allowed
                                                                         : PermissionState::Denied;
    }
    // Nobody to ask: the answer is what the device allows.
    void Request(Answered answered) override {
        // The callback runs before Request returns; an empty one is skipped.
        if (answered) answered(State());
    }
    void OpenSettings() override { PlatformLog::Info("setting: this desktop has no permission settings page"); }

private:
    Runtime& runtime_;
};
}  // namespace

std::unique_ptr<MicrophonePermission> MicrophonePermission::CreateDefault(Runtime& runtime) {
    return std::make_unique<DevicePermission>(runtime);
}

}  // namespace folimo
