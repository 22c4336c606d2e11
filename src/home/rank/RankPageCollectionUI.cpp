/*
 * Titles a collection page through a language key: the inherited opening sequence calls
 * `ShowTitle`, and the override here passes the name on as a key instead of setting it as text.
 */
#include "home/rank/RankPageCollectionUI.h"

#include "framework/localization/LocalizationText.h"
#include "framework/log/PicBookDebug.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(RankPageCollectionUI);
FOLIMO_REGISTER_UI_ACTION(RankPageCollectionUI, OnEndDrag);
FOLIMO_REGISTER_UI_ACTION(RankPageCollectionUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<RankPageCollectionUI>("RankPageCollectionUI").Inherits<SecondPageForCollection>("SecondPageForCollection");
    return true;
}();
}  // namespace

void RankPageCollectionUI::ShowTitle(const std::string& name) {
    // The cast also gives null for a missing title, so both cases end in the log and the page goes
    // on opening without a title set here.
    auto* localized = dynamic_cast<LocalizationText*>(title.get());
    if (!localized) {
        PicBookDebug::LogError("the ranking page's title is no localised text");
        return;
    }
    localized->SetKey(name);
}

}  // namespace folimo
