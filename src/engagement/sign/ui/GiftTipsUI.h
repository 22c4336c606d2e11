#pragma once

#include "engagement/sign/GiftData.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class Image;
class RectTransform;
class Text;

// The bubble over a tapped day cell with that day's reward; it points at the cell from the
// left, the middle or the right so it never leaves the screen.
class GiftTipsUI : public UIBase {
public:
    Ref<Button> CloseBtn;
    Ref<RectTransform> bgParentRect;
    Ref<RectTransform> bgTrans;
    Ref<Image> BG;
    Ref<Image> BGLeft, BGMiddle, BGRight;  // their sprites are the three bubble shapes
    Ref<Text> Name, Details;
    double bgWidth = 272;
    double AddHeigh = 50;
    GiftData giftData;

    void InitUI(const ObjectPtr& data) override;
};

}  // namespace folimo
