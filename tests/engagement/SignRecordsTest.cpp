/*
 * Tests the panel of past check-ins: how far it pages, what it requests and how it draws the days
 * of a month. A wall clock set by hand decides what today is, and the reach of 90 days back
 * follows from it. The first month is handed over when the panel opens, while paging gets its
 * months through the logic object, whose cache serves those already fetched and is emptied when
 * the panel closes itself. A cell's look depends on the age of its date and on whether it was
 * claimed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engagement/SignTestApp.h"
#include "engagement/sign/ui/DayItem.h"
#include "engagement/sign/ui/SignRecords.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

using namespace std::chrono;
constexpr const char* kHistory = "/api/pb/checkin/user/history/list";

class SignHistory : public SignApp {
protected:
    SignHistory() { Screen::SetResolution(1920, 1080); }

    // Noon UTC keeps the local date equal to the given one in time zones less than twelve hours
    // away from UTC.
    void SetNow(int y, unsigned m, unsigned d) { wallClock().Set(sys_days(year(y) / month(m) / day(d)) + hours(12)); }
    static std::string MonthJson(int y, int m, int count = 0, const std::string& days = "") {
        return R"({"year":)" + std::to_string(y) + R"(,"monthInt":)" + std::to_string(m) + R"(,"beforeCheckinCount":)" +
               std::to_string(count) + R"(,"dailyRewardsList":[)" + days + "]}";
    }
    // The month goes to the panel directly, boxed, so it is shown without a request and does not
    // enter the cache.
    SignRecords* Open(int y, int m, std::vector<SignItemData> days = {}, int count = 0) {
        SignHistoryData month;
        month.year = y;
        month.monthInt = m;
        month.dailyRewardsList = std::move(days);
        month.beforeCheckinCount = count;
        ClassExtent::openUI(nullptr, UILayoutConstants::SignRecordsUIPath, UILayoutConstants::SignRecordsUIName, MakeBox(month));
        RunFrames(1);
        return ClassExtent::getPanel<SignRecords>(nullptr, UILayoutConstants::SignRecordsUIName);
    }
    // checkinDay is used as the day of the month. It is not checked here, so a test can pass a day
    // that does not exist, such as 32.
    static SignItemData DayOf(int checkinDay, bool claimed = false, int type = 2) {
        SignItemData d;
        d.checkinDay = checkinDay;
        d.receiveFlag = claimed;
        d.rewardsType = type;
        return d;
    }
    // The months shown while paging by step until the panel stops.
    std::vector<int> Page(SignRecords* panel, int step) {
        std::vector<int> shown;
        // Five steps bound the loop in case the panel does not stop. A month that is unchanged
        // after two frames ends it, so the replies used with this helper must come without a
        // delay.
        for (int i = 0; i < 5; ++i) {
            const int before = panel->currData->monthInt;
            step < 0 ? panel->OnLeftArrowClicked() : panel->OnRightArrowClicked();
            RunFrames(2);
            if (panel->currData->monthInt == before) break;
            shown.push_back(panel->currData->monthInt);
        }
        return shown;
    }
};

// Ninety days before 15 March 2026 is 15 December 2025: 28 days back to 15 February, 31 to 15
// January and 31 more. December is therefore the last month within reach.
TEST_F(SignHistory, PagesBackToTheMonthNinetyDaysAgoAndForwardToNow) {
    SetNow(2026, 3, 15);
    // Answers for one path are used in the order they are scripted. March stands last because it
    // is requested at the end of the way forward.
    for (auto [y, m] : {std::pair{2026, 2}, std::pair{2026, 1}, std::pair{2025, 12}, std::pair{2026, 3}})
        AnswerPost(kHistory, Ok(MonthJson(y, m)));
    SignRecords* panel = Open(2026, 3);
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_FALSE(panel->CanForward());
    // IconIndexArrow0 is used on a side that cannot be paged, here the right one, and
    // IconIndexArrow1 on a side that can. An x scale of -1 mirrors the frame.
    EXPECT_EQ(panel->rightArrow->sprite(), SignRecords::IconFrame(SignRecords::IconIndexArrow0));
    EXPECT_EQ(panel->rightArrow->node()->rectTransform().localScale().x, -1);
    EXPECT_EQ(panel->leftArrow->sprite(), SignRecords::IconFrame(SignRecords::IconIndexArrow1));
    EXPECT_EQ(panel->leftArrow->node()->rectTransform().localScale().x, -1);
    EXPECT_EQ(Page(panel, -1), (std::vector<int>{2, 1, 12}));
    EXPECT_EQ(Bodies(kHistory), (std::vector<std::string>{R"({"year":2026,"month":2})", R"({"year":2026,"month":1})",
                                                           R"({"year":2025,"month":12})"}));
    EXPECT_EQ(panel->leftArrow->sprite(), SignRecords::IconFrame(SignRecords::IconIndexArrow0));
    EXPECT_EQ(Page(panel, 1), (std::vector<int>{1, 2, 3})) << "forward from the cache";
    EXPECT_EQ(Bodies(kHistory).size(), 4u) << "March was not cached, so it is asked for";
}

TEST_F(SignHistory, OnTheLastOfMayPagingStopsAtMarch) {
    // Ninety days before 31 May is 2 March: 31 days back to 30 April and 59 more. Stepping back by
    // three calendar months would reach February instead, for which no answer is scripted.
    SetNow(2026, 5, 31);
    AnswerPost(kHistory, Ok(MonthJson(2026, 4)));
    AnswerPost(kHistory, Ok(MonthJson(2026, 3)));
    SignRecords* panel = Open(2026, 5);
    EXPECT_EQ(Page(panel, -1), (std::vector<int>{4, 3}));
}

TEST_F(SignHistory, ASecondTapWhileAMonthIsComingSendsNothingAndCloseEmptiesTheCache) {
    SetNow(2026, 3, 15);
    // The reply is held back so that it is still on its way when the second tap comes, one frame
    // after the first.
    AnswerPost(kHistory, Ok(MonthJson(2026, 2)).After(5));
    SignRecords* panel = Open(2026, 3);
    panel->OnLeftArrowClicked();
    RunFrames(1);
    panel->OnLeftArrowClicked();
    RunFrames(8);
    EXPECT_EQ(Bodies(kHistory).size(), 1u);
    // Month 2 rather than 1 shows that the second tap was dropped and not queued.
    EXPECT_EQ(panel->currData->monthInt, 2);
    EXPECT_FALSE(Logic().dictHistory.empty());
    // Closing through the panel's own handler also clears the months kept by the logic object, so
    // a later opening has to fetch them again.
    panel->OnXClicked();
    RunFrames(1);
    EXPECT_TRUE(Logic().dictHistory.empty());
    EXPECT_EQ(ClassExtent::getPanel<SignRecords>(nullptr, UILayoutConstants::SignRecordsUIName), nullptr);
}

TEST_F(SignHistory, EachDayShowsWhetherItIsExpiredMissedTodayOrToCome) {
    SetNow(2026, 5, 31);
    SignRecords* panel = Open(2026, 5, {DayOf(1)});
    ASSERT_EQ(panel->grid->childCount(), 1u);
    // One cell made by the panel serves all the rows below, so SetData has to reset whatever an
    // earlier row switched on.
    DayItem* cell = panel->grid->GetChild(0)->GetComponent<DayItem>();
    const DateTime now = LocalNow();
    // With today at 31 May, 2 March is 90 days old and 3 March is 89. At 90 days an unclaimed day
    // no longer gets the missed mark; at 89 it does, and a claimed day has the normal background.
    // Today and tomorrow have looks of their own. A tickIcon of -1 leaves the tick's frame
    // unchecked.
    const struct {
        int y, m, d;
        bool claimed;
        Color bg, number;
        bool missed, tick;
        int tickIcon, icon;
    } cases[] = {
        {2026, 3, 2, true, SignRecords::ExpiredBgColor, SignRecords::ExpiredTextColor, false, true, SignRecords::IconIndexRight1,
         SignRecords::IconIndexHeart0},  // 90 days old
        {2026, 3, 2, false, SignRecords::ExpiredBgColor, SignRecords::ExpiredTextColor, false, false, SignRecords::IconIndexRight1,
         SignRecords::IconIndexHeart0},
        {2026, 3, 3, false, SignRecords::ExpiredBgColor, SignRecords::ExpiredTextColor, true, false, SignRecords::IconIndexRight1,
         SignRecords::IconIndexHeart0},  // 89 days old
        {2026, 3, 3, true, SignRecords::NormalBgColor, SignRecords::ExpiredTextColor, false, true, SignRecords::IconIndexRight1,
         SignRecords::IconIndexHeart0},
        {2026, 5, 31, true, SignRecords::CurrBgColor, SignRecords::CurrTextColor, false, true, SignRecords::IconIndexRight0,
         SignRecords::IconIndexHeart0},  // today
        {2026, 6, 1, false, SignRecords::ExpiredBgColor, SignRecords::NormalTextColor, false, false, -1,
         SignRecords::IconIndexHeart1},  // tomorrow
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.m) + "-" + std::to_string(c.d) + (c.claimed ? " claimed" : "");
        cell->SetData(DayOf(c.d, c.claimed), c.y, c.m, now);
        EXPECT_EQ(cell->bg->color, c.bg) << name;
        EXPECT_EQ(cell->day->color, c.number) << name;
        EXPECT_EQ(cell->day->text(), std::to_string(c.d)) << name;
        EXPECT_EQ(cell->noSign->activeSelf(), c.missed) << name;
        EXPECT_EQ(cell->right->node()->activeSelf(), c.tick) << name;
        if (c.tickIcon >= 0) EXPECT_EQ(cell->right->sprite(), SignRecords::IconFrame(c.tickIcon)) << name;
        EXPECT_EQ(cell->icon->sprite(), SignRecords::IconFrame(c.icon)) << name;
    }
}

TEST_F(SignHistory, TheGridStartsOnTheFirstDaysWeekdayAndSkipsDaysThatAreNoDate) {
    SetNow(2024, 5, 20);
    SignRecords* panel = Open(2024, 5, {DayOf(1), DayOf(2), DayOf(32), DayOf(3)}, 4);  // 1 May 2024 is a Wednesday
    std::vector<std::string> week;
    for (std::size_t i = 0; i < panel->weekContainer->childCount(); ++i)
        week.push_back(panel->weekContainer->GetChild(i)->GetComponent<Text>()->text());
    // The headings are rotated instead of the cells being shifted: the row begins with the weekday
    // of the 1st, so no blank cells are needed in front of it.
    EXPECT_EQ(week, (std::vector<std::string>{"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"}));
    // Four entries make three cells, since day 32 is dropped and the valid day after it is kept.
    EXPECT_EQ(panel->grid->childCount(), 3u);
    EXPECT_EQ(panel->monthLabel->text(), "May 2024");
    EXPECT_EQ(panel->dayCountLabel->text(), "4");
    EXPECT_NE(panel->tip1->text().find("<color=yellow>4</color>"), std::string::npos) << panel->tip1->text();
    // Closed before the language changes, so the Chinese month below is drawn by a newly opened
    // panel.
    ClassExtent::closeUI(nullptr, UILayoutConstants::SignRecordsUIName, false);
    RunFrames(1);

    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    panel = Open(2024, 4, {DayOf(30), DayOf(31)});
    EXPECT_EQ(panel->monthLabel->text(), "2024年四月");
    EXPECT_EQ(panel->grid->childCount(), 1u) << "31 April is no date";
    EXPECT_TRUE(log.Contains("no day 31")) << log.All();
}

}  // namespace
}  // namespace folimo::test
