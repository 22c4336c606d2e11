/*
 * Turns the first content of an operation card into the data of a single HomeFunBtn. FillPage
 * copies the content, translates its fields, looks up the home panel and passes both to the
 * button's InitView.
 */
#include "home/cards/PageOperateUI.h"

#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/main/MainUI.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PageOperateUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PageOperateUI>("PageOperateUI")
        .Inherits<PageBase>("PageBase")
        .Field("HomeFunBtn", &PageOperateUI::HomeFunBtn);
    return true;
}();
}  // namespace

void PageOperateUI::FillPage(const Contents& contents) {
    _data = contents;
    // With no contents the button, its data and _firstItem stay as they were.
    if (_data.empty()) return;
    const CategoryPositionConten& first = _data.front();
    // The cover image serves as the icon, and the relation fields are what a tap later acts on.
    _homeFunctionResult.id = first.contentId;
    _homeFunctionResult.name = first.name;
    _homeFunctionResult.iconUrl = first.coverImg;
    _homeFunctionResult.relationType = first.relationType;
    _homeFunctionResult.relationContent = first.relationContent;
    _homeFunctionResult.relationContentAb = first.relationContentAb;
    UIManager* manager = UIManager::Instance();
    // Null when there is no manager, the panel is not found or it is no MainUI. The button is
    // still set up, but its account and check-in targets then do nothing.
    _mainUi = manager ? dynamic_cast<MainUI*>(manager->FindUIByUiStack(UILayoutConstants::MainUIName)) : nullptr;
    if (folimo::HomeFunBtn* button = HomeFunBtn.get()) {
        button->InitView(_homeFunctionResult, _mainUi);
        _firstItem = button->node();
    }
}

}  // namespace folimo
