/*
 * Switches between three reward groups by type and writes the count into the number that belongs
 * to the chosen one.
 */
#include "engagement/sign/ui/SignRewardView.h"

#include <string>

#include "framework/localization/LocaliZationMgr.h"
#include "platform/ui/Text.h"

namespace folimo {

namespace {
void SetNum(Text* text, int count) {
    if (text) text->SetText("+" + std::to_string(count));
}
}  // namespace

Node* SignRewardView::Show(int type, int count) const {
    Node* shown = type == 1 ? dayGift : type == 2 ? heart : type == 3 ? score : nullptr;
    // A known type whose node is not set ends here too, before anything is hidden.
    if (!shown) return nullptr;
    for (Node* group : {heart, score, dayGift})
        if (group) group->SetActive(group == shown);
    SetNum(type == 1 ? dayGiftNum : type == 2 ? heartNum : scoreNum, count);
    // Counts of 1 and below take the singular unit.
    if (type == 1 && dayGiftUnit) dayGiftUnit->SetText(LocaliZationMgr::GetStrOnly(count > 1 ? "SIGN_DAYS" : "SIGN_DAY"));
    return shown;
}

}  // namespace folimo
