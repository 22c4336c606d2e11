/*
 * Changes an image's sprite, fill and size. A new sprite marks both vertices and layout, since the
 * preferred size comes from the sprite, while a new fill amount marks vertices alone.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Image);

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Image::SetFillAmount(double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    const Vector2 size = SpritePixelSize(sprite_.get());
    if (!node() || size.x <= 0 || size.y <= 0) return;
    auto& rt = node()->rectTransform();
    // With both anchors on one point, the size delta is the full size and no longer depends on the
    // parent.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta(size);
}

// Without a sprite this answers 0, which layout counts as an opinion, unlike -1.
double Image::preferredWidth() const { return sprite_ ? SpritePixelSize(sprite_.get()).x : 0; }
double Image::preferredHeight() const { return sprite_ ? SpritePixelSize(sprite_.get()).y : 0; }

}  // namespace folimo
