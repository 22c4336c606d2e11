/*
 * Builds an icon tag by filling the name slot of a fixed template, and an award line around such a
 * tag.
 */
#include "framework/widgets/RichTextTools.h"

namespace folimo {

std::string RichTextTools::IconTag(std::string_view name) {
    std::string tag(template_str);
    const auto slot = tag.find("{0}");
    // 3 is the length of the slot text, which the fixed template contains.
    tag.replace(slot, 3, name);
    return tag;
}

std::string RichTextStr::HeartAwardStr(int heartCount) {
    const std::string count = std::to_string(heartCount);
    return count + " " + (heartCount > 1 ? "tokens" : "token") + " ( " + RichTextTools::IconTag(RichTextIcon::taoxin) + " x " + count + " )";
}

}  // namespace folimo
