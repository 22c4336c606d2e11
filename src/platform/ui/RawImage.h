#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteAccess.h"

namespace folimo {

// A whole texture (or the part uvRect selects), without sprite slicing.
class RawImage : public Graphic {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture2D> texture);
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize();

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace folimo
