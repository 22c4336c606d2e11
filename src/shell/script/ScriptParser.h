#pragma once

#include <string_view>

#include "shell/script/ScriptStep.h"

namespace folimo {

// Reads a driver script: one step per line, "#" starts a comment, words are separated by
// spaces and a text with spaces is in double quotes (\" and \\ escape).
class ScriptParser {
public:
    static ScriptParse Parse(std::string_view script);
};

}  // namespace folimo
