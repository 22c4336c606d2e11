/*
 * Sends links over a Unix socket to a listening app in the same process and checks who accepts,
 * refuses or owns the socket. The app's side moves forward in OnFrameBegin while the sender blocks
 * until it has an answer, so the helpers run the sender on another thread and keep calling frames
 * until it is done. HandOver uses the real sender, and RawSend writes the bytes itself, without
 * the sender's own length check.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "platform/deeplink/DeepLinkSocket.h"
#include "support/TestApp.h"

namespace folimo::test {
namespace {

class DeepLinkSocketTest : public TestApp {
protected:
    std::filesystem::path SocketPath() const { return dataPath() / "deeplink.sock"; }
    std::filesystem::path Folder() const { return dataPath(); }

    std::unique_ptr<DeepLinkSocket> Listen() {
        auto links = std::make_unique<DeepLinkSocket>(SocketPath());
        // The listener captures this, so the socket object must not outlive the fixture.
        links->SetListener([this](const std::string& url) { received.push_back(url); });
        return links;
    }
    // The sender waits for the app's answer, which comes from the app's frames.
    DeepLinkHandOver HandOver(DeepLinkSocket& links, const std::string& url) {
        auto sent = std::async(std::launch::async, [&] { return HandDeepLinkToRunningApp(Folder(), url); });
        while (sent.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) links.OnFrameBegin();
        return sent.get();
    }
    // Writes bytes as they stand, as another program might.
    std::string RawSend(DeepLinkSocket& links, const std::string& bytes) {
        auto sent = std::async(std::launch::async, [&] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strcpy(address.sun_path, SocketPath().c_str());
            std::string answer;
            // Shutting the writing half marks the end of the link and keeps the reading half open
            // for the answer. MSG_NOSIGNAL turns a closed peer into an error instead of a signal
            // that ends the process. Without a connection the answer stays empty.
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                ::shutdown(fd, SHUT_WR);
                char buffer[64];
                for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, n);
            }
            ::close(fd);
            return answer;
        });
        while (sent.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) links.OnFrameBegin();
        return sent.get();
    }

    std::vector<std::string> received;
};

TEST_F(DeepLinkSocketTest, ALinkReachesTheRunningAppThroughASocketOnlyItsUserCanUse) {
    auto links = Listen();
    ASSERT_TRUE(links->listening()) << log.All();
    struct stat st {};
    ASSERT_EQ(::stat(SocketPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(HandOver(*links, "folimo://p?a@b.c?1"), DeepLinkHandOver::Delivered);
    EXPECT_EQ(received, (std::vector<std::string>{"folimo://p?a@b.c?1"}));
    EXPECT_EQ(log.All().find("a@b.c"), std::string::npos) << "links are not logged";
}

TEST_F(DeepLinkSocketTest, ALinkTooLongOrEmptyIsRefused) {
    auto links = Listen();
    const std::string tooLong(3000, 'x');
    EXPECT_EQ(HandOver(*links, tooLong), DeepLinkHandOver::Refused) << "the sender checks first";
    // rfind with position 0 matches only at the start, so this asks for an answer that begins with
    // "refused".
    EXPECT_EQ(RawSend(*links, tooLong).rfind("refused", 0), 0u) << "and so does the app";
    EXPECT_EQ(RawSend(*links, "").rfind("refused", 0), 0u);
    // A link of exactly kMaxLinkBytes is accepted. It is the single entry in received, so none of
    // the refused ones came through.
    EXPECT_EQ(RawSend(*links, std::string(DeepLinkService::kMaxLinkBytes, 'y')), "ok\n");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].size(), DeepLinkService::kMaxLinkBytes);
}

TEST_F(DeepLinkSocketTest, WithoutARunningAppTheSenderSaysSo) {
    EXPECT_EQ(HandDeepLinkToRunningApp(Folder(), "folimo://p?a@b.c?1"), DeepLinkHandOver::NoRunningApp);
    // A socket left behind by an app that ended is taken over by the next one.
    {
        // Closing a bound socket leaves its file on disk, so the path exists but nobody answers
        // there, unlike the call above, which finds no file.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, SocketPath().c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    EXPECT_EQ(HandDeepLinkToRunningApp(Folder(), "folimo://p?a@b.c?1"), DeepLinkHandOver::NoRunningApp);
    auto links = Listen();
    EXPECT_TRUE(links->listening()) << log.All();
    EXPECT_EQ(HandOver(*links, "folimo://x"), DeepLinkHandOver::Delivered);
}

TEST_F(DeepLinkSocketTest, ASecondAppLeavesTheLiveSocketToTheFirst) {
    auto first = Listen();
    auto second = std::make_unique<DeepLinkSocket>(SocketPath());
    EXPECT_FALSE(second->listening());
    EXPECT_NE(log.All().find("another running app"), std::string::npos) << log.All();
    // The second object did not get the path, so its end must not delete the file; the first one
    // owns it and removes it when it goes.
    second.reset();
    EXPECT_TRUE(std::filesystem::exists(SocketPath())) << "the second app removed nothing";
    EXPECT_EQ(HandOver(*first, "folimo://x"), DeepLinkHandOver::Delivered);
    first.reset();
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
}

}  // namespace
}  // namespace folimo::test
