#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"

namespace folimo {

// The icons of rich-text sprite tags: one sheet and a rectangle (pixels) per icon name.
// A JSON file under assets/sprites: {"sheet": "IconAtlas/EmojiOne", "icons": {"taoxin": [0, 0, 64, 64]}}.
struct IconAtlas {
    std::string name;
    std::string sheet;  // the sprite path of the whole sheet
    std::map<std::string, Rect, std::less<>> icons;

    const Rect* Find(std::string_view icon) const {
        auto it = icons.find(icon);
        return it == icons.end() ? nullptr : &it->second;
    }
};

}  // namespace folimo
