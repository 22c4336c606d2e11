#pragma once

#include <memory>
#include <string>

#include "platform/image/ImageData.h"
#include "platform/runtime/Object.h"

namespace folimo {

class Texture2D;

// A part of a texture in its pixels: origin at the texture's bottom-left corner, y upward.
struct SpriteRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// A point of the rect as shares of its size: (0, 0) bottom-left, (0.5, 0.5) the centre.
struct SpritePivot {
    float x = 0.5f;
    float y = 0.5f;
};

// What keeps its size when a sliced image stretches: pixels in from each edge of the rect.
struct SpriteBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

// What an image shows: a rect of a shared texture with a pivot.
class Sprite : public Object {
public:
    // Null when there is no texture or the rect is empty or leaves it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, SpriteRect rect, SpritePivot pivot = {},
                                          std::string name = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const SpriteRect& rect() const { return rect_; }
    const SpritePivot& pivot() const { return pivot_; }
    const std::string& name() const { return name_; }
    const SpriteBorder& border() const { return border_; }
    // Each edge is kept inside the rect.
    void SetBorder(SpriteBorder border);

    // The rect's pixels, whole pixels, top row first.
    ImageData CopyPixels() const;

private:
    Sprite(std::shared_ptr<Texture2D> texture, SpriteRect rect, SpritePivot pivot, std::string name)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot), name_(std::move(name)) {}

    std::shared_ptr<Texture2D> texture_;
    SpriteRect rect_;
    SpritePivot pivot_;
    std::string name_;
    SpriteBorder border_;
};

}  // namespace folimo
