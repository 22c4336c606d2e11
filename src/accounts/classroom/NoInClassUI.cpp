/*
 * Handles the two ways out of the notice: both go through Close, which sends the close event and
 * destroys the panel, and the continue button then opens the parent entry.
 */
#include "accounts/classroom/NoInClassUI.h"

#include "accounts/start/ParentEntry.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(NoInClassUI);
FOLIMO_REGISTER_UI_ACTION(NoInClassUI, CloseBtnClick);
FOLIMO_REGISTER_UI_ACTION(NoInClassUI, ContiuneBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<NoInClassUI>("NoInClassUI");
    return true;
}();
}  // namespace

void NoInClassUI::Close() {
    // Sent from the shared path, so listeners hear of the close whichever button was used.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::StudentAfterClassClose);
    CloseUIDestroy();
}

void NoInClassUI::CloseBtnClick() { Close(); }

void NoInClassUI::ContiuneBtnClick() {
    Close();
    OpenParentEntry(this);
}

}  // namespace folimo
