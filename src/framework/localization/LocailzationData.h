#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace folimo {

// One language table: key to its two text variants (columns 3 and 4 of the CSV asset).
class LocailzationData {
public:
    std::map<std::string, std::array<std::string, 2>, std::less<>> LanguageData;

    // Empties the table, then fills it from the text asset at path. False, with one error
    // logged and the table left empty, when the asset is missing, malformed or has no entries.
    bool Load(std::string_view path);
    // The same from the asset's text; what names it in the log.
    bool LoadText(std::string_view text, std::string_view what);
};

}  // namespace folimo
