/*
 * Swaps the displayed texture, marking vertices dirty only on a real change, and sizes the node to
 * the texture's pixels.
 */
#include "platform/ui/RawImage.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(RawImage);

void RawImage::SetTexture(std::shared_ptr<Texture2D> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    const Vector2 size = TexturePixelSize(texture_.get());
    if (!node() || size.x <= 0 || size.y <= 0) return;
    auto& rt = node()->rectTransform();
    // With both anchors together sizeDelta is the whole size: 200 pixels at uv width 0.5 give 100.
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({size.x * uvRect.width, size.y * uvRect.height});
}

}  // namespace folimo
