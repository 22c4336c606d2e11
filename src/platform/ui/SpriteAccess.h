#pragma once

#include "platform/ui/Geometry.h"

namespace folimo {

// Declared by the image service; the toolkit only holds them.
class Sprite;
class Texture2D;

// Pixel sizes for native sizing and preferred sizes; zero until a real picture is known.
Vector2 SpritePixelSize(const Sprite* sprite);
Vector2 TexturePixelSize(const Texture2D* texture);

}  // namespace folimo
