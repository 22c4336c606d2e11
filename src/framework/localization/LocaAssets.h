#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace folimo {

// The text of a shipped language table ("Language/<code>", from assets/lang), found as the
// asset loader finds its assets; a miss gives null and a log line.
std::optional<std::string> LoadLanguageTable(std::string_view path);

}  // namespace folimo
