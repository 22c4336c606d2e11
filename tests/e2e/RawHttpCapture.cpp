/*
 * Accepts a single connection on a background thread, collects bytes until the blank line that
 * ends the head, and answers 200 with "ok". HeaderLines() and the destructor both join that
 * thread, which is what lets head_ be read without a lock.
 */
#include "RawHttpCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace folimo::test {

RawHttpCapture::RawHttpCapture() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // sin_port stays zero, so the kernel picks a free port, which getsockname then reports.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
        pollfd p{listener_, POLLIN, 0};
        // Gives up after 10 s without a connection, so a join does not wait forever for a request
        // that never comes.
        if (::poll(&p, 1, 10000) <= 0) return;
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        char buffer[4096];
        while (head_.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head_.append(buffer, static_cast<std::size_t>(n));
        }
        constexpr char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(fd, kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        ::close(fd);
    });
}

RawHttpCapture::~RawHttpCapture() {
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

std::vector<std::string> RawHttpCapture::HeaderLines() {
    if (thread_.joinable()) thread_.join();
    std::vector<std::string> lines;
    std::string_view rest(head_);
    // If no blank line arrived, find gives npos and the whole text is kept.
    rest = rest.substr(0, rest.find("\r\n\r\n"));
    bool first = true;
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        if (!first) lines.emplace_back(rest.substr(0, end));
        first = false;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
    return lines;
}

}  // namespace folimo::test
