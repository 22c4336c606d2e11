/*
 * Runs the guide manager on a controlled clock and page stack, and checks when page guides,
 * reminders, idle guides and check-in guides open. Tests fill the guide list, then start the
 * engine with StartGuide or GuideNextStep, move time or pages, and count the openings recorded by
 * the event bus. Those records build up during a test, so later counts include earlier openings.
 * Once-a-day guides leave a key in PlayerPrefs made of the id and the local date, and several
 * tests read that key to learn whether a day was used. Language, check-in status and reading state
 * are shared too, and are set before the step that depends on them.
 */
#include <gtest/gtest.h>

#include "engagement/guide/GuideTestApp.h"
#include "engagement/guide/LongTimeNoOperation.h"
#include "engagement/sign/SignManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {
namespace {

using GuideConstant::TriggerType;
using std::chrono::days;
using std::chrono::sys_days;
constexpr sys_days kMay31{std::chrono::year{2024} / 5 / 31};

class GuideEngine : public GuideApp {};

TEST_F(GuideEngine, CanOpenGuideFollowsTheRateAndAOnceADayGuideRecordsItsDay) {
    struct Case {
        int rate;
        bool first, again;
    };
    // Rates 0 and 1 open at every ask, 2 opens once a day, and 3 and -1 do not open. Every case
    // uses id 42, so if rate 0 or 1 recorded a day, the first ask at rate 2 would be refused.
    // Asking is not a plain query: at rate 2 a true answer uses up the day.
    constexpr Case kCases[] = {{0, true, true}, {1, true, true}, {2, true, false}, {3, false, false}, {-1, false, false}};
    for (const auto& c : kCases) {
        const GuideData guide = MakeGuide(42, TriggerType::OpenUI, c.rate, 1);
        EXPECT_EQ(Guides().CanOpenGuide(guide), c.first) << "rate " << c.rate;
        EXPECT_EQ(Guides().CanOpenGuide(guide), c.again) << "rate " << c.rate << ", asked again";
    }
    EXPECT_EQ(PlayerPrefs::GetString("4205/31/2024", ""), "true") << "id and local date, nothing between";

    Restart();  // the day was flushed to the store
    wallClock().SetUtcOffset(8 * 3600);
    SetLocalTime(kMay31, std::chrono::hours(23));
    const GuideData daily = MakeGuide(42, TriggerType::OpenUI, 2, 1);
    EXPECT_FALSE(Guides().CanOpenGuide(daily)) << "later that day, in another run";
    // Local midnight on June 1 is still 16:00 UTC on May 31. A key built from the UTC date would
    // find the day already used and refuse the guide.
    SetLocalTime(kMay31 + days(1), std::chrono::hours(0));
    EXPECT_TRUE(Guides().CanOpenGuide(daily)) << "the next local day";
    EXPECT_TRUE(PlayerPrefs::HasKey("4206/01/2024"));
}

TEST_F(GuideEngine, StartGuideAsksForTheLanguageOnlyWhileNoneIsStored) {
    Guides().StartGuide();
    EXPECT_EQ(OpensOf(GuideConstant::GuideLangUIName), 1);
    EXPECT_FALSE(Guides().canOpen) << "the page guides wait for the language";

    // Storing a language is what lets the second StartGuide pass: it opens no language page and
    // sets canOpen.
    Guides().SetLangType(GuideConstant::LangType::English);
    Guides().StartGuide();
    EXPECT_EQ(OpensOf(GuideConstant::GuideLangUIName), 1) << "asked once";
    EXPECT_TRUE(Guides().canOpen);
}

TEST_F(GuideEngine, TheReminderOpensAtEachIntervalButNotWhileReadingOpenOrInTheBackground) {
    // The first guide is not a reminder and must be passed over, and of the two reminders the
    // earlier in the list wins. No language is stored in this test, so reminders do not wait for
    // one as page guides do.
    Guides().GuideDataList = {MakeGuide(1, TriggerType::OpenUI, 1, 1), MakeGuide(104, TriggerType::AppTime, 2, 1, 1),
                              MakeGuide(106, TriggerType::AppTime, 1, 1, 1)};
    Guides().StartGuide();
    Advance(59.5);
    EXPECT_TRUE(ReminderOpens().empty()) << "not at 59 s";
    // The clock now stands at 60.1 seconds, past the one-minute interval, and the start time below
    // reads as the whole number 60.
    Advance(0.6);
    ASSERT_EQ(ReminderOpens().size(), 1u) << "at 60 s";
    EXPECT_EQ(ReminderOpens()[0]->id, 104) << "the first reminder of the list";
    EXPECT_EQ(Guides().GetStartAppTime(), 60);

    // This page is opened by hand without a guide as its data, so ReminderOpens does not count it.
    // It only occupies the reminder's name while the next interval passes.
    OpenPage(GuideConstant::GuideIndulgeUIName);  // one is showing
    Advance(60);
    EXPECT_EQ(ReminderOpens().size(), 1u) << "never two at once";
    ClosePage(GuideConstant::GuideIndulgeUIName);

    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, nullptr);
    Advance(60);
    EXPECT_EQ(ReminderOpens().size(), 1u) << "not while a book is read";
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::None, nullptr);

    rt().SetPaused(true);
    Advance(100);
    EXPECT_EQ(ReminderOpens().size(), 1u) << "not in the background";
    rt().SetPaused(false);
    // By now 220 seconds have gone by without an opening, more than three intervals, yet a single
    // reminder follows. Missed intervals are not made up one by one.
    Advance(0.1);
    EXPECT_EQ(ReminderOpens().size(), 2u) << "the interval that passed meanwhile, once back";
}

TEST_F(GuideEngine, AReminderWithoutAPositiveIntervalNeverStarts) {
    // Both guides are once a day, so the missing key at the end shows that the interval is tested
    // before CanOpenGuide, which would have recorded the day.
    Guides().GuideDataList = {MakeGuide(7, TriggerType::AppTime, 2, 1, 0), MakeGuide(8, TriggerType::AppTime, 2, 1, -5)};
    Guides().StartGuide();
    Advance(200);
    EXPECT_TRUE(ReminderOpens().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("705/31/2024")) << "an ignored guide uses no day";
}

TEST_F(GuideEngine, TheHomeGuideWaitsForTheLanguageAndForThePanelAboveToClose) {
    // Page 1 is the home screen and page 2 the check-in page, so guide 102 must stay silent here.
    Guides().GuideDataList = {MakeGuide(101, TriggerType::OpenUI, 2, 1), MakeGuide(102, TriggerType::OpenUI, 1, 2)};
    UIBase* home = OpenPage(UILayoutConstants::MainUIName);
    ASSERT_NE(home, nullptr);
    OpenPage("CoverPanel");
    RunFrames(3);
    // Ends the wait for the language, which leaves the covering panel as the one thing holding the
    // guide back.
    Guides().GuideNextStep();
    RunFrames(3);
    EXPECT_TRUE(GuideOpens().empty()) << "covered";
    // CanOpenGuide has to be asked last, once the page is uncovered. Asked earlier, it would use
    // up the day for a guide that might never be shown.
    EXPECT_FALSE(PlayerPrefs::HasKey("10105/31/2024")) << "the day is not asked for while waiting";

    ClosePage("CoverPanel");
    RunFrames(2);
    ASSERT_EQ(GuideOpens().size(), 1u);
    EXPECT_EQ(GuideOpens()[0]->GuideData.id, 101) << "only the home screen's guide";
    EXPECT_EQ(GuideOpens()[0]->Index, 0);
    // The opened guide carries the very page it was waiting on, not just its name.
    EXPECT_EQ(GuideOpens()[0]->GuideData.UiBase.get(), home);
    RunFrames(3);
    EXPECT_EQ(GuideOpens().size(), 1u) << "once per open";
}

TEST_F(GuideEngine, OnlyGuidePagesWaitAndAPageClosedWhileWaitingOpensNothing) {
    // Rate 1 allows an opening at every ask, so silence in this test cannot come from a used day.
    Guides().GuideDataList = {MakeGuide(101, TriggerType::OpenUI, 1, 1)};
    OpenPage("OtherPanel");
    OpenPage(UILayoutConstants::MainUIName);
    ClosePage(UILayoutConstants::MainUIName);  // destroyed
    RunFrames(2);
    OpenPage(UILayoutConstants::MainUIName);
    // Hiding a page must end its wait just as destroying it does. Both are done before
    // GuideNextStep, so a wait left over from either would open the guide in the frames that
    // follow.
    ClosePage(UILayoutConstants::MainUIName, true);  // hidden
    RunFrames(2);
    Guides().GuideNextStep();
    RunFrames(3);
    EXPECT_TRUE(GuideOpens().empty());

    ClosePage("OtherPanel");
    RunFrames(2);
    EXPECT_TRUE(GuideOpens().empty()) << "the other page's waits are over too";
}

TEST_F(GuideEngine, ACheckInGuideOpensAtTheStatusItPointsAtAndUsesItsDayEitherWay) {
    Guides().GuideNextStep();
    // The first line points at element 0, which matches no check-in status, and the second at 6,
    // which matches status 1. One fitting line is enough, even when it is not the first.
    Guides().GuideDataList = {MakeGuide(102, TriggerType::OpenUI, 2, 2, 0, {GuideLine(0), GuideLine(6)})};
    struct Case {
        int status;
        bool opens;
    };
    // Status 2 opens nothing but still uses May 31, so the status that fits has to be tried on the
    // next day. On the same day the guide would be refused for its rate.
    constexpr Case kCases[] = {{2, false}, {1, true}};
    for (int day = 0; day < 2; ++day) {
        const auto& c = kCases[day];
        SetLocalTime(kMay31 + days(day));
        SignManager::Instance().checkinStatus = c.status;
        // Earlier passes stay in the record, so each pass counts what was added to it.
        const auto before = GuideOpens().size();
        OpenPage(UILayoutConstants::SignName);
        RunFrames(2);
        EXPECT_EQ(GuideOpens().size() - before, c.opens ? 1u : 0u) << "status " << c.status;
        EXPECT_TRUE(PlayerPrefs::HasKey(day == 0 ? "10205/31/2024" : "10206/01/2024")) << "status " << c.status;
        ClosePage(UILayoutConstants::SignName);
        RunFrames(1);
    }
}

TEST_F(GuideEngine, SignCanGuideReadsTheStatusOfTheSignButtonsPointedAt) {
    struct Case {
        int element, status;
        bool fits;
    };
    // Element 6 fits status 1, 7 fits 3 and 8 fits 4. The rest are values just outside that range,
    // negative or very large, and they must give false whatever the status is.
    constexpr Case kCases[] = {{6, 1, true}, {6, 2, false}, {7, 3, true}, {8, 4, true},  {5, 0, false},
                               {0, 0, false}, {9, 1, false}, {-2, 1, false}, {1000, 3, false}};
    for (const auto& c : kCases) {
        SignManager::Instance().checkinStatus = c.status;
        const GuideData guide = MakeGuide(1, TriggerType::OpenUI, 1, 2, 0, {GuideLine(c.element)});
        EXPECT_EQ(Guides().SignCanGuide(guide), c.fits) << "element " << c.element << ", status " << c.status;
    }
}

TEST_F(GuideEngine, TheIdleGuideOpensAfterItsIntervalWithoutATouchAndAgainAfterTheNext) {
    Guides().GuideNextStep();
    // An interval of 2 minutes means 120 seconds without a touch. The guide with interval 0 comes
    // second and must not replace the first.
    Guides().GuideDataList = {MakeGuide(105, TriggerType::UiNoOperate, 1, 1, 2), MakeGuide(9, TriggerType::UiNoOperate, 1, 1, 0)};
    UIBase* home = OpenPage(UILayoutConstants::MainUIName);
    RunFrames(1);
    ASSERT_NE(home->node()->GetComponent<LongTimeNoOperation>(), nullptr);
    EXPECT_EQ(home->node()->GetComponent<LongTimeNoOperation>()->guideData.id, 105) << "the one without an interval is ignored";

    Advance(119.9);
    EXPECT_TRUE(GuideOpens().empty());
    Advance(0.3);
    ASSERT_EQ(GuideOpens().size(), 1u) << "just over 120 s";
    EXPECT_EQ(GuideOpens()[0]->GuideData.UiBase.get(), home);

    // The touch comes 100 seconds into the new count. If it did not restart the count, the 110
    // seconds after it would bring the total to 210 and open the guide too early.
    Advance(100);
    EventSystem::current().QueueTouch(0, TouchPhase::Began, {5, 5});
    RunFrames(1);
    EventSystem::current().QueueTouch(0, TouchPhase::Ended, {5, 5});
    RunFrames(1);
    Advance(110);
    EXPECT_EQ(GuideOpens().size(), 1u) << "a touch starts the count again";
    Advance(10.5);
    EXPECT_EQ(GuideOpens().size(), 2u) << "120 s after the touch";

    OpenPage("CoverPanel");
    Advance(200);
    ClosePage("CoverPanel");
    Advance(119);
    EXPECT_EQ(GuideOpens().size(), 2u) << "covered time does not count";
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, nullptr);
    Advance(200);
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::None, nullptr);
    // There were 119 seconds before reading and 119 follow it, 238 in all, and still nothing
    // opens. Reading therefore sends the count back to zero and does not merely pause it; the last
    // 1.5 seconds take it past 120.
    Advance(119);
    EXPECT_EQ(GuideOpens().size(), 2u) << "reading time does not count";
    Advance(1.5);
    EXPECT_EQ(GuideOpens().size(), 3u);
}

TEST_F(GuideEngine, TheGuideLanguageIsStoredByNameAndLinesFollowIt) {
    EXPECT_EQ(Guides().LangType(), GuideConstant::LangType::English) << "nothing stored";
    // The same constant line is read before and after the language changes, so text and voice are
    // chosen at each call and not when the line is made.
    const GuideActionData line = GuideLine(0, "https://cdn.test/en.mp3", "https://cdn.test/zh.mp3");
    EXPECT_EQ(line.LeadContent(), "Tap here");
    EXPECT_EQ(line.VoiceUrl(), "https://cdn.test/en.mp3");

    Guides().SetLangType(GuideConstant::LangType::Chinese);
    EXPECT_EQ(line.LeadContent(), "点这里");
    EXPECT_EQ(line.VoiceUrl(), "https://cdn.test/zh.mp3");

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString(GuideConstant::LangKey(), ""), "Chinese") << "flushed";
    EXPECT_EQ(Guides().LangType(), GuideConstant::LangType::Chinese) << "read from the store in a new run";
}

TEST_F(GuideEngine, GuideReportNamesTheEventOfTheTappedElement) {
    struct Case {
        std::string_view element, event;
    };
    // The three picture positions share one event name. The last element has no name of its own
    // and still sends one event, with an empty name.
    constexpr Case kCases[] = {{"SignButton_1", "Collect Daily rewards"},
                               {"SignButton_3", "Collect Reading rewards"},
                               {"SignButton_4", "Click come back tomorrow"},
                               {"ShowPos1-1", "Click picture book display position 1-1"},
                               {"ShowPos1-2", "Click picture book display position 1-1"},
                               {"ShowPos2-1", "Click picture book display position 1-1"},
                               {"CloseButton", "Click return button"},
                               {"Free now", "Click Free books"},
                               {"SignUINameHomeBtn", ""}};
    for (const auto& c : kCases) {
        // Cleared on each pass, so the count of one and the first entry belong to this element
        // alone.
        RecordedAnalytics().events.clear();
        Guides().GuideReport(c.element);
        ASSERT_EQ(RecordedAnalytics().events.size(), 1u) << c.element;
        EXPECT_EQ(RecordedAnalytics().events[0].name, c.event) << c.element;
    }
}

}  // namespace
}  // namespace folimo::test
