/*
 * Switches between two placeholder texts and a shared sign. The public methods go through Show,
 * and none of them asks for both texts at once.
 */
#include "home/mybooks/MybookNonePanel.h"

#include "framework/localization/LocalizationText.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MybookNonePanel);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MybookNonePanel>("MybookNonePanel")
        .Field("TextLike", &MybookNonePanel::TextLike)
        .Field("TextNor", &MybookNonePanel::TextNor)
        .Field("sign", &MybookNonePanel::sign);
    return true;
}();

template <class T>
void SetShown(const Ref<T>& ref, bool on) {
    // An unset reference is skipped. The whole node is switched, not just the text or image
    // component on it.
    if (ref) ref->node()->SetActive(on);
}
}  // namespace

void MybookNonePanel::ShowLike() { Show(true, false); }
void MybookNonePanel::ShowNor() { Show(false, true); }
void MybookNonePanel::Hide() { Show(false, false); }

void MybookNonePanel::Show(bool like, bool nor) {
    SetShown(TextLike, like);
    SetShown(TextNor, nor);
    // The sign accompanies either text, so it goes off only when both are off, as in Hide.
    SetShown(sign, like || nor);
}

}  // namespace folimo
