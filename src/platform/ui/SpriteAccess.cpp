#include "platform/ui/SpriteAccess.h"

namespace folimo {

// The image service has not landed yet: sprites and textures have no known size.
Vector2 SpritePixelSize(const Sprite*) { return {}; }
Vector2 TexturePixelSize(const Texture2D*) { return {}; }

}  // namespace folimo
