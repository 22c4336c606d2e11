#pragma once

#include <functional>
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

    using Answered = std::function<void(PermissionState)>;

    virtual PermissionState State() const = 0;
    // Asks the user. The answer shows in State and reaches answered on the main thread, at
    // once or later, or never while the user has not answered; an answer that changes
    // nothing (still denied) is an answer too.
    virtual void Request(Answered answered) = 0;
    // The system's settings page of the app.
    virtual void OpenSettings() = 0;
};

// Answers as a test says: a request changes the state to requestAnswer, when set, and is
// answered at once unless answers is off.
class ScriptedPermission final : public MicrophonePermission {
public:
    PermissionState State() const override { return state; }
    void Request(Answered answered) override {
        ++requests;
        if (requestAnswer) state = *requestAnswer;
        if (answers && answered) answered(state);
    }
    void OpenSettings() override { ++settingsOpened; }

    PermissionState state = PermissionState::Denied;
    std::optional<PermissionState> requestAnswer;
    bool answers = true;
    int requests = 0;
    int settingsOpened = 0;
};

}  // namespace folimo
