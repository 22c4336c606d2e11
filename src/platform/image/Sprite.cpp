/*
 * Makes sprites over a shared texture and copies out the pixels under them. Both Create overloads
 * end in the same bounds check, so a sprite starts with a non-empty rect inside its texture, and
 * SetBorder relies on that. CopyPixels reads the texture's current image, so it clamps again in
 * case a later load made the picture smaller.
 */
#include "platform/image/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/image/Texture2D.h"

namespace folimo {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, SpriteRect rect, SpritePivot pivot,
                                       std::string name) {
    if (!texture) return nullptr;
    // Written as what must hold, so a NaN in the rect makes it false and is refused too.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                        rect.x + rect.width <= static_cast<float>(texture->width()) &&
                        rect.y + rect.height <= static_cast<float>(texture->height());
    if (!inside) return nullptr;
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, std::move(name)));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    if (!texture) return nullptr;
    // Built before the texture pointer is moved away on the next line. An empty texture gives a
    // zero-sized rect, which the other overload refuses.
    const SpriteRect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, SpritePivot{}, std::move(name));
}

void Sprite::SetBorder(SpriteBorder border) {
    auto fit = [](float v, float room) { return std::clamp(v, 0.0f, room); };
    border_ = {fit(border.left, rect_.width), fit(border.bottom, rect_.height), fit(border.right, rect_.width),
               fit(border.top, rect_.height)};
}

ImageData Sprite::CopyPixels() const {
    const ImageData& source = texture_->image();
    // The edges are rounded, not the size, so neighbouring rects meet without gap or overlap: x
    // 10.4 with width 5.2 covers columns 10 to 15, and a rect starting at 15.6 begins at column
    // 16.
    const int left = static_cast<int>(std::lround(rect_.x));
    const int bottom = static_cast<int>(std::lround(rect_.y));
    const int right = std::min(source.width, static_cast<int>(std::lround(rect_.x + rect_.width)));
    const int top = std::min(source.height, static_cast<int>(std::lround(rect_.y + rect_.height)));
    ImageData out;
    out.width = std::max(0, right - left);
    out.height = std::max(0, top - bottom);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Stored rows run from the top; the rect counts from the bottom.
    for (int row = 0; row < out.height; ++row) {
        // In a picture 100 high, a rect with y 10 and height 20 has top 30, so its rows are the
        // stored rows 70 to 89.
        const int sourceRow = source.height - top + row;
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * out.width * 4,
                    source.rgba.data() + (static_cast<std::size_t>(sourceRow) * source.width + left) * 4,
                    static_cast<std::size_t>(out.width) * 4);
    }
    return out;
}

}  // namespace folimo
