/*
 * Checks the sticker album from the server's data to the drawn panels. The fixture logs a guest in
 * first, then the tests load the album and wait for its ready flag before they read counts or open
 * pages. A gained sticker travels from the answer to a reading record into AtlasLogic, where it
 * waits as new until the album page opens and shows it. The other tests draw the panels in two
 * languages and check that the server keeps the share reward.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "DevServerProcess.h"
#include "engagement/atlas/AtlasLogic.h"
#include "engagement/atlas/ui/AtlasExplainUI.h"
#include "engagement/atlas/ui/AtlasGetUI.h"
#include "engagement/atlas/ui/AtlasItem.h"
#include "engagement/atlas/ui/AtlasSpecialPanel.h"
#include "engagement/atlas/ui/AtlasToggle.h"
#include "engagement/atlas/ui/AtlasCommonPanel.h"
#include "engagement/atlas/ui/AtlasUI.h"
#include "engagement/atlas/ui/AtlisItemGroup.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/LoginTestApp.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/SettlementData.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/NetWorkMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A guest's album against the local server, drawn at full size.
class AtlasE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        // The server address has to be set before LoginCollect, which sends the first request.
        rt().mutableSettings().Set("url_host", server.Url(""));
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::Init();
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
        // The tests start only once the log-in event was seen, so their album requests go out for
        // a logged-in guest.
        ASSERT_TRUE(RunFramesUntil([this] { return bus().Count(BrenvikEventName::LoginOver) > 0; })) << log.All();
    }
    static AtlasLogic& atlas() { return *LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>(); }
    template <class T>
    static T* Panel(std::string_view name) { return ClassExtent::getPanel<T>(nullptr, name); }
    void Until(const std::function<bool()>& done) { ASSERT_TRUE(RunFramesUntil(done)); }
    // True once the sprite of each sticker is in the catalogue's cache. An empty album would also
    // give true, so the tests wait for AtlasDataIsReady first.
    static bool AllPictures() {
        for (const auto& s : atlas()._allAtlas)
            if (!LoadBookDataMgr::Instance().dicSprite.contains(s->picUrl.value_or(""))) return false;
        return true;
    }
    // Looks through the special panel first and then the groups of the common one, so a test needs
    // only the sticker's id and not its place. Null means that no cell shows it.
    static AtlasItem* Cell(AtlasUI& album, int atlasId) {
        for (const auto& cell : album.SpecialPanel->AtlasItemes)
            if (cell && cell->atItemData->atlasId == atlasId) return cell.get();
        for (const auto& group : album.CommonPanel->creatGrup)
            for (const auto& cell : group->itemList)
                if (cell && cell->atItemData->atlasId == atlasId) return cell.get();
        return nullptr;
    }
    void Snapshot(const std::string& name) {
        // Lets the scene run on before drawing, so the picture isn't taken in the first frame
        // after a tap.
        Advance(0.6);
        KeepSnapshot(DrawScreen(), "atlas-" + name);
    }

    devserver::DevServerProcess server;
};

TEST_F(AtlasE2E, AGuestsAlbumLoadsWithItsPicturesAndAStickerGainedByReadingUnlocksAtTheNextOpening) {
    atlas().AtlasDataGet();
    atlas().DownLoadAtlasIcon();
    Until([] { return atlas().AtlasDataIsReady; });
    EXPECT_EQ(atlas().AtlasCount, 22);
    // The guest starts with 9 of 22 gained. The sticker won below makes it 10, which is where the
    // page's ":10/22" comes from.
    EXPECT_EQ(atlas().GetNumber(), 9);
    EXPECT_EQ(atlas().IsGetAtlasType(), 1);
    Until(AllPictures);

    TimeTools::ReadTime() = 125;  // what the reader reports for a finished book
    TimeTools::ReadTimeIsGet() = true;
    auto finished = NetWorkMgr::Instance().SetRecordV2<SettlementData>("MB1001");
    Until([&] { return finished.IsCompleted(); });
    // Both the result and its sticker record are checked before use, because the next line reads
    // through them.
    ASSERT_TRUE(finished.Result() && (*finished.Result()).atlasRecordResult);
    // Hands the server's answer to the album logic. From here the sticker counts as new until the
    // album page has been opened.
    atlas().SetGetAtlas((*finished.Result()).atlasRecordResult);
    ASSERT_TRUE(atlas().ExistNewAtlas());
    EXPECT_EQ(atlas().GetNewAtlasResult()->atlasId, 7) << "the first sticker not gained yet";

    ClassExtent::openUI(nullptr, UILayoutConstants::AtlasUIPath, UILayoutConstants::AtlasUIName);
    Advance(1.5);
    auto* album = Panel<AtlasUI>(UILayoutConstants::AtlasUIName);
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->GetCountText->text(), ":10/22");
    EXPECT_FALSE(atlas().ExistNewAtlas()) << "seen and cleared";
    AtlasItem* gained = Cell(*album, 7);
    ASSERT_NE(gained, nullptr);
    // A gained cell has its lock hidden and its AtlasIconCai image active, and that image must
    // also have received a sprite.
    EXPECT_FALSE(gained->LockIcon->node()->activeSelf());
    EXPECT_TRUE(gained->AtlasIconCai->node()->activeSelf());
    EXPECT_NE(gained->AtlasIconCai->sprite(), nullptr);

    // A reloaded album still shows it gained: the server kept it.
    atlas().AtlasDataGet();
    Until([] { return atlas().GetNumber() == 10; });
}

TEST_F(AtlasE2E, EveryPanelOfTheAlbumInBothLanguages) {
    atlas().AtlasDataGet();
    atlas().DownLoadAtlasIcon();
    Until([] { return atlas().AtlasDataIsReady; });
    // With the pictures loaded up front, the snapshots don't depend on download timing, and the
    // pop-up further down can reveal its sticker at once.
    Until(AllPictures);
    for (const auto& [language, suffix] : {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        SCOPED_TRACE(suffix);
        // The language is switched while the album is closed, so the page is built in the new
        // language on each pass.
        LocaliZationMgr::SetLanguage(language);
        ClassExtent::openUI(nullptr, UILayoutConstants::AtlasUIPath, UILayoutConstants::AtlasUIName);
        Advance(0.5);
        auto* album = Panel<AtlasUI>(UILayoutConstants::AtlasUIName);
        ASSERT_NE(album, nullptr);
        Snapshot(std::string("common-") + suffix);
        // The toggle at index 2 brings up the special panel. The snapshot before it shows the
        // panel that the album opens with.
        ASSERT_TRUE(ui::Tap(*album->AtlasToggles.at(2)->node()));
        Snapshot(std::string("special-") + suffix);

        // Sticker 19 serves as the gained example and 20 as the one not gained, so the two detail
        // snapshots cover both states.
        ASSERT_TRUE(ui::Tap(*Cell(*album, 19)->node()));
        Advance(0.2);
        auto* detail = Panel<AtlasExplainUI>(UILayoutConstants::AtlasExplainUIName);
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(ui::Tap(*detail->PlayAudioBtn->node()));
        // The clip arrives asynchronously after the tap, so the test waits until the page holds
        // it.
        Until([&] { return detail->_audioClip != nullptr; });
        Advance(0.5);  // the voice button takes taps again
        Snapshot(std::string("detail-gained-") + suffix);
        detail->CloseUIDestroy();
        Advance(0.2);
        ASSERT_TRUE(ui::Tap(*Cell(*album, 20)->node()));
        Advance(0.2);
        // The first detail page was destroyed, so the pointer has to be fetched again for the new
        // one.
        detail = Panel<AtlasExplainUI>(UILayoutConstants::AtlasExplainUIName);
        ASSERT_NE(detail, nullptr);
        // The same Chinese phrase is expected in the English pass too, so this text doesn't follow
        // the chosen language.
        EXPECT_NE(detail->GetText->text().find("风筝飞呀飞"), std::string::npos) << detail->GetText->text();
        Snapshot(std::string("detail-ungained-") + suffix);
        detail->CloseUIDestroy();
        album->CloseBtnClick();
        Advance(0.2);

        auto record = std::make_shared<AtlasRecordResult>();
        record->atlasFlag = true;
        // A copy of the first sticker stands in for a server answer, so the pop-up can be shown
        // without finishing a book and the album's own entry isn't shared with it.
        record->atlasResult = std::make_shared<AtlasResult>(*atlas()._allAtlas.at(0));
        atlas().SetGetAtlas(record);
        ClassExtent::openUI(nullptr, UILayoutConstants::AtlasGetUIPath, UILayoutConstants::AtlasGetUIName);
        Advance(0.3);
        auto* popUp = Panel<AtlasGetUI>(UILayoutConstants::AtlasGetUIName);
        ASSERT_NE(popUp, nullptr);
        EXPECT_TRUE(popUp->ShouJiAnim->node()->activeSelf()) << "the picture was in: revealed at once";
        Snapshot(std::string("gain-") + suffix);
        popUp->BtnEventCloseBtn();
        // Clears the pending sticker, so the second language doesn't open its album with a new one
        // waiting.
        atlas().SetGetAtlasAsNull();
        Advance(0.2);
    }
}

TEST_F(AtlasE2E, TheFirstShareIsRewardedOnce) {
    atlas().AtlasDataGet();
    Until([] { return atlas().AtlasDataIsReady; });
    EXPECT_FALSE(atlas().AtlasData->rewardsFlag);
    // Sends the event for a finished share directly, with true as its result, so no real share
    // dialog is needed.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::ShareEnd, std::make_shared<CommonBoolDataEventParams>(true));
    Until([] { return atlas().AtlasData->rewardsFlag; });
    const auto before = atlas().AtlasData;
    atlas().AtlasDataGet();
    // Waits until the reload has replaced the album data. Without this the last check could read
    // the flag from the data already held.
    Until([&] { return atlas().AtlasData != before; });
    EXPECT_TRUE(atlas().AtlasData->rewardsFlag) << "the server keeps the grant";
}

}  // namespace
