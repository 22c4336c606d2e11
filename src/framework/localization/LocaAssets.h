#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace folimo {

struct Font;

// The shipped assets localisation reads: language tables ("Language/<code>", from
// assets/lang) and fonts ("Font/<name>", from assets/fonts). A miss gives null and a log line.
std::optional<std::string> LoadLanguageTable(std::string_view path);
std::shared_ptr<Font> LoadFontAsset(std::string_view path);

}  // namespace folimo
