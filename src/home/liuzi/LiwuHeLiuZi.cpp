/*
 * Registers the gift-box component and its layout field, and sends its three public calls, one of
 * them a UI action, to the same Hide.
 */
#include "home/liuzi/LiwuHeLiuZi.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LiwuHeLiuZi);
FOLIMO_REGISTER_UI_ACTION(LiwuHeLiuZi, OpenLiuziPanel);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<LiwuHeLiuZi>("LiwuHeLiuZi").Field("LiwuObj", &LiwuHeLiuZi::LiwuObj);
    return true;
}();
}  // namespace

void LiwuHeLiuZi::TryOpenLiwu() { Hide(); }
void LiwuHeLiuZi::CloseLiWu() { Hide(); }
void LiwuHeLiuZi::OpenLiuziPanel() { Hide(); }

void LiwuHeLiuZi::Hide() {
    // Without a bound LiwuObj there is nothing to switch off, and the call does nothing.
    if (Node* entry = LiwuObj.get()) entry->SetActive(false);
}

}  // namespace folimo
