/*
 * Receives links over a Unix socket that is polled once a frame. The constructor claims the path;
 * if that fails, listenFd_ stays -1, frames do nothing and the destructor leaves the path alone.
 * Each frame accepts the waiting clients, reads what each has sent so far and passes the finished
 * links to Activate. A client ends its link by closing its writing half, then gets its answer and
 * is closed.
 */
#include "platform/deeplink/DeepLinkSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// A client that connects and never finishes its link is dropped after this.
constexpr auto kClientWait = std::chrono::seconds(2);

// False when the path and its closing null do not fit into sun_path; address then holds only the
// family.
bool FillAddress(const std::filesystem::path& path, sockaddr_un& address) {
    const std::string text = path.string();
    address = {};
    address.sun_family = AF_UNIX;
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// True when an app answers on the socket at address.
bool SomeoneListens(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool live = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return live;
}
}  // namespace

DeepLinkSocket::DeepLinkSocket(std::filesystem::path socketPath) : path_(std::move(socketPath)) { Listen(); }

DeepLinkSocket::~DeepLinkSocket() {
    for (const Client& client : clients_) ::close(client.fd);
    // Without a listening socket of our own, the file at the path may belong to another running
    // app and must stay.
    if (listenFd_ < 0) return;
    ::close(listenFd_);
    ::unlink(path_.c_str());
}

void DeepLinkSocket::Listen() {
    sockaddr_un address{};
    if (!FillAddress(path_, address)) {
        PlatformLog::Error("deep links: the data folder's path is too long for a socket");
        return;
    }
    struct stat st {};
    // lstat does not follow symbolic links, so a link at this path counts as no socket and is left
    // in place.
    if (::lstat(path_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            PlatformLog::Error("deep links: " + path_.filename().string() + " in the data folder is no socket");
            return;
        }
        // A leftover socket file refuses the connection, a live one takes it. Either would make
        // bind fail, so the leftover is removed below.
        if (SomeoneListens(address)) {
            PlatformLog::Warning("deep links: another running app receives them");
            return;
        }
        ::unlink(path_.c_str());  // left by an app that ended without cleaning up
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        PlatformLog::Error(std::string("deep links: no socket: ") + std::strerror(errno));
        return;
    }
    // The mode is set between bind and listen, so no connection is taken before it holds.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path_.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        // The message is built before close and unlink, which may overwrite errno.
        PlatformLog::Error(std::string("deep links: cannot listen: ") + std::strerror(errno));
        ::close(fd);
        ::unlink(path_.c_str());
        return;
    }
    // Set only after every step has worked, so a value of 0 or more means that this object owns
    // the file at the path.
    listenFd_ = fd;
}

void DeepLinkSocket::OnFrameBegin() {
    if (listenFd_ < 0) return;
    AcceptAll();
    // Read first, then hand over: a listener may do anything, this list stays ours.
    std::vector<std::string> links;
    // Read has already closed the descriptor when it returns false, so erasing the entry is
    // enough. A link that is still filled then is a complete one; refused and dropped links come
    // back cleared.
    std::erase_if(clients_, [&](Client& client) {
        const bool open = Read(client);
        if (!open && !client.link.empty()) links.push_back(std::move(client.link));
        return !open;
    });
    for (const std::string& link : links) Activate(link);
}

void DeepLinkSocket::AcceptAll() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The listener does not block, so this is usually an empty queue; after other errors too,
        // the next frame tries again.
        if (fd < 0) return;
        clients_.push_back({fd, {}, std::chrono::steady_clock::now()});
    }
}

bool DeepLinkSocket::Read(Client& client) {
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            client.link.append(buffer, static_cast<std::size_t>(n));
            // Checked after each chunk, so a link grows to at most 2048 + 1024 = 3072 bytes before
            // it is refused.
            if (client.link.size() > kMaxLinkBytes) {
                PlatformLog::Warning("deep link refused: longer than " + std::to_string(kMaxLinkBytes) + " bytes");
                Answer(client, "refused: too long\n");
                return false;
            }
            continue;
        }
        // The sender has closed its writing half: the link is whole. The answer goes out before
        // the listener runs, so "ok" says that the link arrived, not that something acted on it.
        if (n == 0) {
            Answer(client, client.link.empty() ? "refused: empty\n" : "ok\n");
            return false;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) break;
        // The time counts from the accept and is not renewed by new bytes, so a trickling sender
        // is dropped at the first empty read after two seconds.
        if (std::chrono::steady_clock::now() - client.since < kClientWait) return true;
        PlatformLog::Warning("deep link dropped: the sender did not finish it");
        break;
    }
    // An unfinished link must not reach the listener, and OnFrameBegin goes by whether the text is
    // empty.
    client.link.clear();
    ::close(client.fd);
    return false;
}

void DeepLinkSocket::Answer(Client& client, std::string_view reply) {
    ::send(client.fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::close(client.fd);
    // Clearing the text keeps OnFrameBegin from handing over a refused link.
    if (!reply.starts_with("ok")) client.link.clear();
}

}  // namespace folimo
