/*
 * Steps the heart award panel through its award kinds on a test clock and checks what it shows,
 * when it closes and which event it raises to carry the chain on. Open packs the kind and the
 * heart count into the panel's data; a test then advances through the appear, the one-second loop
 * and the disappear, and reads the result from the panel's nodes, the recorded bus or the home
 * header. A closed panel must be looked up again through Panel(), since the pointer from Open no
 * longer stands for an open one. The limit tip, the sign-up and phone notices, the flight angle,
 * the fonts and a snapshot in two languages are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engagement/rewards/AccountUserAwardLimitTipPanel.h"
#include "engagement/rewards/AfterSignUpLogic.h"
#include "engagement/rewards/GetEquitySuccNewUI.h"
#include "engagement/rewards/GetRewardSuccessUI.h"
#include "engagement/rewards/HeartAwardPanel.h"
#include "framework/core/ConstConfigMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/LoginTestApp.h"
#include "net/session/UserMgr.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "platform/RenderTestScene.h"
#include "platform/ui/Screen.h"
#include "support/HomeStandInAssets.h"

namespace folimo::test {
namespace {

using AwardType = HeartAwardData::AwardType;
// With the one-second loop between them they make 0.8 + 1 + 0.6 = 2.4 s from opening to the end of
// the disappear, which the waits below are built on.
constexpr double kAppear = 0.8, kDisappear = 0.6;  // the shipped heart's animations

class HeartAward : public LoginApp {
protected:
    HeartAward() {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        // Raised is used for these three in most tests; one that counts another event, such as
        // OpenSign, has to watch it itself.
        for (auto name : {BrenvikEventName::CloseHeartAwardName, BrenvikEventName::OpenGuid, BrenvikEventName::CloseAndShowTip})
            Watch(name);
    }

    // No frame is run here, so the caller's first Advance is measured from the start of the appear
    // animation.
    static HeartAwardPanel* Open(AwardType type, int hearts = 1) {
        auto data = std::make_shared<HeartAwardData>();
        data->type = type;
        data->heartCount = hearts;
        ClassExtent::openUI(nullptr, UILayoutConstants::HeartAwardPath, UILayoutConstants::HeartAwardName, data);
        return Panel();
    }
    static HeartAwardPanel* Panel() { return ClassExtent::getPanel<HeartAwardPanel>(nullptr, UILayoutConstants::HeartAwardName); }
    // Gives the animation on track 0, or an empty string when nothing plays there.
    static std::string Playing(HeartAwardPanel* panel) {
        auto* skeleton = panel->heartAnim->GetComponent<SkeletonGraphic>();
        const auto track = skeleton->animationState().GetCurrent(0);
        return track ? track->animationName : "";
    }
    void OpenHome() {
        ClassExtent::openUI(nullptr, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
        RunFrames(1);
    }
    int Raised(std::string_view event) { return bus().Count(event); }
};

// The checks fall just past each change: 0.85 s is in the loop, 1.85 s is in the disappear and
// 2.55 s is after the close. The event belongs to the close, so it must still be at 0 while the
// hearts are leaving.
TEST_F(HeartAward, ReadingHeartsLoopASecondThenLeaveAndHandTheChainOnOnce) {
    HeartAwardPanel* panel = Open(AwardType::UserSettAward, 2);
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_EQ(Playing(panel), "animation1");
    EXPECT_EQ(panel->GetTitle->text(), LocaliZationMgr::GetStrOnly("COMPLETED_PAGE_TOKEN"));
    Advance(kAppear + 0.05);
    EXPECT_EQ(Playing(panel), "animation2");
    EXPECT_TRUE(panel->infoObj->activeSelf());
    Advance(1.0);
    EXPECT_FALSE(panel->infoObj->activeSelf());
    EXPECT_EQ(Playing(panel), "animation3");
    EXPECT_EQ(Raised(BrenvikEventName::CloseHeartAwardName), 0);
    Advance(kDisappear + 0.1);
    EXPECT_EQ(Raised(BrenvikEventName::CloseHeartAwardName), 1);
    EXPECT_EQ(Panel(), nullptr);
    // Two idle seconds more show that nothing left over raises the event again.
    Advance(2);
    EXPECT_EQ(Raised(BrenvikEventName::CloseHeartAwardName), 1);
}

// The panel is closed at 1.3 s, in the middle of the loop that would end at 1.8 s. The 3 s after
// it cover the rest of the timeline, so a wait that outlived its panel would show up as an event.
TEST_F(HeartAward, ClosedBeforeItsSecondItNeverCallsBack) {
    Open(AwardType::UserSettAward);
    Advance(kAppear + 0.5);
    ClassExtent::closeUI(nullptr, UILayoutConstants::HeartAwardName, false);
    Advance(3);
    EXPECT_EQ(Raised(BrenvikEventName::CloseHeartAwardName), 0);
}

// The count is held between 0 and 50, so 80 reads as 50 and -4 as 0. The plural starts above one,
// which is why the line for 0 says "token".
TEST_F(HeartAward, TheAwardLineCountsTheHeartsUpToFifty) {
    const struct {
        int hearts;
        const char* line;
    } cases[] = {{1, R"(1 token ( <sprite="EmojiOne" name="taoxin"> x 1 ))"},
                 {3, R"(3 tokens ( <sprite="EmojiOne" name="taoxin"> x 3 ))"},
                 {80, R"(50 tokens ( <sprite="EmojiOne" name="taoxin"> x 50 ))"},
                 {-4, R"(0 token ( <sprite="EmojiOne" name="taoxin"> x 0 ))"}};
    for (const auto& c : cases) {
        HeartAwardPanel* panel = Open(AwardType::UserSettAward, c.hearts);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->tmp->text(), c.line) << c.hearts;
        // Each case closes its panel before the next one opens, so a line left from the case
        // before cannot pass for the new one.
        ClassExtent::closeUI(nullptr, UILayoutConstants::HeartAwardName, false);
        RunFrames(1);
    }
}

// The number on the offer does not come from the heart count: Open passes 1 here, yet the panel
// shows 3, and later the configured 5.
TEST_F(HeartAward, TheGuestOfferShowsTheSignUpHeartsAndWaitsForATap) {
    HeartAwardPanel* panel = Open(AwardType::NoAccouerSettLimitAward);
    EXPECT_EQ(panel->n3->text(), "3");  // no configuration yet
    EXPECT_TRUE(panel->btnContainer->activeSelf());
    ClassExtent::closeUI(nullptr, UILayoutConstants::HeartAwardName, false);
    RunFrames(1);

    RewardConfigData config;
    config.rewardsRegistCount = 5;
    // Set before the panel is opened again, because the new panel has to pick the number up.
    ConstConfigMgr::instance().RewardConfigData = config;
    panel = Open(AwardType::NoAccouerSettLimitAward);
    EXPECT_EQ(panel->n3->text(), "5");
    // Ten seconds are far beyond the 2.4 s after which a reading award is gone, so only the tap
    // below can close this one.
    Advance(10);
    ASSERT_EQ(Panel(), panel) << "it never closes by itself";
    EXPECT_EQ(Playing(panel), "animation2");

    ASSERT_TRUE(ui::Tap(*panel->closeBtn->node()));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Raised(BrenvikEventName::CloseHeartAwardName), 1);
}

// Signing up leaves the chain instead of carrying it on, so the close event that closeBtn raises
// must stay at 0 here.
TEST_F(HeartAward, TheGuestsSignUpOpensTheSignUpPageAndRaisesNothing) {
    HeartAwardPanel* panel = Open(AwardType::NoAccouerSettLimitAward);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*panel->signUpBtn->node()));
    EXPECT_EQ(bus().OpenedNames().back(), UILayoutConstants::CreatAccountNewName);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(Raised(BrenvikEventName::CloseHeartAwardName), 0);
}

TEST_F(HeartAward, SignUpHeartsFlyIntoTheHomeHeaderOneEvery200Ms) {
    OpenHome();
    // The balance already holds the three new hearts, so the header has to start at 10 - 3 = 7 and
    // count up to 10.
    UserMgr::Instance().Ticket = 10;
    HeartAwardPanel* panel = Open(AwardType::SingupSuccess, 3);
    Node* parent = panel->heartTwObj->parent();
    // The flying hearts are added under this same parent, so the number of children before the
    // flight is the base for the counts below.
    const int before = static_cast<int>(parent->childCount());
    // This is 2.45 s, just after the disappear: the first heart is out, and each 0.2 s adds one
    // more.
    Advance(kAppear + 1 + kDisappear + 0.05);
    EXPECT_FALSE(panel->heartAnim->activeSelf());
    EXPECT_EQ(MainUI::Instance()->Tickets(), 7) << "the balance before the award";
    EXPECT_EQ(static_cast<int>(parent->childCount()), before + 1);
    Advance(0.2);
    EXPECT_EQ(static_cast<int>(parent->childCount()), before + 2);
    Advance(0.2);
    EXPECT_EQ(static_cast<int>(parent->childCount()), before + 3);
    EXPECT_EQ(Raised(BrenvikEventName::OpenGuid), 0);
    std::vector<int> counted;
    // The 80 frames are an upper bound, so a flight that never finishes fails the checks below
    // instead of hanging the test.
    for (int i = 0; i < 80 && Raised(BrenvikEventName::OpenGuid) == 0; ++i) {
        RunFrames(1);
        // Only a changed number is noted, so the list shows the steps of the header and not one
        // entry per frame. The home screen is looked up anew in each frame and may be null.
        if (MainUI* home = MainUI::Instance(); home && (counted.empty() || counted.back() != home->Tickets()))
            counted.push_back(home->Tickets());
    }
    EXPECT_EQ(counted, (std::vector<int>{7, 8, 9, 10}));
    EXPECT_EQ(Raised(BrenvikEventName::OpenGuid), 1);
    EXPECT_EQ(Panel(), nullptr);
}

// Neither 0 nor -4 hearts may leave the panel waiting for a flight. Each round still raises
// OpenGuid, which makes 2 in the end.
TEST_F(HeartAward, SignUpHeartsWithNothingToFlyCloseRightAfterTheDisappear) {
    for (int hearts : {0, -4}) {
        OpenHome();
        Open(AwardType::SingupSuccess, hearts);
        Advance(kAppear + 1 + kDisappear + 0.1);
        EXPECT_EQ(Panel(), nullptr) << hearts;
    }
    EXPECT_EQ(Raised(BrenvikEventName::OpenGuid), 2);
}

// The flight needs a home header that is not covered by the check-in. Without it the panel closes
// after the disappear and raises PostLoginOver in place of OpenGuid, once for each of the two
// cases.
TEST_F(HeartAward, SignUpHeartsOverTheCheckInOrWithoutHomeSayTheLoginIsOverInstead) {
    Open(AwardType::SingupSuccess, 3);  // no home screen
    Advance(kAppear + 1 + kDisappear + 0.1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 1);

    OpenHome();
    // Another panel's path is opened under the check-in's name, as the name is what makes it count
    // as the check-in.
    ClassExtent::openUI(nullptr, UILayoutConstants::LiuziSuccessPath, UILayoutConstants::SignName);  // any panel stands in
    Open(AwardType::SingupSuccess, 3);
    Advance(kAppear + 1 + kDisappear + 0.1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 2);
    EXPECT_EQ(Raised(BrenvikEventName::OpenGuid), 0);
}

TEST_F(HeartAward, AFlightThatEndsWithItsPanelEndsTheWaitToo) {
    OpenHome();
    Open(AwardType::SingupSuccess, 3);
    // At 2.7 s the flight has begun but the third heart is not yet due, so the panel is closed
    // with hearts still in the air.
    Advance(kAppear + 1 + kDisappear + 0.3);
    ClassExtent::closeUI(nullptr, UILayoutConstants::HeartAwardName, false);
    Advance(3);
    EXPECT_EQ(Raised(BrenvikEventName::OpenGuid), 0);
    EXPECT_EQ(Panel(), nullptr);
}

// The two directions are 0 and 90 degrees, and the same tilt of 221 is added to both: 0 + 221 =
// 221 and 90 + 221 = 311.
TEST(AfterSignUpLogic, TheHeartPointsAlongItsFlightPlusItsOwnTilt) {
    EXPECT_FLOAT_EQ(AfterSignUpLogic::FlightAngle({100, 0}, {0, 0}), 221);
    EXPECT_FLOAT_EQ(AfterSignUpLogic::FlightAngle({0, 100}, {0, 0}), 311);
}

TEST_F(HeartAward, TheLimitTipsCloseGoesOnWithTheChain) {
    ClassExtent::openUI(nullptr, UILayoutConstants::AccountUserAwardLimitPath, UILayoutConstants::AccountUserAwardLimitName);
    auto* tip = ClassExtent::getPanel<AccountUserAwardLimitTipPanel>(nullptr, UILayoutConstants::AccountUserAwardLimitName);
    ASSERT_NE(tip, nullptr) << log.All();
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*tip->closeBtn->node()));
    EXPECT_EQ(Raised(BrenvikEventName::CloseAndShowTip), 1);
    EXPECT_FALSE(UIManager::Instance()->CheckOpen(UILayoutConstants::AccountUserAwardLimitName));
}

TEST_F(HeartAward, TheSignUpAndPhoneNoticesCloseAndHandTheHomePromptsOn) {
    const struct {
        std::string_view path, name, button;
    } cases[] = {{UILayoutConstants::GetEquitySuccnewPath, UILayoutConstants::GetEquitySuccNewName, "Dialog/Button"},
                 {UILayoutConstants::LiuziSuccessPath, UILayoutConstants::LiuziSuccessName, "Dialog/Button"}};
    // A returning user's home screen: each notice's close runs its advert step 2 s later, which
    // without adverts goes on to the check-in step.
    LocalDataMgr::Instance().SetFirstOpenApp("false");
    // Watched before the home screen and the notices open, so that both check-in steps are
    // counted.
    Watch(BrenvikEventName::OpenSign);
    OpenHome();
    for (const auto& c : cases) {
        ClassExtent::openUI(nullptr, c.path, c.name);
        RunFrames(1);
        UIBase* notice = UIManager::Instance()->FindUIByUiStack(c.name);
        ASSERT_NE(notice, nullptr) << c.name << log.All();
        ASSERT_TRUE(ui::Tap(*notice->node()->Find(c.button))) << c.name;
        EXPECT_FALSE(UIManager::Instance()->CheckOpen(c.name)) << c.name;
    }
    // Counted from the second close, 2.1 s outlast the 2 s delay of both notices, so one OpenSign
    // is due from each.
    Advance(2.1);
    EXPECT_EQ(Raised(BrenvikEventName::OpenSign), 2);
}

TEST_F(HeartAward, TheRewardFontsShipUnderTheirPaths) {
    EXPECT_NE(Resources::LoadFont("Fonts & Materials/Mostardesign - Sofia Pro Soft Bold SDF"), nullptr);
    EXPECT_NE(Resources::LoadFont("Fonts & Materials/FZY4J SDF"), nullptr);
}

}  // namespace
}  // namespace folimo::test

namespace folimo::test {
namespace {

TEST_F(HeartAward, TheGuestOfferDrawsInBothLanguages) {
    Screen::SetResolution(1920, 1080);
    for (auto [language, name] : {std::pair{LanguageTypeVorn::English, "heart-award-en"}, std::pair{LanguageTypeVorn::ChineseSimplified, "heart-award-zh"}}) {
        // The language is set before the panel opens, so its texts are filled in that language.
        LocaliZationMgr::SetLanguage(language);
        HeartAwardPanel* panel = Open(AwardType::NoAccouerSettLimitAward, 2);
        // One second after opening the appear is over and the loop has run for 0.2 s, so the
        // picture shows the full offer.
        Advance(kAppear + 0.2);
        EXPECT_NE(panel->GetTitle->font(), nullptr);
        KeepSnapshot(DrawScreen(), name);
        ClassExtent::closeUI(nullptr, UILayoutConstants::HeartAwardName, false);
        RunFrames(1);
    }
}

}  // namespace
}  // namespace folimo::test
