#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace folimo {

// The platform's push-messaging client: a dependency check, the device's registration token
// and the messages that arrive. Every handler is called on the main thread.
class PushClient : public RuntimeService {
public:
    struct Message {
        std::vector<std::pair<std::string, std::string>> data;  // in the order they came
        bool opened = false;  // the user opened the app from the notification
    };
    // nullopt: everything push messaging needs is available; else why not.
    using CheckAnswer = std::function<void(std::optional<std::string> failure)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const Message& message)>;

    // On the desktop, with no push service: a token of the install, messages from the driver.
    static std::unique_ptr<PushClient> CreateDefault(Runtime& runtime);

    // Answers later, never inside the call.
    virtual void CheckAndFixDependencies(CheckAnswer answer) = 0;
    // Tokens and messages from now on go to these; null handlers stop them. What arrives
    // with no handler is dropped.
    void SetHandlers(TokenHandler onToken, MessageHandler onMessage);
    // A message as the platform hands it over.
    virtual void Deliver(Message message) = 0;

protected:
    virtual void OnHandlersSet() {}
    void AnnounceToken(const std::string& token) const;
    void AnnounceMessage(const Message& message) const;

private:
    TokenHandler onToken_;
    MessageHandler onMessage_;
};

}  // namespace folimo
