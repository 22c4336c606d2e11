/*
 * Fills the card of one child: the name is trimmed and clipped to a width, and the picture is the
 * head sprite that UserMgr gives for the current user. InitItem does both with kNameWidth, while a
 * derived card can call either step alone with a width of its own.
 */
#include "accounts/classroom/StudentAccountItem.h"

#include "accounts/input/RegexUtil.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StudentAccountItem);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StudentAccountItem>("StudentAccountItem")
        .Field("nameText", &StudentAccountItem::nameText)
        .Field("BgImage", &StudentAccountItem::BgImage)
        .Field("HeadImage", &StudentAccountItem::HeadImage);
    return true;
}();
}  // namespace

void StudentAccountItem::InitItem(std::string_view title) {
    ShowName(title, kNameWidth);
    ShowFirstHead();
}

void StudentAccountItem::ShowName(std::string_view name, int width) {
    // Trimmed before clipping, so that outer spaces use up none of the width.
    if (nameText) nameText->SetText(RegexUtil::NewTextClipByLength(width, RegexUtil::Trim(name)));
}

void StudentAccountItem::ShowFirstHead() {
    if (HeadImage) HeadImage->SetSprite(UserMgr::Instance().GetUserHeadSp());
}

}  // namespace folimo
