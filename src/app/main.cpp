/*
 * The program's entry point. main parses the options and takes the first path that applies: help,
 * a command line error, a script, a deep link, or an ordinary run. An ordinary run creates the
 * Runtime, installs the services the display allows, builds the scene, runs the frame loop, prints
 * its counts and last of all writes a snapshot if one was asked for. It exits with 0 on success, 1
 * when the run cannot be done and 2 for a bad command line, while a script run returns its own
 * code.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "app/ScriptMode.h"
#include "app/SnapshotWebViews.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutPanels.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/audio/SdlMicrophone.h"
#include "platform/deeplink/DeepLinkService.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SdlAudioOutput.h"
#include "platform/runtime/Runtime.h"
#include "platform/webview/GtkWebViews.h"
#include "shell/AppScene.h"

using namespace folimo;

namespace {
// Why the snapshot file cannot be written, checked before any frame runs; empty when it can.
// Nothing is created here: a missing folder is the user's to make.
std::string SnapshotProblem(const std::filesystem::path& file) {
    // A bare name such as "page.png" has no parent path, so the current folder stands in for it.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // The overloads that take an error code do not throw; a lookup that fails counts as a folder
    // or file that is not there.
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return file.string() + " is not a file";
    // An existing file needs write permission of its own besides the folder's; for a new file the
    // folder's is enough.
    if (::access(folder.c_str(), W_OK) != 0 || (std::filesystem::exists(file, ec) && ::access(file.c_str(), W_OK) != 0))
        return file.string() + " cannot be written";
    return "";
}

// Counts the frame loop's work so a headless run can say what it did.
class FrameReport final : public Component {
public:
    long long updates = 0;
    long long fixedSteps = 0;

protected:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};

int HandDeepLink(const std::string& link) {
    // Only for the data folder the running app uses, which the settings decide.
    const std::filesystem::path dataFolder = Runtime().persistentDataPath();
    switch (HandDeepLinkToRunningApp(dataFolder, link)) {
        case DeepLinkHandOver::Delivered:
            return 0;
        case DeepLinkHandOver::NoRunningApp:
            std::puts("no running app");
            return 1;
        case DeepLinkHandOver::Refused:
            std::fprintf(stderr, "folimo: the running app refused the link (at most %zu bytes)\n",
                         DeepLinkService::kMaxLinkBytes);
            return 1;
    }
    // The switch has no default, so the compiler can warn when DeepLinkHandOver gains a value;
    // such a value ends here as a failure.
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    const RunnerOptions options = RunnerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::fputs(RunnerOptions::Usage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "folimo: %s\n%s", options.error.c_str(), RunnerOptions::Usage());
        return 2;
    }
    // Script and deep link runs return before the Runtime below is made, because each of them
    // makes its own.
    if (!options.script.empty()) return RunScript(options);
    if (!options.deepLink.empty()) return HandDeepLink(options.deepLink);

    if (!options.snapshot.empty())
        if (const auto problem = SnapshotProblem(options.snapshot); !problem.empty()) {
            std::fprintf(stderr, "folimo: cannot write the snapshot: %s\n", problem.c_str());
            return 1;
        }

    RuntimeOptions runtimeOptions;
    runtimeOptions.frameClock = std::make_unique<SteadyFrameClock>();
    Runtime runtime(std::move(runtimeOptions));
    // Checked before any service or scene exists, so missing assets end the run with one message
    // that names the file.
    if (!runtime.settings().loaded()) {
        std::fprintf(stderr, "folimo: no readable settings file %s: the assets folder is missing or incomplete (FOLIMO_ASSETS)\n",
                     (runtime.streamingAssetsPath() / "config" / "app.json").c_str());
        return 1;
    }
    runtime.targetFrameRate = 60;
    // A snapshot is taken headless; otherwise a display gets a window, with sound through SDL.
    bool windowed = false;
    // When the window does not open, windowed stays false and the run goes on headless, with the
    // frame limit chosen below.
    if (options.snapshot.empty() && DesktopWindow::DisplayAvailable())
        if (auto window = DesktopWindow::Open("Folimo")) {
            // The runtime takes over the window first, and the web pages then get its address
            // through the returned reference; the local pointer has been moved from by then.
            DesktopWindow& shown = runtime.InstallService<DesktopWindow>(std::move(window));
            windowed = true;
            // Real pages inside the window; without WebKitGTK they stay scripted.
            if (auto pages = GtkWebViews::Open(&shown)) runtime.InstallService<WebViewService>(std::move(pages));
            // Sound and microphone are optional too: each is installed only if it opens.
            if (auto sound = SdlAudioOutput::Open()) runtime.InstallService<AudioOutput>(std::move(sound));
            if (auto mic = SdlMicrophone::Open()) runtime.InstallService<MicrophoneRecorder>(std::move(mic));
        }
    if (!windowed && !options.snapshot.empty() && DesktopWindow::DisplayAvailable())
        runtime.InstallService<WebViewService>(std::make_unique<SnapshotWebViews>());
    AppScene::Build(runtime);
    // The plain pointer is read again after the loop, while the runtime and its scene still stand.
    auto* report = runtime.Scene().CreateChild("FrameReport")->AddComponent<FrameReport>();
    if (!options.webPage.empty()) CommonToastTool::OpenWebPage(options.webPage, true);
    // Parse has already refused names without a layout path, so the dereference has a value.
    if (!options.open.empty()) ClassExtent::openUI(nullptr, *PanelLayoutPath(options.open), options.open);

    // A window runs until it is closed; a headless run has to end by itself.
    const bool unlimited = options.frames < 0 && options.seconds < 0;
    // With no limit given, a headless run gets 120 frames, which is two seconds at 60 frames a
    // second. With only --seconds 5, frames stays -1 and the time limit ends the run. A window
    // without limits passes -1 for both.
    const long long frames = unlimited && !windowed ? 120 : options.frames;
    runtime.RunLoop(frames, options.seconds);
    std::printf("folimo: ran %lld frames (%lld updates, %lld fixed steps) in %.3f s of frame time at %d fps\n",
                static_cast<long long>(Time::frameCount()), report->updates, report->fixedSteps, Time::unscaledTime(),
                runtime.targetFrameRate);
    // Done after the loop and before the runtime is destroyed, so the picture shows the state the
    // last frame left.
    if (!options.snapshot.empty()) {
        if (!ScreenCapture::SaveScreenshot(options.snapshot)) {
            std::fprintf(stderr, "folimo: cannot write the snapshot %s\n", options.snapshot.c_str());
            return 1;
        }
        std::printf("folimo: wrote the screen to %s\n", options.snapshot.c_str());
    }
    return 0;
}
