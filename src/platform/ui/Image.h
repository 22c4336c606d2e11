#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/SpriteAccess.h"

namespace folimo {

// A sprite, or a plain colour when it has none.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Image() = default;
    Image(const Image&) = default;

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    double fillAmount() const { return fillAmount_; }
    void SetFillAmount(double amount);  // clamped to 0..1

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The rectangle takes the sprite's pixel size.
    void SetNativeSize();

    double preferredWidth() const override;
    double preferredHeight() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    double fillAmount_ = 1;
};

}  // namespace folimo
