/*
 * Keeps the two handlers and passes tokens and messages to them, while a subclass decides when,
 * through the hook and the Announce calls.
 */
#include "platform/push/PushClient.h"

#include "platform/push/LinuxPushClient.h"
#include "platform/runtime/Log.h"

namespace folimo {

std::unique_ptr<PushClient> PushClient::CreateDefault(Runtime& runtime) {
    return std::make_unique<LinuxPushClient>(runtime);
}

void PushClient::SetHandlers(TokenHandler onToken, MessageHandler onMessage) {
    onToken_ = std::move(onToken);
    onMessage_ = std::move(onMessage);
    // Both handlers are stored before the hook runs, so a subclass may announce from inside it.
    if (onToken_ || onMessage_) OnHandlersSet();
}

void PushClient::AnnounceToken(const std::string& token) const {
    if (onToken_) onToken_(token);
}

void PushClient::AnnounceMessage(const Message& message) const {
    if (!onMessage_) {
        PlatformLog::Info("push message dropped: nothing listens");
        return;
    }
    onMessage_(message);
}

}  // namespace folimo
