/*
 * Turns a card type number into its layout, creates the card from it and fills it, returning the
 * card's node.
 */
#include "home/main/MainUILogic.h"

#include <string_view>

#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/cards/PageBase.h"
#include "net/entities/CategoryPosition.h"
#include "platform/runtime/Node.h"

namespace folimo {

namespace {
std::string_view CardLayout(int type) {
    using C = UILayoutConstants;
    switch (static_cast<CategoryTyoe>(type)) {
        case CategoryTyoe::card: return C::PageCard;
        case CategoryTyoe::photo: return C::PagePhoto;
        case CategoryTyoe::strip: return C::PageCombinations;
        case CategoryTyoe::operation: return C::PageOperate;
    }
    // A number outside the four kinds arrives here, and CreatPage turns the empty layout into
    // null.
    return {};
}
}  // namespace

Node* MainUILogic::CreatPage(const std::vector<CategoryPositionConten>* contents, int type) {
    const std::string_view layout = CardLayout(type);
    if (layout.empty() || !contents) return nullptr;
    // Refused before CreateItem, so no card is left behind. Other kinds still get a card when
    // their contents are empty.
    if (static_cast<CategoryTyoe>(type) == CategoryTyoe::operation && contents->empty()) return nullptr;
    PageBase* page = ResourcesMgr::Instance().CreateItem<PageBase>(layout);
    if (!page) return nullptr;
    page->FillPage(*contents);
    return page->node();
}

}  // namespace folimo
