/*
 * Switches an account form between its phone and e-mail halves. Both click handlers call Switch
 * with the same four nodes in mirrored order, so the forms and the tab looks change together.
 */
#include "accounts/input/InputBgUI.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(InputBgUI);
FOLIMO_REGISTER_UI_ACTION(InputBgUI, BtnClickPhoneToggle);
FOLIMO_REGISTER_UI_ACTION(InputBgUI, BtnClickEmailToggle);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<InputBgUI>("InputBgUI")
        .Field("PhoneCreatPanel", &InputBgUI::PhoneCreatPanel)
        .Field("EnailCreatPanel", &InputBgUI::EnailCreatPanel)
        .Field("PhoneBtn", &InputBgUI::PhoneBtn)
        .Field("EmailBtn", &InputBgUI::EmailBtn);
    return true;
}();

void ShowSelectedLook(Node* tab, bool on) {
    if (!tab) return;
    const auto children = tab->Children();
    // The look is the child at index 1, so a tab with fewer than two children is left unchanged.
    if (children.size() > 1) children[1]->SetActive(on);
}

// Nothing happens while the chosen form already shows.
void Switch(Node* show, Node* hide, Node* showTab, Node* hideTab) {
    // A missing form also stops here, before the other one is hidden, so the page is not left with
    // no form at all.
    if (!show || show->activeSelf()) return;
    // Hiding comes before showing, so the two forms are not active together during the change.
    if (hide) hide->SetActive(false);
    show->SetActive(true);
    ShowSelectedLook(showTab, true);
    ShowSelectedLook(hideTab, false);
}
}  // namespace

void InputBgUI::BtnClickPhoneToggle() { Switch(PhoneCreatPanel.get(), EnailCreatPanel.get(), PhoneBtn.get(), EmailBtn.get()); }

void InputBgUI::BtnClickEmailToggle() { Switch(EnailCreatPanel.get(), PhoneCreatPanel.get(), EmailBtn.get(), PhoneBtn.get()); }

}  // namespace folimo
