/*
 * Leads from the notice to the sign-up page and then destroys the notice; it keeps no state of its
 * own.
 */
#include "accounts/delete/DeleteOverUI.h"

#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(DeleteOverUI);
FOLIMO_REGISTER_UI_ACTION(DeleteOverUI, OKBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<DeleteOverUI>("DeleteOverUI");
    return true;
}();
}  // namespace

void DeleteOverUI::OKBtnClick() {
    // The next page is opened first because openUI is given this panel, which must still be there
    // for the call.
    ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    CloseUIDestroy();
}

}  // namespace folimo
