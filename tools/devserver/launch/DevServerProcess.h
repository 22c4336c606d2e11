#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace folimo::devserver {

// The local development server, started on a free loopback port by a test or a benchmark
// and stopped with it. Its output goes to a log file in the temp folder.
class DevServerProcess {
public:
    // No roots: the server's own fixtures (the sample library).
    explicit DevServerProcess(std::vector<std::filesystem::path> fixtureRoots = {});
    ~DevServerProcess();
    DevServerProcess(const DevServerProcess&) = delete;
    DevServerProcess& operator=(const DevServerProcess&) = delete;

    bool running() const { return port_ > 0; }
    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string Log() const;
    // The server logs a request only after its answer has left, so a client may hold the
    // answer before the line is written: waits up to `limit` for `text` to appear.
    bool Logged(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

    // A loopback port that nothing listens on.
    static int ClosedPort();
    // The server program, for tests of its command line.
    static std::string Program();

private:
    pid_t pid_ = -1;
    int port_ = -1;
    std::filesystem::path log_;
};

}  // namespace folimo::devserver
