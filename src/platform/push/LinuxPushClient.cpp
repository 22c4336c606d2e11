/*
 * Hands each answer, token and message to the Runtime's main queue, so a handler runs when that
 * queue is drained and not on the caller's stack.
 */
#include "platform/push/LinuxPushClient.h"

#include "platform/device/KeptRandomHex.h"

namespace folimo {

LinuxPushClient::LinuxPushClient(Runtime& runtime) : runtime_(runtime) {}

std::string LinuxPushClient::LoadOrCreateToken(const std::filesystem::path& dataFolder) {
    return LoadOrCreateKeptHex(dataFolder / "push_token", kTokenBytes * 2, 0600, "push token");
}

void LinuxPushClient::CheckAndFixDependencies(CheckAnswer answer) {
    runtime_.MainQueue().Post([answer = std::move(answer)] { answer(std::nullopt); });
}

void LinuxPushClient::Deliver(Message message) {
    // The queue is drained by the Runtime, which outlives this service's posts.
    runtime_.MainQueue().Post([this, message = std::move(message)] { AnnounceMessage(message); });
}

void LinuxPushClient::OnHandlersSet() {
    if (tokenAnnounced_) return;
    tokenAnnounced_ = true;
    // The flag lets this post happen once per client. The handler is looked up when the post runs,
    // so the token goes to whichever one is set by then.
    runtime_.MainQueue().Post([this] { AnnounceToken(LoadOrCreateToken(runtime_.persistentDataPath())); });
}

}  // namespace folimo
