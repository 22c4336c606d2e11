/*
 * Holds the receiving service's hand-over to its listener and the sending side that a second
 * process uses to reach the running app. The sender connects to the socket in the data folder,
 * writes the link, closes its writing half and reads the answer until the other side closes. That
 * order matters, because the end of the stream is what marks the link as complete.
 */
#include "platform/deeplink/DeepLinkService.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/deeplink/DeepLinkSocket.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace {
constexpr int kAnswerWaitSeconds = 5;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer that
        // has gone into an error return; otherwise SIGPIPE would end the process.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}
}  // namespace

std::unique_ptr<DeepLinkService> DeepLinkService::CreateDefault(Runtime& runtime) {
    return std::make_unique<DeepLinkSocket>(runtime.persistentDataPath() / kSocketName);
}

void DeepLinkService::Activate(const std::string& url) {
    // The link itself is outside input and may carry an address: it is never logged.
    if (!listener_) {
        PlatformLog::Info("deep link dropped: nothing listens yet");
        return;
    }
    listener_(url);
}

DeepLinkHandOver HandDeepLinkToRunningApp(const std::filesystem::path& dataFolder, std::string_view url) {
    // The receiver keeps the same limit, so a longer link is turned away without connecting.
    if (url.size() > DeepLinkService::kMaxLinkBytes) return DeepLinkHandOver::Refused;
    const std::string path = (dataFolder / DeepLinkService::kSocketName).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing null too, so a path exactly as long as sun_path does not
    // fit.
    if (path.size() >= sizeof address.sun_path) return DeepLinkHandOver::NoRunningApp;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return DeepLinkHandOver::NoRunningApp;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return DeepLinkHandOver::NoRunningApp;
    }
    // The limit holds for each recv, not for the whole exchange.
    const timeval wait{kAnswerWaitSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    // Without the shutdown the receiver would go on waiting for more of the link while this side
    // waits for its answer.
    if (WriteAll(fd, url) && ::shutdown(fd, SHUT_WR) == 0) {
        char buffer[64];
        ssize_t n = 0;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // A socket left by an app that stopped answering is no running app either.
    if (answer.empty()) return DeepLinkHandOver::NoRunningApp;
    return answer.starts_with("ok") ? DeepLinkHandOver::Delivered : DeepLinkHandOver::Refused;
}

}  // namespace folimo
