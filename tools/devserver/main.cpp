// folimo-devserver: the app's REST API from fixture files, for the app and its tests.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <pthread.h>
#include <string>
#include <thread>

#include "DevServer.h"

using folimo::devserver::DevServer;
using folimo::devserver::DevServerOptions;

namespace {
constexpr const char* kUsage =
    "usage: folimo-devserver [--port N] [--fixtures DIR]...\n"
    "  --port N        port on 127.0.0.1 (default 8780; 0 picks a free one)\n"
    "  --fixtures DIR  a fixture folder, searched in the order given (default: the built and the\n"
    "                  source fixtures)\n"
    "The first line of output is \"listening on 127.0.0.1:PORT\".\n";

// Writes port only on success, so a refused value leaves the default in place. The whole text must
// be digits that strtol can use: "80x" stops at the x and is refused. A number too large for long
// comes back clamped to its limit, so the range test refuses it too.
bool ParsePort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    DevServerOptions options;
    // Returns the exit status for bad usage, 2, so a caller can write "return refuse(...)"; a
    // failed bind exits with 1.
    const auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "folimo-devserver: %s\n%s", why.c_str(), kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--port") {
            if (!hasValue) return refuse("--port needs a number");
            if (!ParsePort(argv[i + 1], options.port))
                return refuse("--port needs a number from 0 to 65535, not \"" + std::string(argv[i + 1]) + "\"");
            ++i;
        } else if (arg == "--fixtures") {
            if (!hasValue) return refuse("--fixtures needs a folder");
            std::error_code ec;
            // With an error_code, is_directory reports a failed lookup as false instead of
            // throwing.
            if (!std::filesystem::is_directory(argv[i + 1], ec))
                return refuse("--fixtures: no folder " + std::string(argv[i + 1]));
            options.fixtureRoots.emplace_back(argv[++i]);
        } else {
            return refuse("unknown option: " + arg);
        }
    }
    if (options.fixtureRoots.empty()) options.fixtureRoots = {FOLIMO_DEVSERVER_BUILT_FIXTURES, FOLIMO_DEVSERVER_FIXTURES};

    // Signals go to one waiting thread, which stops the server in an orderly way.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit this mask, so it must be set before any are started. Otherwise SIGINT or
    // SIGTERM could reach an unmasked thread and kill the process before Stop is called.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with EPIPE instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    // Kept for the error message, since options is moved from on the next line.
    const int wantedPort = options.port;
    DevServer server(std::move(options));
    const int port = server.Bind();
    if (port < 0) {
        const int error = errno;
        std::fprintf(stderr, "folimo-devserver: cannot listen on 127.0.0.1:%d: %s\n", wantedPort, std::strerror(error));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", port);
    // Output to a pipe is block buffered, so without the flush a program waiting for this line
    // would not see it.
    std::fflush(stdout);

    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Run();
    // Run also ends when listening fails; the waiter then still needs a signal of its own.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The waiter holds a reference to server, and destroying a joinable std::thread calls
    // std::terminate, so it must finish before main returns.
    waiter.join();
    return 0;
}
