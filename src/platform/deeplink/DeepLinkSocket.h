#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/deeplink/DeepLinkService.h"

namespace folimo {

// The desktop's deep links: a Unix socket in the data folder, mode 0600, that
// `folimo --deep-link URL` writes one link to. Connections are accepted and read without
// blocking, once a frame; each gets "ok" or "refused" back. When another running app
// holds the socket, this one leaves it alone and gets no links.
class DeepLinkSocket final : public DeepLinkService {
public:
    explicit DeepLinkSocket(std::filesystem::path socketPath);
    ~DeepLinkSocket() override;
    DeepLinkSocket(const DeepLinkSocket&) = delete;
    DeepLinkSocket& operator=(const DeepLinkSocket&) = delete;

    bool listening() const { return listenFd_ >= 0; }
    void OnFrameBegin() override;

private:
    struct Client {
        int fd;
        std::string link;
        std::chrono::steady_clock::time_point since;
    };
    void Listen();
    void AcceptAll();
    // False once the client is answered and closed.
    bool Read(Client& client);
    static void Answer(Client& client, std::string_view reply);

    std::filesystem::path path_;
    int listenFd_ = -1;
    std::vector<Client> clients_;
};

}  // namespace folimo
