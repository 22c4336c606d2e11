/*
 * Fills a reward bubble with the name and remark from its open data and places it over the screen
 * point carried in that data. The point is converted to the parent's local space for the position,
 * while its raw x decides near which screen edge the bubble sits. That decision picks pivot and
 * background sprite together, so the two must stay paired.
 */
#include "engagement/sign/ui/GiftTipsUI.h"

#include "framework/ui/UIManager.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GiftTipsUI);
FOLIMO_REGISTER_UI_ACTION(GiftTipsUI, CloseUIToHide);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<GiftTipsUI>("GiftTipsUI")
        .Field("CloseBtn", &GiftTipsUI::CloseBtn)
        .Field("bgParentRect", &GiftTipsUI::bgParentRect)
        .Field("bgTrans", &GiftTipsUI::bgTrans)
        .Field("BG", &GiftTipsUI::BG)
        .Field("BGLeft", &GiftTipsUI::BGLeft)
        .Field("BGMiddle", &GiftTipsUI::BGMiddle)
        .Field("BGRight", &GiftTipsUI::BGRight)
        .Field("Name", &GiftTipsUI::Name)
        .Field("Details", &GiftTipsUI::Details)
        .Field("bgWidth", &GiftTipsUI::bgWidth)
        .Field("AddHeigh", &GiftTipsUI::AddHeigh);
    return true;
}();
}  // namespace

void GiftTipsUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const GiftData* gift = As<GiftData>(data);
    // Data that is null or of another type leaves the texts and the position untouched.
    if (!gift) return;
    giftData = *gift;
    if (Name) Name->SetText(giftData.rewardName.value_or(""));
    if (Details) Details->SetText(giftData.rewardRemark.value_or(""));
    if (!bgParentRect || !bgTrans) return;

    const UIManager* manager = UIManager::Instance();
    const Camera* camera = manager ? manager->mainCamera : nullptr;
    const Vector2 screen{giftData.screenPos.x, giftData.screenPos.y};
    Vector2 local;
    Camera::ScreenPointToLocalPointInRectangle(*bgParentRect.get(), screen, camera, local);
    // With bgWidth 272, half is 136. A point at x = 100 gives -36, so the pivot becomes 0.15 and
    // about 41 units of the bubble lie left of the point instead of 136; 0.85 mirrors this at the
    // right edge.
    const double half = bgWidth * 0.5;
    double pivotX = 0.5;
    const Image* shape = BGMiddle.get();
    if (screen.x - half < 0) {
        pivotX = 0.15;
        shape = BGLeft.get();
    } else if (screen.x + half > Screen::width()) {
        pivotX = 0.85;
        shape = BGRight.get();
    }
    bgTrans->SetPivot({pivotX, 0});
    if (BG && shape) BG->SetSprite(shape->sprite());
    // The pivot's y is 0, so AddHeigh is the gap between the point and the bubble's bottom edge.
    bgTrans->SetLocalPosition({local.x, local.y + AddHeigh, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(*bgTrans.get());
}

}  // namespace folimo
