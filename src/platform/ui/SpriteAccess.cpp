/*
 * Reads the pixel dimensions of a picture for layout code, giving a zero size for a null pointer
 * so callers need no check.
 */
#include "platform/ui/SpriteAccess.h"

#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"

namespace folimo {

Vector2 SpritePixelSize(const Sprite* sprite) {
    if (!sprite) return {};
    return {sprite->rect().width, sprite->rect().height};
}

Vector2 TexturePixelSize(const Texture2D* texture) {
    if (!texture) return {};
    return {static_cast<double>(texture->width()), static_cast<double>(texture->height())};
}

}  // namespace folimo
