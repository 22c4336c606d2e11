/*
 * Runs a driver script against the app: reads and parses the file, sets up a Runtime with its
 * scene, and lets ScriptRunner work through the steps. A failure before the steps begin returns
 * kUsage; after that the runner's own code is the result.
 */
#include "app/ScriptMode.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/render/DesktopWindow.h"
#include "platform/render/SdlAudioOutput.h"
#include "platform/runtime/Runtime.h"
#include "shell/AppScene.h"
#include "shell/script/ScriptParser.h"
#include "shell/script/ScriptRunner.h"

namespace folimo {

namespace {
constexpr int kUsage = 2;
}

int RunScript(const RunnerOptions& options) {
    std::ifstream in(options.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "folimo: cannot read the script %s\n", options.script.c_str());
        return kUsage;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const ScriptParse parsed = ScriptParser::Parse(text.str());
    // errorLine doubles as the success flag: 0 means the script parsed, and another value is the
    // line to print, as in "demo.txt:7: message".
    if (parsed.errorLine) {
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), parsed.errorLine, parsed.error.c_str());
        return kUsage;
    }
    if (options.window && !DesktopWindow::DisplayAvailable()) {
        std::fprintf(stderr, "folimo: --window needs a display (DISPLAY or WAYLAND_DISPLAY)\n");
        return kUsage;
    }

    RuntimeOptions runtimeOptions;
    runtimeOptions.frameClock = std::make_unique<SteadyFrameClock>();
    Runtime runtime(std::move(runtimeOptions));
    runtime.targetFrameRate = 60;
    if (options.window) {
        auto window = DesktopWindow::Open("Folimo");
        if (!window) {
            std::fprintf(stderr, "folimo: the window could not be opened\n");
            return kUsage;
        }
        runtime.InstallService<DesktopWindow>(std::move(window));
        // Sound is optional: when no output opens, the run goes on without this service.
        if (auto sound = SdlAudioOutput::Open()) runtime.InstallService<AudioOutput>(std::move(sound));
    }
    // Built after the services are installed, so what the scene creates finds them in place.
    AppScene::Build(runtime);
    // Frames at the target rate in real time, as the network and its time-outs are real.
    ScriptRunner runner(runtime, options.script, [&runtime] { runtime.RunPacedFrame(); }, options.stepTimeout, stdout,
                        stderr);
    // The code is kept across Quit, so shutting down does not change the exit status.
    const int code = runner.Run(parsed.steps);
    runtime.Quit();
    return code;
}

}  // namespace folimo
