/*
 * Opens one of three rankings from a tap. Each button handler describes its ranking in a `Ranking`
 * value, and `OpenRanking` turns that into the entry a collection page takes, filled with the
 * books the catalogue manager holds at that moment. `OpenRankBooks` then opens the page.
 * `CanClick` ties the steps together: it is cleared when a page opens and set again in `ResumeUI`,
 * and taps in between are dropped.
 */
#include "home/rank/RankUI.h"

#include <string>

#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(RankUI);
FOLIMO_REGISTER_UI_ACTION(RankUI, RankHotBtnClick);
FOLIMO_REGISTER_UI_ACTION(RankUI, RankNewBtnClick);
FOLIMO_REGISTER_UI_ACTION(RankUI, RankGoodBtnClick);
FOLIMO_REGISTER_UI_ACTION(RankUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<RankUI>("RankUI")
        .Field("HotImage", &RankUI::HotImage)
        .Field("GoodImage", &RankUI::GoodImage)
        .Field("NewImage", &RankUI::NewImage);
    return true;
}();

void ShowSprite(Image* image, std::string_view path) {
    if (image) image->SetSprite(Resources::LoadSprite(path));
}
}  // namespace

struct RankUI::Ranking {
    std::string_view name;  // the title key
    std::string_view background;
    // A pointer to member, so the handlers name a list without touching it; it is read from the
    // manager's instance only once the tap is accepted.
    LoadBookDataMgr::BookList LoadBookDataMgr::*books;
    std::string_view event;
};

void RankUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    AmplitudeUtil::Instance()->SetAmplitudeEvent(AmplitudeEventName::EnterTopPicks);
    // Chosen once: the pictures stay as opened when the language changes meanwhile.
    if (LocaliZationMgr::CurrentLanguage() != LanguageTypeVorn::English) return;
    ShowSprite(HotImage.get(), "Image/UI_2_0/Rank/rankEn-1");
    ShowSprite(GoodImage.get(), "Image/UI_2_0/Rank/rankEn-2");
    ShowSprite(NewImage.get(), "Image/UI_2_0/Rank/rankEn-3");
}

void RankUI::RankHotBtnClick() {
    OpenRanking({"HOT_PICKS", "Image/UI/BG/bg_rankHot", &LoadBookDataMgr::RankDataHot, AmplitudeEventName::EnterHotList});
}

void RankUI::RankNewBtnClick() {
    OpenRanking(
        {"NEW_BOOKS", "Image/UI/BG/bg_rankNew", &LoadBookDataMgr::RankDataNew, AmplitudeEventName::EnterNewBooksList});
}

void RankUI::RankGoodBtnClick() {
    OpenRanking(
        {"TOP_BOOKS", "Image/UI/BG/bg_rankGood", &LoadBookDataMgr::RankDataGood, AmplitudeEventName::EnterPraiseList});
}

void RankUI::OpenRanking(const Ranking& ranking) {
    if (!CanClick) return;
    auto content = std::make_shared<CategoryPositionConten>();
    content->name = std::string(ranking.name);
    content->background = std::string(ranking.background);
    // The entry holds its own list, filled at the tap.
    content->pictureBookList = LoadBookDataMgr::Instance().*ranking.books;
    // Sent before the list is checked, so the event records the tap even when the ranking is empty
    // and no page opens.
    AmplitudeUtil::Instance()->SetAmplitudeEvent(ranking.event);
    OpenRankBooks(content);
}

void RankUI::OpenRankBooks(const std::shared_ptr<CategoryPositionConten>& content) {
    // Returning before the flag is cleared matters: with no page opened, no resume would follow to
    // set it again and the buttons would stay dead.
    if (!content || content->pictureBookList.empty()) return;
    CanClick = false;
    // The ranking page is known by its layout path.
    ClassExtent::openUI(this, UILayoutConstants::RankPageCollectionPath, UILayoutConstants::RankPageCollectionPath,
                        MakeBox(content));
}

void RankUI::ResumeUI() {
    UIBase::ResumeUI();
    // Runs when the panel is on top again, which ends the lock taken in `OpenRankBooks`.
    CanClick = true;
}

}  // namespace folimo
