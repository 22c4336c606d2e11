#pragma once

#include <string>
#include <utility>
#include <vector>

namespace folimo {

// One step of a driver script: what to do, with its words already checked.
struct ScriptStep {
    enum class Kind { WaitFrames, WaitSeconds, WaitPanel, WaitNode, Tap, TapText, Drag, Type, Back, Snapshot, AssertPanel, Push, Quit };

    Kind kind = Kind::Quit;
    int line = 0;
    std::string source;  // the line as written, for messages
    std::string target;  // panel name, node path, text or file
    std::string text;    // what `type` enters
    double number = 0;   // frames, seconds, or the drag's x
    double dy = 0;
    int frames = 10;     // a drag's frames
    double within = -1;  // a wait's own time-out in seconds; -1: the default
    // A push message: its data in order, and whether the user opened it from the notification.
    std::vector<std::pair<std::string, std::string>> data;
    bool opened = false;
};

// The steps of a script, or the first line that does not parse.
struct ScriptParse {
    std::vector<ScriptStep> steps;
    int errorLine = 0;  // 0: parsed
    std::string error;
};

}  // namespace folimo
