#pragma once

#include <optional>
#include <string>
#include <vector>

namespace folimo {

struct RunnerOptions {
    long long frames = -1;  // -1: no limit
    double seconds = -1;    // -1: no limit
    std::string snapshot;   // set: run headless, then write the screen to this PNG file
    std::string webPage;    // set: opened in the in-app web page at start
    std::string open;       // set: the panel of that name opened at start
    std::string script;     // set: a driver script run headless (in the window with `window`)
    std::string deepLink;   // set: handed to the running app; nothing else runs
    bool window = false;
    double stepTimeout = 10;  // seconds a script's wait may take unless it says otherwise
    bool help = false;
    std::string error;      // set when the command line does not parse

    static RunnerOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace folimo
