#pragma once

#include "platform/push/PushClient.h"

namespace folimo {

// No push service exists on this desktop: the check answers available, the token is made
// once per install and kept (mode 0600) in "push_token" of the data folder beside the install
// id, and messages come only from the scripted driver. Everything reaches the handlers
// through the main-thread queue, so they never run inside the call that caused them.
class LinuxPushClient final : public PushClient {
public:
    static constexpr std::size_t kTokenBytes = 32;

    explicit LinuxPushClient(Runtime& runtime);

    void CheckAndFixDependencies(CheckAnswer answer) override;
    void Deliver(Message message) override;

    // The install's token, made at the first call.
    static std::string LoadOrCreateToken(const std::filesystem::path& dataFolder);

protected:
    void OnHandlersSet() override;

private:
    Runtime& runtime_;
    bool tokenAnnounced_ = false;
};

}  // namespace folimo
