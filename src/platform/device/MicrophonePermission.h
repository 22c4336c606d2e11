#pragma once

#include <memory>
#include <optional>

#include "platform/runtime/Runtime.h"

namespace folimo {

// The runtime permission to use the microphone, in the numbers pages are told.
enum class PermissionState { Allowed = 0, Denied = 1, DeniedForever = 2 };

class MicrophonePermission : public RuntimeService {
public:
    // This desktop asks nobody: allowed while the recorder has a capture device, else denied.
    static std::unique_ptr<MicrophonePermission> CreateDefault(Runtime& runtime);

    virtual PermissionState State() const = 0;
    // Asks the user; the answer shows in State later, or never.
    virtual void Request() = 0;
    // The system's settings page of the app.
    virtual void OpenSettings() = 0;
};

// Answers as a test says: a request changes the state to requestAnswer, when set.
class ScriptedPermission final : public MicrophonePermission {
public:
    PermissionState State() const override { return state; }
    void Request() override {
        ++requests;
        if (requestAnswer) state = *requestAnswer;
    }
    void OpenSettings() override { ++settingsOpened; }

    PermissionState state = PermissionState::Denied;
    std::optional<PermissionState> requestAnswer;
    int requests = 0;
    int settingsOpened = 0;
};

}  // namespace folimo
