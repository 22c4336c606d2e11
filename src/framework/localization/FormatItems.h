#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace folimo {

// Fills the items "{0}", "{1}" ... of a language text with args in order; "{{" and "}}"
// stand for single braces. Table text is never a format string of the library: an item
// without an argument, and any other brace, stays as written. missing tells whether an
// item had no argument.
std::string FillFormatItems(std::string_view text, const std::vector<std::string>& args, bool& missing);

}  // namespace folimo
