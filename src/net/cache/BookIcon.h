#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/image/Sprite.h"
#include "platform/runtime/Object.h"

namespace folimo {

// One request of the cover queue: an address and, once loaded, its picture.
class BookIcon : public Object {
public:
    explicit BookIcon(std::string address) : url(std::move(address)) {}

    std::shared_ptr<Sprite> sprite;
    std::string url;
    int downLoadCount = 0;  // network attempts so far
};

}  // namespace folimo
