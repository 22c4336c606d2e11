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
    bool help = false;
    std::string error;      // set when the command line does not parse

    static RunnerOptions Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

}  // namespace folimo
