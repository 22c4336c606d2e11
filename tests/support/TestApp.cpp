/*
 * Gives each test a Runtime of its own, with a temporary data folder, an in-memory log and
 * services that record or follow a script. MakeRuntime is the one place where that Runtime is put
 * together, so the constructors and both restarts yield the same setup. The Runtime writes its log
 * through a sink that points back into the fixture, so it has to end before the fixture's log
 * does.
 */
#include "support/TestApp.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/analytics/RecordingAnalyticsClient.h"
#include "platform/analytics/RecordingAttributionClient.h"
#include "platform/deeplink/ScriptedDeepLinkService.h"
#include "platform/push/RecordingPushClient.h"
#include "platform/host/ScriptedHost.h"

namespace folimo::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};  // unique names within one test process
    std::random_device rd;
    // The process id keeps parallel test processes apart, the counter keeps folders of one process
    // apart, and the random part avoids a folder left behind by an earlier process with the same
    // id.
    path_ = std::filesystem::temp_directory_path() /
            ("folimo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // With an error code a failed removal does not throw, which would end the process from inside
    // a destructor.
    std::filesystem::remove_all(path_, ec);
}

CommandResult RunCommand(const std::string& shellCommand) {
    CommandResult result;
    FILE* pipe = ::popen((shellCommand + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A command ended by a signal has no exit code and gives -1, the same value as when the pipe
    // could not be opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(level, std::string(text));
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [level, text] : lines_) out.push_back(text);
    return out;
}

std::vector<std::string> LogCapture::Errors() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [level, text] : lines_)
        if (level == LogLevel::Error) out.push_back(text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& [level, line] : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

long LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    long n = 0;
    // Each line adds one at most, however often it holds the text.
    for (const auto& [level, line] : lines_) n += line.find(text) != std::string::npos;
    return n;
}

std::string LogCapture::All() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& [level, line] : lines_) out += line + "\n";
    return out;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

std::unique_ptr<Runtime> TestApp::MakeRuntime() {
    auto options = RuntimeOptions::ForTests(dir_.path());
    options.assetsPath = assetsPath_;
    options.logSink = [this](LogLevel level, std::string_view text) { log.Add(level, text); };
    auto runtime = std::make_unique<Runtime>(std::move(options));
    // Tests read the app's own log lines too.
    runtime->mutableSettings().Set("log_debug", true);
    // A quiet scene: the tests of the start sequence turn it on.
    runtime->mutableSettings().Set("start_sequence", false);
    // Events stay in memory; a test of the local files installs the default clients.
    runtime->InstallService<AnalyticsClient>(std::make_unique<RecordingAnalyticsClient>());
    runtime->InstallService<AttributionClient>(std::make_unique<RecordingAttributionClient>());
    // Push tokens and messages come from the test.
    runtime->InstallService<PushClient>(std::make_unique<RecordingPushClient>());
    // Links come from the test, never from a socket of the data folder.
    runtime->InstallService<DeepLinkService>(std::make_unique<ScriptedDeepLinkService>());
    // The host answers as each test scripts it; a test of the simulated host installs that one.
    auto host = std::make_unique<ScriptedHost>();
    // The class name comes from the settings of the Runtime just made, and it must be set before
    // the move below empties host.
    host->classes = {runtime->settings().GetString("host_bridge_class")};
    runtime->InstallService<HostService>(std::move(host));
    return runtime;
}

// MakeRuntime already uses log, dir_ and assetsPath_ here; that works because runtime_ is declared
// after them and so is initialized last.
TestApp::TestApp() : runtime_(MakeRuntime()) {}

TestApp::TestApp(std::filesystem::path assetsPath) : assetsPath_(std::move(assetsPath)), runtime_(MakeRuntime()) {}

TestApp::~TestApp() { runtime_.reset(); }

void TestApp::Restart() {
    // Without this reset, the assignment would build the new Runtime while the old one still runs
    // on the same data folder.
    runtime_.reset();
    runtime_ = MakeRuntime();
}

void TestApp::RestartWithAssets(std::filesystem::path folder) {
    assetsPath_ = std::move(folder);
    Restart();
}

bool TestApp::RunFramesUntil(const std::function<bool()>& done, double seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is asked before each frame, so one that already holds runs no frame at all.
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        RunFrames(1);
    }
    // Asked once more, so a condition met by the last frame still counts; done must therefore bear
    // repeated calls.
    return done();
}

}  // namespace folimo::test
