/*
 * Tests the daily check-in through its page and through direct calls to the server. The app's
 * clock and the server's day are both set to 15 May 2026, so the expected rewards and positions
 * are fixed. Page tests log in, open the calendar and claim by tapping, and ServerStatus then asks
 * the server whether the claim was kept. The last test leaves the page out and checks the
 * calendar's answers, with Call returning the HTTP status and the parsed body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "DevServerProcess.h"
#include "GuideLanguageQuestion.h"
#include "engagement/sign/SginLogic.h"
#include "engagement/sign/SignManager.h"
#include "engagement/sign/ui/RewardIcon.h"
#include "engagement/sign/ui/SignItem.h"
#include "engagement/sign/ui/SignRecords.h"
#include "engagement/sign/ui/SignUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/main/MainUI.h"
#include "net/startup/RequestUtil.h"
#include "net/LoginTestApp.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/json/Json.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTest.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The daily check-in against the local server's calendar, on a day the test sets.
class CheckinE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        Screen::SetResolution(1920, 1080);
        rt().mutableSettings().Set("url_host", server.Url(""));
        LocaliZationMgr::Init();
        // English is fixed because the tests compare button animation names that end in _en.
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        // The app's day and the server's.
        wallClock().Set(std::chrono::sys_days(std::chrono::year(2026) / 5 / 15) + std::chrono::hours(9));
        // If the server kept another day, its calendar and the app's idea of today would disagree.
        ASSERT_EQ(Control("/test/today", R"({"date":"2026-05-15"})"), 200);
    }

    // The text names the awaited step, so a timeout tells which one never came.
    void RunUntil(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(RunFramesUntil(done)) << what << " not within 10 s\n" << log.All();
    }
    int Control(const std::string& path, const std::string& body, const std::string& token = "") {
        HttpRequest request = HttpRequest::Post(server.Url(path), body);
        // Test routes are called without a token. Calls made for a user pass one, so that the
        // server books them to that user.
        if (!token.empty()) request.headers.Set("Authorization", token);
        auto op = rt().Service<HttpClient>().Send(std::move(request));
        RunFramesUntil([&op] { return op->isDone(); });
        return static_cast<int>(op->responseCode());
    }
    // A call's status and the envelope of its answer.
    std::pair<int, json::Json> Call(const std::string& path, const std::string& body, const std::string& token) {
        HttpRequest request = HttpRequest::Post(server.Url(path), body);
        request.headers.Set("Authorization", token);
        auto op = rt().Service<HttpClient>().Send(std::move(request));
        RunFramesUntil([&op] { return op->isDone(); });
        // A body that isn't JSON becomes an empty value, so the caller's comparison fails instead
        // of the parsing.
        return {static_cast<int>(op->responseCode()), json::ParseJson(op->text()).value_or(json::Json())};
    }
    // The server's status for the signed-in user, through the status request.
    int ServerStatus() {
        // Zero marks that no answer has come yet. If none arrives, 0 is returned, which matches
        // none of the statuses 1 to 4 that the tests expect.
        SignManager::Instance().checkinStatus = 0;
        LogicMgr::Instance().GetLogicObjectByType<SginLogic>()->PostFirstPageSignState(nullptr);
        RunFramesUntil([] { return SignManager::Instance().checkinStatus != 0; });
        return SignManager::Instance().checkinStatus;
    }
    static SignUI* Page() { return ClassExtent::getPanel<SignUI>(nullptr, UILayoutConstants::SignName); }
    static std::string ButtonAnimation(SignUI* page) {
        const auto track = page->SignBtnAnim->animationState().GetCurrent(0);
        // An empty string means that nothing plays on track 0, so the callers can compare names
        // without a null check.
        return track ? track->animationName : "";
    }
    SignUI* OpenPage() {
        ClassExtent::openUI(nullptr, UILayoutConstants::SignUIPath, UILayoutConstants::SignName);
        // The page exists before its calendar data does, and today's item is set only when that
        // has arrived. A page that never opened comes back as null.
        RunFramesUntil([] { return Page() && Page()->toDayItem; });
        return Page();
    }
    void Claim(SignUI* page, const char* then) {
        EXPECT_TRUE(ui::Tap(*page->SignBtn->node()));
        // Waits for both signs, as the button must take taps again and also show the next state's
        // animation before another claim makes sense.
        RunUntil([page, then] { return page->SignBtn->interactable() && ButtonAnimation(page) == then; }, then);
    }

    devserver::DevServerProcess server;
};

// The status moves through four values here: 1 before the claim, 2 once the hearts are claimed, 3
// when a book has been read and its reward waits, and 4 after that is claimed too.
TEST_F(CheckinE2E, AGuestClaimsTodaysHeartsThenTheReadingRewardAndSeesTheDayTicked) {
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
    RunUntil([] { return !UserMgr::Instance().UserEntity.Token.empty(); }, "the guest login");
    const std::string token = UserMgr::Instance().Token();

    // The home screen's check-in button opens the page.
    ClassExtent::openUI(nullptr, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
    RequestUtil::Instance().RequestData();
    RunUntil([] { return MainUI::Instance() && MainUI::Instance()->MainuiIsReady; }, "the home screen");
    HomeFunBtn* checkin = nullptr;
    for (auto* button : MainUI::Instance()->node()->GetComponentsInChildren<HomeFunBtn>())
        if (button->_data.relationContent.value_or("") == "SignUIName") checkin = button;
    ASSERT_NE(checkin, nullptr) << "the check-in button";
    RunUntil(GuideLanguageAsked, "the guide language question");
    // The guide's question appears over the home screen's start and is answered before the
    // check-in button is tapped.
    PassGuideLanguage();
    // The condition is never true, so this simply runs frames for one second.
    RunFramesUntil([] { return false; }, 1);
    ASSERT_TRUE(ui::Tap(*checkin->node()));
    RunUntil([] { return Page() && Page()->toDayItem; }, "the calendar");
    SignUI* page = Page();
    EXPECT_EQ(SignUI::curSignData().checkinStatus, 1);
    // Days are counted from zero, so the 15th is index 14.
    EXPECT_EQ(page->toDayIndex, 14);
    EXPECT_EQ(page->toDayItem->itemData.rewardsType, 2) << "a guest gets hearts every day";

    Claim(page, "read_2_en");
    EXPECT_TRUE(page->toDayItem->Mask->activeSelf());
    EXPECT_EQ(ServerStatus(), 2);

    // Reports a read book directly to the server with the guest's token, so the reading reward
    // goes to the same user that the page shows.
    ASSERT_EQ(Control("/api/pb/operate/v4/record", R"({"bookCode":"FB2001"})", token), 200);
    EXPECT_EQ(ServerStatus(), 3);
    // The page took no part in that report, so it has to be refreshed before its button offers the
    // reading reward.
    page->RefreshUi();
    RunUntil([page] { return ButtonAnimation(page) == "collect_2_en"; }, "the reading reward");
    Claim(page, "comeback_en");
    EXPECT_EQ(ServerStatus(), 4);
    EXPECT_FALSE(page->RewardIcon->node()->activeSelf());

    page->OnRecords();
    SignRecords* history = nullptr;
    // The lambda stores the panel and tests it in one go, so the pointer is set once the wait
    // succeeds.
    RunUntil([&history] { return (history = ClassExtent::getPanel<SignRecords>(nullptr, UILayoutConstants::SignRecordsUIName)); },
             "the history");
    // Stops the test here if there are too few days, because the next lines read children 14 and
    // 13, the 15th and the 14th.
    ASSERT_GE(history->grid->childCount(), 15u);
    EXPECT_TRUE(history->grid->GetChild(14)->Find("bg/right")->activeSelf()) << "today is ticked";
    EXPECT_FALSE(history->grid->GetChild(13)->Find("bg/right")->activeSelf());
}

TEST_F(CheckinE2E, TheSampleParentClaimsAPointsDay) {
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginEmail("parent@example.com", "read1234");
    RunUntil([this] { return bus().Count(BrenvikEventName::LoginOver) >= 1; }, "the parent login");
    // The balance is read before the claim, so the check is for a gain of 10 and doesn't depend on
    // the account's starting points.
    const int before = UserMgr::Instance().UserEntity.pointNum;
    SignUI* page = OpenPage();
    ASSERT_NE(page, nullptr) << log.All();
    EXPECT_EQ(page->toDayItem->itemData.rewardsType, 3) << "the 15th is a points day";
    Claim(page, "read_2_en");
    RunUntil([before] { return UserMgr::Instance().UserEntity.pointNum == before + 10; }, "the points");
}

TEST_F(CheckinE2E, TheServersCalendarKeepsClaimsTipsAndThreeMonthsOfHistory) {
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
    RunUntil([] { return !UserMgr::Instance().UserEntity.Token.empty(); }, "the guest login");
    const std::string token = UserMgr::Instance().Token();
    // 30 February is no real date, so the server refuses it. The list below still reports month 5,
    // so the day set earlier stays in force.
    EXPECT_EQ(Control("/test/today", R"({"date":"2026-02-30"})"), 400);

    auto list = Call("/api/pb/checkin/user/list", "{}", token).second["data"];
    EXPECT_EQ(list["dailyRewardsList"].size(), 31u);
    EXPECT_EQ(list["monthInt"], 5);
    EXPECT_EQ(list["dailyRewardsList"][2]["rewardsDouble"], 1);
    EXPECT_EQ(Call("/api/pb/checkin/user/checkin", "{}", token).second["data"]["needLoginFlag"], false);
    // The second claim on the same day is refused in the body's code. The first one remains and is
    // counted in the history below.
    EXPECT_EQ(Call("/api/pb/checkin/user/checkin", "{}", token).second["code"], 500) << "claimed already";

    // The reward's id is taken from the list just received, so the test doesn't rely on how the
    // server numbers rewards.
    const std::int64_t reward = list["dailyRewardsList"][0]["rewardsId"];
    EXPECT_EQ(Call("/api/pb/checkin/user/tips/get", R"({"rewardsId":)" + std::to_string(reward) + "}", token).second["data"]["rewardName"],
              "2 hearts");
    EXPECT_EQ(Call("/api/pb/checkin/user/tips/get", R"({"rewardsId":1})", token).second["code"], 500);

    const struct {
        int year, month;
        std::size_t days;
        // The current month and the two before it have their full number of days. February is too
        // old and June hasn't come, so both are empty. May counts 1 because of the claim made
        // above.
        int count;
    } months[] = {{2026, 5, 31, 1}, {2026, 4, 30, 0}, {2026, 3, 31, 0}, {2026, 2, 0, 0}, {2026, 6, 0, 0}};
    for (const auto& m : months) {
        // Builds the request from the table's row, for example {"year":2026,"month":4} for the
        // second one.
        const auto history = Call("/api/pb/checkin/user/history/list",
                                  R"({"year":)" + std::to_string(m.year) + R"(,"month":)" + std::to_string(m.month) + "}", token)
                                 .second["data"];
        EXPECT_EQ(history["dailyRewardsList"].size(), m.days) << m.month;
        EXPECT_EQ(history["beforeCheckinCount"], m.count) << m.month;
    }
    // No known token is one guest of its own, whose claims a reset forgets.
    EXPECT_EQ(Call("/api/pb/checkin/user/status", "{}", "Bearer none").second["data"]["checkinStatus"], 1);
    // An unknown token can claim as well, and its status goes from 1 to 2. After the reset it is 1
    // again, so the claim was forgotten.
    EXPECT_EQ(Call("/api/pb/checkin/user/checkin", "{}", "Bearer none").second["code"], 200);
    EXPECT_EQ(Call("/api/pb/checkin/user/status", "{}", "Bearer none").second["data"]["checkinStatus"], 2);
    ASSERT_EQ(Control("/test/reset", "{}"), 200);
    // The day is set again after the reset, so the last status is asked for the same date as the
    // claim.
    ASSERT_EQ(Control("/test/today", R"({"date":"2026-05-15"})"), 200);
    EXPECT_EQ(Call("/api/pb/checkin/user/status", "{}", "Bearer none").second["data"]["checkinStatus"], 1);
}

}  // namespace
