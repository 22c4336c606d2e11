#pragma once

#include <memory>
#include <string_view>

namespace folimo {

class Sprite;

// The icon of a rich-text sprite tag: the named icon of the icon atlas asset, cut from the
// atlas's sheet. Null, logged once per Runtime, when the atlas, its sheet or the icon is missing.
std::shared_ptr<Sprite> FindInlineIcon(std::string_view atlas, std::string_view icon);

}  // namespace folimo
