/*
 * Tests the check-in page through its widgets: the strip of day cells, the badge with the next
 * reward, the claim button and the tip of a cell. A test scripts a calendar, opens the page, lets
 * frames pass for the reply, then reads nodes or taps buttons. A claim runs in stages, from the
 * post through the reward animation and a fresh calendar request to the button coming back, so its
 * test advances time step by step. Prompts are counted through the event bus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/SignTestApp.h"
#include "engagement/sign/SignManager.h"
#include "engagement/sign/ui/GiftTipsUI.h"
#include "engagement/sign/ui/RewardIcon.h"
#include "engagement/sign/ui/SignItem.h"
#include "engagement/sign/ui/SignUI.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/Node.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

constexpr const char* kList = "/api/pb/checkin/user/list";
constexpr const char* kClaim = "/api/pb/checkin/user/checkin";
constexpr const char* kTips = "/api/pb/checkin/user/tips/get";
constexpr double kClaimAnim = 0.6, kSecondAnim = 0.5;  // the shipped reward animation's parts

class SignPage : public SignApp {
protected:
    SignPage() {
        Screen::SetResolution(1920, 1080);
        // Has the bus count this event, which the test about closing the page reads.
        Watch(BrenvikEventName::OpenGuid);
    }

    SignUI* Open(const std::string& calendar) {
        // Replaces the scripted calendar instead of queueing another behind it, so the page gets
        // this one whatever an earlier round left.
        http->Replace(HttpMethod::Post, kHost + std::string(kList), Ok(calendar));
        ClassExtent::openUI(nullptr, UILayoutConstants::SignUIPath, UILayoutConstants::SignName);
        RunFrames(3);
        return Page();
    }
    static SignUI* Page() { return ClassExtent::getPanel<SignUI>(nullptr, UILayoutConstants::SignName); }
    // An unset reference counts as hidden. activeSelf is the node's own switch and says nothing
    // about its parents.
    static bool Shown(const Ref<Node>& node) { return node && node->activeSelf(); }
    // Reads the first track. An empty name stands for no skeleton or nothing playing, so a
    // comparison fails with a message instead of following a null pointer.
    static std::string Playing(SkeletonGraphic* skeleton) {
        const auto track = skeleton ? skeleton->animationState().GetCurrent(0) : nullptr;
        return track ? track->animationName : "";
    }
    // Counts the openings in the bus's list, so a panel opened twice gives 2.
    int Opened(std::string_view name) {
        int n = 0;
        for (const auto& o : bus().OpenedNames()) n += o == name;
        return n;
    }
};

TEST(SignStrip, TodayComesIntoViewUntilTheLastNineCells) {
    const struct {
        int n, t;
        double x;
    } cases[] = {{30, 2, 0}, {30, 5, -150}, {30, 10, -900}, {30, 27, -3150}, {7, 4, 0}, {7, 5, 300}};
    // A cell takes 150 units and the strip moves once today is past index 4: index 5 gives -150
    // and index 10 gives 6 * -150 = -900. The shift ends where the last nine cells are in view, so
    // with 30 days index 27 gives (30 - 9) * -150 = -3150 instead of 23 cells' worth. Seven days
    // give (7 - 9) * -150 = 300 by the same rule.
    for (const auto& c : cases) EXPECT_EQ(SignUI::ItemPosX(c.n, c.t), c.x) << c.n << " days, today " << c.t;
}

TEST_F(SignPage, DaysBeforeTodayPassAndTheStripMovesToToday) {
    SignUI* page = Open(Calendar(1, Month(30, 10)));
    ASSERT_NE(page, nullptr) << log.All();
    const auto& days = SignUI::curSignData().dailyRewardsList;
    ASSERT_EQ(days.size(), 30u);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(days[static_cast<std::size_t>(i)].isPass, i < 10) << i;
    EXPECT_EQ(page->toDayIndex, 10);
    // Six cells of 150, which leaves four cells in view ahead of today at index 10.
    EXPECT_EQ(page->ContentNode->rectTransform().localPosition().x, -900);
    EXPECT_EQ(page->itemList.size(), 30u);
    EXPECT_EQ(page->toDayItem, page->itemList[10]);
    EXPECT_EQ(page->MonthText->text(), "May");

    // A calendar without today keeps the index it had.
    http->Replace(HttpMethod::Post, kHost + std::string(kList), Ok(Calendar(1, Month(30, -1))));
    // With no day marked as today the index stays at 10, but the cell pointer becomes null rather
    // than staying on a cell of the earlier calendar.
    page->RefreshUi();
    RunFrames(3);
    EXPECT_EQ(page->toDayIndex, 10);
    EXPECT_EQ(page->toDayItem, nullptr);
}

TEST_F(SignPage, EachCellShowsItsRewardClaimAndBadges) {
    // past claimed, past missed, today (doubled, days x1), future doubled (days x3), future points
    std::vector<Day> days = {{2, 2, 0, true}, {2, 2, 0, false}, {1, 1, 1, false, true}, {1, 3, 1}, {3, 5, 0}};
    SignUI* page = Open(Calendar(1, days));
    ASSERT_NE(page, nullptr) << log.All();
    ASSERT_EQ(page->itemList.size(), 5u);
    // A claimed day is masked, a missed one shows its faded icon in place of the normal one, and
    // the bubble belongs to today. The double badge is on for the two doubled days, both still
    // open. The grey one stays off in these rows because no claimed day is doubled.
    const struct {
        bool icon, faded, dbl, dblGrey, mask, bubble;
        const char* num;
        const char* unit;
    } want[] = {{true, false, false, false, true, false, "+2", ""},
                {false, true, false, false, false, false, "+2", ""},
                {true, false, true, false, false, true, "+1", "Day"},
                {true, false, true, false, false, false, "+3", "Days"},
                {true, false, false, false, false, false, "+5", ""}};
    for (std::size_t i = 0; i < 5; ++i) {
        SignItem* cell = page->itemList[i];
        // The reward type picks which set of widgets is read: 1 the day gift, 2 the heart,
        // otherwise the score.
        const int type = days[i].type;
        const Ref<Node>& icon = type == 1 ? cell->DayGiftIcon : type == 2 ? cell->HeartIcon : cell->ScoreIcon;
        const Ref<Node>& faded = type == 1 ? cell->DayGiftApla : type == 2 ? cell->HeartApla : cell->ScoreApla;
        const Ref<Text>& num = type == 1 ? cell->DayGiftNum : type == 2 ? cell->HeartNum : cell->ScoreNum;
        EXPECT_EQ(Shown(icon), want[i].icon) << i;
        EXPECT_EQ(Shown(faded), want[i].faded) << i;
        EXPECT_EQ(Shown(cell->Double), want[i].dbl) << i;
        EXPECT_EQ(Shown(cell->DoubleGrey), want[i].dblGrey) << i;
        EXPECT_EQ(Shown(cell->Mask), want[i].mask) << i;
        EXPECT_EQ(Shown(cell->Bubble), want[i].bubble) << i;
        EXPECT_EQ(num->text(), want[i].num) << i;
        if (type == 1) EXPECT_EQ(cell->DayGiftUnit->text(), want[i].unit) << i;
        EXPECT_EQ(cell->curTrans->activeSelf(), true) << i;
        // Either of two connector images will do here. Index 4 is the last of the five cells and
        // has neither.
        EXPECT_EQ(Shown(cell->DateFishGrey) || Shown(cell->DateFishLight), i < 4) << i << ": only the last has no connector";
    }
    SignItem* today = page->itemList[2];
    // Until it is claimed, today's content hangs under the boneFollow node, with the double badge
    // inside it.
    EXPECT_EQ(today->curTrans->parent()->name(), "boneFollow");
    EXPECT_EQ(today->Double->parent(), today->curTrans);

    // The claimed state moves the content back under the button as its first child, hides the
    // bubble and swaps the double badge for the grey one as the mask comes on.
    today->SetGotUiState();
    EXPECT_EQ(today->curTrans->parent(), today->RewardBtn->node());
    EXPECT_EQ(today->curTrans->GetSiblingIndex(), 0);
    EXPECT_FALSE(Shown(today->Bubble));
    EXPECT_FALSE(Shown(today->Double));
    EXPECT_TRUE(Shown(today->DoubleGrey));
    EXPECT_TRUE(Shown(today->Mask));
    EXPECT_EQ(Playing(today->MaskAnim.get()), "animation1");
}

TEST_F(SignPage, TheBadgeShowsTheNextClaimAndStatusFourSaysComeBack) {
    const struct {
        int status, type, count;
        bool heart, score, dayGift, badge;
        const char* anim;
        LanguageTypeVorn language;
    } cases[] = {{1, 2, 4, true, false, false, true, "collect_2_en", LanguageTypeVorn::English},
                 {3, 3, 10, false, true, false, true, "collect_2_cn", LanguageTypeVorn::ChineseSimplified},
                 {2, 1, 3, false, false, true, true, "read_2_en", LanguageTypeVorn::English},
                 {4, 2, 2, true, false, false, false, "comeback_en", LanguageTypeVorn::English},
                 {4, 2, 2, true, false, false, false, "comeback_cn", LanguageTypeVorn::ChineseSimplified}};
    // The status picks the button's animation and the language its ending: 1 and 3 give collect_2,
    // 2 gives read_2 and 4 gives comeback, followed by _en or _cn. The reward type 1, 2 or 3
    // switches on DayGift, Heart or Score.
    for (const auto& c : cases) {
        // Set ahead of Open, so the page picks its animation in this language.
        LocaliZationMgr::SetLanguage(c.language);
        SignUI* page = Open(Calendar(c.status, Month(7, 3), c.type, c.count));
        ASSERT_NE(page, nullptr);
        RewardIcon* badge = page->RewardIcon.get();
        EXPECT_EQ(Shown(badge->Heart), c.heart) << c.anim;
        EXPECT_EQ(Shown(badge->Score), c.score) << c.anim;
        EXPECT_EQ(Shown(badge->DayGift), c.dayGift) << c.anim;
        // With status 4 the badge as a whole is off, although the heart inside it is still
        // switched on.
        EXPECT_EQ(badge->node()->activeSelf(), c.badge) << c.anim;
        EXPECT_EQ(Playing(page->SignBtnAnim.get()), c.anim);
        EXPECT_EQ(badge->node()->parent()->name(), "boneFollow");
        ClassExtent::closeUI(nullptr, UILayoutConstants::SignName, false);
        RunFrames(1);
    }
}

TEST_F(SignPage, AGuestIsAskedToSignUpForPointsAndClaimsHearts) {
    SignInAccount(false);
    // Today's reward is of type 3, for which a guest gets the sign-up prompt and no claim is
    // posted.
    SignUI* page = Open(Calendar(1, Month(7, 3, 3)));
    ui::Tap(*page->SignBtn->node());
    RunFrames(2);
    EXPECT_EQ(Opened(UILayoutConstants::SignUpTipName), 1);
    EXPECT_TRUE(Bodies(kClaim).empty());
    ClassExtent::closeUI(nullptr, UILayoutConstants::SignUpTipName, false);

    // With type 2 the same tap goes through for a guest, and the claim is posted once.
    page = Open(Calendar(1, Month(7, 3, 2)));
    AnswerPost(kClaim, Ok(R"({"needLoginFlag":false,"rewardsLimitFlag":false})"));
    ui::Tap(*page->SignBtn->node());
    RunFrames(2);
    EXPECT_EQ(Bodies(kClaim).size(), 1u);
}

TEST_F(SignPage, ClaimAnswersThatOpenAPromptRebuildTheDailyPage) {
    // needLoginFlag leads to the sign-up prompt. rewardsLimitFlag leads to the limit prompt for an
    // account, but to the sign-up prompt for a guest.
    const struct {
        const char* answer;
        bool account;
        std::string_view opened;  // empty: none
    } cases[] = {{R"({})", true, ""},
                 {R"({"needLoginFlag":true})", true, UILayoutConstants::SignUpTipName},
                 {R"({"rewardsLimitFlag":true})", true, UILayoutConstants::AccountUserAwardLimitName},
                 {R"({"rewardsLimitFlag":true})", false, UILayoutConstants::SignUpTipName}};
    for (const auto& c : cases) {
        SignInAccount(c.account);
        SignUI* page = Open(Calendar(1, Month(7, 3, 2)));
        ASSERT_NE(page, nullptr);
        // Drops earlier openings, so the count below covers just this answer.
        bus().opened.clear();
        EXPECT_FALSE(page->IfNeedOpenPop("")) << "an empty answer passes";
        EXPECT_EQ(page->IfNeedOpenPop(c.answer), !c.opened.empty()) << c.answer;
        if (!c.opened.empty()) EXPECT_EQ(Opened(c.opened), 1) << c.answer;

        // The daily claim then asks for the calendar again.
        const auto asked = Bodies(kList).size();
        // An answer that raises a prompt has the calendar requested within two frames. The plain
        // answer asks for nothing in that time, as its reward animation comes first.
        page->GetSignReward(c.answer);
        RunFrames(2);
        EXPECT_EQ(Bodies(kList).size(), asked + (c.opened.empty() ? 0 : 1)) << c.answer;
        ClassExtent::closeUI(nullptr, UILayoutConstants::SignName, false);
        RunFrames(1);
        // Three seconds outlast the 0.6 and 0.5 second parts of the animation, so nothing timed by
        // this row reaches into the next.
        Advance(3);
    }
}

TEST_F(SignPage, ADailyClaimAnimatesThenRebuildsCellsOnlyForADaysReward) {
    const struct {
        // Types 1 and 3 fetch the user's data after a claim and type 2 does not. Of the three,
        // type 1 alone has the cells built again.
        int type;
        bool userData, rebuilt;
    } cases[] = {{1, true, true}, {2, false, false}, {3, true, false}};
    for (const auto& c : cases) {
        SignInAccount(true);
        // Requests of earlier rows would otherwise be counted as user data fetched by this one.
        http->Clear();
        AnswerPost(kClaim, Ok(R"({"needLoginFlag":false,"rewardsLimitFlag":false})"));
        Answer(std::string("/api/pb/user/info/") + kUserId, Ok("{}"));
        SignUI* page = Open(Calendar(1, Month(7, 3, c.type), c.type, 1));
        ASSERT_NE(page, nullptr);
        // The next calendar: claimed today, status 2, a day before it now missed (a rebuild shows it).
        std::vector<Day> after = Month(7, 3, c.type);
        // Index 3 is now claimed, and index 1 turns from claimed to missed. The faded icon for
        // that missed day can appear only if the cells are built anew, which makes it the probe
        // for a rebuild.
        after[3].claimed = true;
        after[1].claimed = false;
        // Swapped in before the tap, so the request made after the animation's first part finds
        // it.
        http->Replace(HttpMethod::Post, kHost + std::string(kList), Ok(Calendar(2, after, c.type, 1)));

        ui::Tap(*page->SignBtn->node());
        RunFrames(2);
        // Once the claim is answered the button is locked and today's cell masked, before the new
        // calendar has been requested.
        EXPECT_FALSE(page->SignBtn->interactable()) << c.type;
        EXPECT_TRUE(Shown(page->itemList[3]->Mask)) << c.type;
        int userInfo = 0;
        for (const auto& r : http->requests()) userInfo += r.url.find("/user/info/") != std::string::npos;
        EXPECT_EQ(userInfo > 0, c.userData) << c.type;
        const auto asked = Bodies(kList).size();
        // 0.7 seconds gets past the 0.6 second first part, after which the calendar is asked for
        // once.
        Advance(kClaimAnim + 0.1);
        EXPECT_EQ(Bodies(kList).size(), asked + 1) << c.type;
        EXPECT_EQ(Shown(page->itemList[1]->HeartApla) || Shown(page->itemList[1]->ScoreApla) ||
                      Shown(page->itemList[1]->DayGiftApla),
                  c.rebuilt)
            << c.type;
        // The new calendar is taken in for all three types, including those whose cells are not
        // rebuilt.
        EXPECT_EQ(SignUI::curSignData().checkinStatus, 2);
        // Another 0.7 seconds gets past the 0.5 second part. The button then works again and shows
        // the animation for status 2.
        Advance(kSecondAnim + 0.2);
        EXPECT_TRUE(page->SignBtn->interactable()) << c.type;
        EXPECT_EQ(Playing(page->RewardAnim.get()), "animation1");
        EXPECT_EQ(Playing(page->SignBtnAnim.get()), "read_2_en");
        ClassExtent::closeUI(nullptr, UILayoutConstants::SignName, false);
        RunFrames(1);
    }
}

TEST_F(SignPage, GoAndReadAndComeBackCloseThePageWithoutTheGuides) {
    // With status 2 or 4 a tap on the main button posts no OpenGuid event and just closes the
    // page. Closing by the close button, further down, does send it, once.
    for (int status : {2, 4}) {
        SignUI* page = Open(Calendar(status, Month(7, 3)));
        ui::Tap(*page->SignBtn->node());
        RunFrames(2);
        EXPECT_EQ(Page(), nullptr) << status;
    }
    EXPECT_EQ(bus().Count(BrenvikEventName::OpenGuid), 0);
    SignUI* page = Open(Calendar(1, Month(7, 3)));
    EXPECT_TRUE(ui::Tap(*page->node()->Find("Card/CloseButton")));
    RunFrames(2);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(bus().Count(BrenvikEventName::OpenGuid), 1);
}

TEST_F(SignPage, TheTipPointsAtItsCellFromTheSideThatFits) {
    Screen::SetResolution(1920, 1080);
    SignUI* page = Open(Calendar(1, Month(7, 3)));
    AnswerPost(kTips, Ok(R"({"rewardName":"2 hearts","rewardRemark":"For the album"})"));
    // The tap asks for the tip by the cell's own rewardsId, which is 4294967296 for index 0.
    ui::Tap(*page->itemList[0]->RewardBtn->node());
    RunFrames(3);
    auto* tip = ClassExtent::getPanel<GiftTipsUI>(nullptr, UILayoutConstants::GiftTipsUIName);
    ASSERT_NE(tip, nullptr) << log.All();
    EXPECT_EQ(tip->Name->text(), "2 hearts");
    EXPECT_EQ(Bodies(kTips), std::vector<std::string>{R"({"rewardsId":4294967296})"});

    // The pivot decides to which side of the point the tip extends. At x 100 a pivot of 0.15 puts
    // most of it to the right, at 1820 a pivot of 0.85 puts most of it to the left, and in the
    // middle it is centred. The background shape changes along with it.
    const struct {
        double x;
        double pivot;
        const Ref<Image>& shape;
    } cases[] = {{100, 0.15, tip->BGLeft}, {1920 - 100, 0.85, tip->BGRight}, {960, 0.5, tip->BGMiddle}};
    for (const auto& c : cases) {
        GiftData gift;
        gift.screenPos = {c.x, 400, 0};
        // InitUI is called again on the tip that is already open, so a row has to replace the
        // pivot and sprite set by the one before.
        tip->InitUI(MakeBox(gift));
        EXPECT_EQ(tip->bgTrans->pivot().x, c.pivot) << c.x;
        EXPECT_EQ(tip->BG->sprite(), c.shape->sprite()) << c.x;
        Vector2 local;
        // Converts the screen point into the space of the tip's parent, where the tip is expected
        // 50 units above it.
        Camera::ScreenPointToLocalPointInRectangle(*tip->bgParentRect.get(), {c.x, 400}, UIManager::Instance()->mainCamera, local);
        EXPECT_NEAR(tip->bgTrans->localPosition().y, local.y + 50, 1e-6) << c.x;
    }
}

}  // namespace
}  // namespace folimo::test
