#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/script/ScriptStep.h"

namespace folimo {

class Runtime;

// Runs the steps of a driver script against the running app, one after another, and
// stops at the first that fails: it says where and what was on screen, and writes the
// screen beside the script.
class ScriptRunner {
public:
    using Frame = std::function<void()>;  // runs one frame of the app

    // Exit codes of a run.
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;

    ScriptRunner(Runtime& runtime, std::filesystem::path script, Frame frame, double stepTimeout, std::FILE* out,
                 std::FILE* err);

    int Run(const std::vector<ScriptStep>& steps);

private:
    // Empty when the step passed, else what was expected.
    std::string RunStep(const ScriptStep& step);
    std::string WaitFor(const ScriptStep& step, const std::function<bool()>& done, const std::string& what);
    std::string Frames(long long count);
    std::string TapNode(const ScriptStep& step);
    std::string TapText(const ScriptStep& step);
    std::string Type(const ScriptStep& step);
    void ReportFailure(const ScriptStep& step, const std::string& expected);

    Runtime& runtime_;
    std::filesystem::path script_;
    Frame frame_;
    double stepTimeout_;
    std::FILE* out_;
    std::FILE* err_;
};

}  // namespace folimo
