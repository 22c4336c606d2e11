#pragma once

#include <string>
#include <string_view>

namespace folimo {

// Bracket placeholders of language texts, filled from the sticker album at lookup time.
struct LocaReplaceKey {
    static constexpr std::string_view ATLASNAME_KEY = "[AtlasName]";
    static constexpr std::string_view BOOKNAME_KEY = "[BookName]";
    static constexpr std::string_view ATLASREADNUM_KEY = "[PeopleNum]";

    // ReplaceKeyData when the text holds both "[" and "]", else the text as it is.
    static std::string ReplaceKeyStr(std::string_view text);
    // Each placeholder the text holds, in the order above; one without a value stays as written.
    static std::string ReplaceKeyData(std::string_view text);
};

}  // namespace folimo
