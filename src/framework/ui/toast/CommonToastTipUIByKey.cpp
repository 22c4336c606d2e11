/*
 * Writes the toast's message through a language key instead of as plain text. It replaces ShowData
 * alone; the opening, the wait and the close stay with CommonToastTipUI.
 */
#include "framework/ui/toast/CommonToastTipUIByKey.h"

#include <string>

#include "framework/localization/LocalizationText.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CommonToastTipUIByKey);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<CommonToastTipUIByKey>("CommonToastTipUIByKey")
        .Field("ToastText", &CommonToastTipUIByKey::ToastText)
        .Field("waitTime", &CommonToastTipUIByKey::waitTime);
    return true;
}();
}  // namespace

void CommonToastTipUIByKey::ShowData(const ObjectPtr& data) {
    const std::string* key = As<std::string>(data);
    // ToastText is declared as a Text, so the cast finds out whether the bound one is a
    // LocalizationText. With a plain Text nothing is written.
    auto* text = dynamic_cast<LocalizationText*>(ToastText.get());
    if (key && text) text->SetKey(*key);
}

}  // namespace folimo
