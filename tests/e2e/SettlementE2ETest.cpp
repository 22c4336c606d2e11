/*
 * Plays the end of a book for a guest, once per language, and follows the rewards in the order
 * they appear. SetUp logs the guest in against the local server and opens the main screen; Finish
 * then reports a book as read and waits until the server's answer is on the settlement page. From
 * there the test waits for one step after the other with RunUntil, since each pop-up has to go
 * before the next comes. The event bus record tells it which panels were opened and which events
 * were sent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DevServerProcess.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/rewards/HeartAwardPanel.h"
#include "engagement/settlement/SettlementPanel.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/records/PictureBooks.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "support/HomeStandInAssets.h"
#include "support/HostBridgeDouble.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A guest finishes books against the local server and meets the end-of-book page's rewards.
class SettlementE2E : public LoginScene, public testing::WithParamInterface<LanguageTypeVorn> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        Screen::SetResolution(1920, 1080);
        // The address has to be set before LoginCollect, which sends the login there, and the
        // language before the main screen opens.
        rt().mutableSettings().Set("url_host", server.Url(""));
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(GetParam());
        GuideManager::Instance().SetLangType(English() ? GuideConstant::LangType::English : GuideConstant::LangType::Chinese);
        BrenvikBook::Instance()->SetSdkLogicImplement(&host);
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
        RunUntil([] { return !UserMgr::Instance().UserEntity.Token.empty(); }, "the guest login");
        ClassExtent::openUI(nullptr, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
        // Has to be watched before the first book ends, as the test later counts this event to
        // learn that the hearts have gone.
        Watch(BrenvikEventName::CloseHeartAwardName);
    }
    // The book instance outlives the test, while host is a member of it, so the pointer is taken
    // back before host is destroyed.
    void TearDown() override { BrenvikBook::Instance()->SetSdkLogicImplement(nullptr); }

    static bool English() { return GetParam() == LanguageTypeVorn::English; }
    void RunUntil(const std::function<bool()>& done, const char* what, double seconds = 10) {
        // On a time-out the message names the awaited step and adds the log. The failed ASSERT
        // leaves this helper only; the calling test runs on.
        ASSERT_TRUE(RunFramesUntil(done, seconds)) << what << " not within " << seconds << " s\n" << log.All();
    }
    void Snapshot(const std::string& step) {
        KeepSnapshot(DrawScreen(), "settlement-" + step + (English() ? "-en" : "-zh"));
    }
    static SettlementPanel* Page() { return ClassExtent::getPanel<SettlementPanel>(nullptr, UILayoutConstants::SettlementName); }
    static HeartAwardPanel* Hearts() { return ClassExtent::getPanel<HeartAwardPanel>(nullptr, UILayoutConstants::HeartAwardName); }
    // Reads the record of openings, not the panels open now, so the answer stays true after the
    // panel has closed until the record is cleared.
    bool AskedFor(std::string_view panel) const {
        for (const auto& open : const_cast<SettlementE2E*>(this)->bus().opened)
            if (open->uiName == panel) return true;
        return false;
    }
    // The reading of a Mirel book ends at its last page.
    void Finish(const std::string& code) {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = code;
        book->bookName = "Moon boat";
        book->coverUrl = server.Url("/static/covers/FB2001.png");
        RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, book);
        // No page was really read, so the reading time and its flag are set by hand before the
        // report is sent.
        TimeTools::ReadTime() = 90;
        TimeTools::ReadTimeIsGet() = true;
        BrenvikBook::Instance()->ReadOver(code, true).Forget();
        // ReadOver is not awaited, so frames run here until it is through. The page can be open
        // before its data has come, hence both conditions.
        RunUntil([] { return Page() && Page()->settlementData; }, "the report's answer on the page");
    }
    // The sticker pop-up is the album's: its close goes on with the chain.
    void StickerShownAndClosed() {
        RunUntil([this] { return AskedFor(UILayoutConstants::AtlasGetUIName); }, "the sticker pop-up");
        ClassExtent::closeUI(nullptr, UILayoutConstants::AtlasGetUIName, false);
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseAtlasGetUI);
    }

    devserver::DevServerProcess server;
    HostBridgeDouble host;
};

TEST_P(SettlementE2E, AGuestsFirstBookEarnsHeartsAndTheSecondOfTheDayOffersTheSignUp) {
    Finish("MB1001");
    Snapshot("1-page");
    RunUntil([] { return Hearts() != nullptr; }, "the hearts");
    // The raw text is compared, sprite tag included, and it is the same for both languages.
    EXPECT_EQ(Hearts()->tmp->text(), R"(2 tokens ( <sprite="EmojiOne" name="taoxin"> x 2 ))");
    Advance(0.5);
    Snapshot("2-hearts");
    // Nothing is tapped here: the hearts leave by themselves, and their close event is the sign
    // that the sticker may follow.
    RunUntil([this] { return bus().Count(BrenvikEventName::CloseHeartAwardName) == 1; }, "the hearts' leave");
    StickerShownAndClosed();
    RunUntil([] { return Page()->guidTip->activeSelf(); }, "the greeting");
    Snapshot("3-greeting");
    // The page has one text node for each language; the one of this run has to be active and
    // filled.
    Text* said = English() ? Page()->guidText_english.get() : Page()->guidText_chinese.get();
    EXPECT_TRUE(said->node()->activeSelf());
    EXPECT_FALSE(said->text().empty());

    ASSERT_TRUE(ui::Tap(*Page()->returnBut->node()));
    RunFrames(2);
    // The record still holds the sticker pop-up of the first book. Without this the next wait for
    // it would end at once.
    bus().opened.clear();
    Finish("MB1002");
    StickerShownAndClosed();
    // For the second book the same panel comes after the sticker, not before it, and its active
    // button container marks it as the offer.
    RunUntil([] { return Hearts() != nullptr; }, "the sign-up offer");
    EXPECT_TRUE(Hearts()->btnContainer->activeSelf());
    Advance(1);
    Snapshot("4-sign-up-offer");
    // Closing the offer without signing up still has to lead on to the greeting.
    ASSERT_TRUE(ui::Tap(*Hearts()->closeBtn->node()));
    RunUntil([] { return Page()->guidParent->activeSelf(); }, "the greeting");
}

// The last argument names the runs, so a test ends in /English or /Chinese where it would
// otherwise end in /0 or /1.
INSTANTIATE_TEST_SUITE_P(BothLanguages, SettlementE2E, testing::Values(LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified),
                         [](const auto& info) { return info.param == LanguageTypeVorn::English ? "English" : "Chinese"; });

}  // namespace
