#pragma once

#include <string>
#include <string_view>

namespace folimo {

// Icons of the "EmojiOne" atlas that rich texts show inline.
struct RichTextIcon {
    static constexpr std::string_view taoxin = "taoxin";  // the heart
    static constexpr std::string_view taoxin2 = "taoxin2";
    static constexpr std::string_view jifen = "jifen";
    static constexpr std::string_view jifen2 = "jifen2";
};

class RichTextTools {
public:
    static constexpr std::string_view template_str = "<sprite=\"EmojiOne\" name=\"{0}\">";

    // The rich-text tag that draws the named icon.
    static std::string IconTag(std::string_view name);
};

class RichTextStr {
public:
    // "3 tokens ( <heart> x 3 )".
    static std::string HeartAwardStr(int heartCount);
};

}  // namespace folimo
