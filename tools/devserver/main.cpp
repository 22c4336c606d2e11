// folimo-devserver: the app's REST API from fixture files, for the app and its tests.
#include <csignal>
#include <cstdio>
#include <cstring>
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
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc && ParsePort(argv[i + 1], options.port)) {
            ++i;
        } else if (arg == "--fixtures" && i + 1 < argc) {
            options.fixtureRoots.emplace_back(argv[++i]);
        } else {
            std::fputs(kUsage, arg == "--help" ? stdout : stderr);
            return arg == "--help" ? 0 : 2;
        }
    }
    if (options.fixtureRoots.empty()) options.fixtureRoots = {FOLIMO_DEVSERVER_BUILT_FIXTURES, FOLIMO_DEVSERVER_FIXTURES};

    // Signals go to one waiting thread, which stops the server in an orderly way.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    DevServer server(std::move(options));
    const int port = server.Bind();
    if (port < 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1: %s\n", std::strerror(errno));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);

    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    server.Run();
    // Run also ends when listening fails; the waiter then still needs a signal of its own.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
