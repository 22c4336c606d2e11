/*
 * Runs the server as a child process whose output goes to a log file, and uses that file as the
 * only channel back. The constructor spawns the program and polls the log until the listening line
 * gives the port, the child exits or time runs out. Log and Logged read the same file later, and
 * the destructor ends the child before deleting it.
 */
#include "DevServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace folimo::devserver {

namespace {
using Clock = std::chrono::steady_clock;

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // A line without its newline is still being written and counts as empty; otherwise a port such
    // as 40123 could be read as 401.
    if (std::getline(in, line) && !in.eof()) return line;
    return "";
}
}  // namespace

std::string DevServerProcess::Program() { return FOLIMO_DEVSERVER; }

DevServerProcess::DevServerProcess(std::vector<std::filesystem::path> fixtureRoots) {
    static std::atomic<int> counter{0};  // several servers in one test process get their own logs
    log_ = std::filesystem::temp_directory_path() /
           ("folimo-devserver-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".log");
    // Port 0 lets the system choose a free port, which the server then reports in its log.
    std::vector<std::string> args = {FOLIMO_DEVSERVER, "--port", "0"};
    for (const auto& root : fixtureRoots) {
        args.push_back("--fixtures");
        args.push_back(root.string());
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must be complete by now and stay
    // unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open, so that stderr shares the log's file description and both streams
    // append at one position.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&pid_, FOLIMO_DEVSERVER, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        pid_ = -1;
        return;
    }
    // When the time runs out, port_ stays -1 but pid_ is kept, so the destructor still stops the
    // child.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        const std::string line = FirstLine(log_);
        constexpr std::string_view kPrefix = "listening on 127.0.0.1:";
        if (line.starts_with(kPrefix)) {
            port_ = std::stoi(line.substr(kPrefix.size()));
            return;
        }
        // This also reaps a child that ended early. Clearing pid_ then keeps the destructor from
        // signalling a number the system may have given to another process.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

DevServerProcess::~DevServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        // Zero means the child still runs; once it has ended, the same call reaps it. After 5
        // seconds it is killed, and the wait then blocks until it is gone.
        while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove(log_, ec);
}

std::string DevServerProcess::Log() const {
    std::ifstream in(log_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool DevServerProcess::Logged(const std::string& text, std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The log is searched before the time is checked, so even a limit of 0 looks once.
    while (Log().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Binding to port 0 makes the system pick a free port, getsockname reads it back, and the socket
// is closed without ever listening.
int DevServerProcess::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace folimo::devserver
