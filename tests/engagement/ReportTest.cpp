/*
 * Checks the weekly reading report: the week arithmetic, the report tab in the settings, the
 * reading log and the rules page. The wall clock is pinned to a Friday in the week that crosses
 * New Year, so the expected dates and queries are fixed. WeekReply makes the figures, which reach
 * the screens as a scripted HTTP answer, by a direct call of the tab's ReportsData, or as the data
 * the log is opened with. ReadingLog builds on ReportTab, so log tests share its clock, screen
 * size and student. An answer has to be scripted before the screen that asks for it is opened.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "accounts/AccountTabTestApp.h"
#include "engagement/report/ReportBookDetailsUI.h"
#include "engagement/report/ReportBookUI.h"
#include "engagement/report/ReportRuleUI.h"
#include "engagement/report/ReportSingleBook.h"
#include "engagement/report/ReportUI.h"
#include "engagement/report/ReportWeek.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;
using namespace std::chrono;

namespace {

constexpr const char* kReport = "/api/pb/operate/v2/report";
constexpr const char* kVerify = "/api/pb/sys/phone/verify";

// A reply of seven days with the given counts; each book of a day read for `minutes`.
std::string WeekReply(int books, int readTime, const std::vector<int>& counts, int minutes = 3) {
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    // Runs on across the days, so no two books of a week share a code: counts of {2, 1} give LB100
    // and LB101 on the first day and LB102 on the second.
    int code = 0;
    for (int c : counts) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (int i = 0; i < c; ++i, ++code)
            list.push_back({{"bookCode", "LB" + std::to_string(100 + code)},
                            {"bookName", "Book " + std::to_string(code)},
                            {"readTime", minutes}});
        days.push_back({{"bookCount", c}, {"bookList", list}});
    }
    // The totals are taken as given and not summed from the days, so a test can send figures that
    // do not follow from each other, such as 3 books in 0 minutes.
    nlohmann::ordered_json data = {{"books", books}, {"readTime", readTime}, {"weekData", days}};
    // This is only the data part; Ok or Reply puts the envelope around it.
    return data.dump();
}

// Holds what the report tests share: a fixed screen, a fixed day and one student, all set before
// any panel opens.
class ReportTab : public AccountTabApp {
protected:
    ReportTab() {
        Screen::SetResolution(1920, 1080);
        SetLocalDay(2025y / 1 / 3, 10h);  // a Friday
        Students(OneStudent());
    }
    void SetLocalDay(year_month_day day, hours at) { wallClock().Set(sys_days{day} + at); }

    ReportUI* OpenReport() {
        OpenSettingsPanel(SettingTogTypes::Report);
        // The frames let the request go out and the scripted answer come back, so callers can read
        // the figures at once.
        RunFrames(3);
        return SettingsTab<ReportUI>();
    }
    // Gives only what follows the report path, in the order of the recorded requests, so a test
    // can compare the whole query and also see that none was sent.
    std::vector<std::string> ReportQueries() const {
        std::vector<std::string> queries;
        for (const auto& p : Paths())
            if (p.starts_with(kReport)) queries.push_back(p.substr(std::string(kReport).size()));
        return queries;
    }
    static std::string Reply(const std::string& data) { return R"({"code":200,"message":"ok","data":)" + data + "}"; }
    // Matches by the event's name alone, whatever properties it carries.
    long Analytics(std::string_view event) const {
        return std::ranges::count_if(RecordedAnalytics().events, [event](const auto& e) { return e.name == event; });
    }
};

// All seven days, taken at 23:00, must fall into the same week. The week crosses the year's end,
// so day, month and year change inside it. The date text used in queries pads to two digits, while
// the headings drop both the year and the leading zeros.
TEST_F(ReportTab, EveryDayOfAWeekGivesItsMondayAndSundayAndTheHeadings) {
    for (int d = 0; d < 7; ++d) {
        SetLocalDay(sys_days{2024y / 12 / 30} + days{d}, 23h);
        const ReportWeek week = ReportWeek::At(0);
        EXPECT_EQ(ReportWeek::DateText(week.monday), "2024-12-30") << d;
        EXPECT_EQ(ReportWeek::DateText(week.sunday), "2025-01-05") << d;
        EXPECT_EQ(week.TabHeading(), "12.30 - 1.5") << d;
        EXPECT_EQ(week.LogHeading(), "(12/30 - 1/5)") << d;
    }
    SetLocalDay(2025y / 1 / 12, 8h);  // a Sunday
    // A week that began on Sunday would give this same day as its start; here the Monday lies six
    // days earlier, and the week at offset -1 ends on the day before that Monday.
    EXPECT_EQ(ReportWeek::DateText(ReportWeek::At(0).monday), "2025-01-06") << "a Sunday ends its week";
    EXPECT_EQ(ReportWeek::DateText(ReportWeek::At(-1).sunday), "2025-01-05");
}

TEST_F(ReportTab, AParentAsksForTheWeekWithTheExactQueryAndPagesBackTwelveWeeks) {
    SignInParent(true);
    Answer(kReport, Ok(WeekReply(0, 0, {0, 0, 0, 0, 0, 0, 0})));
    ReportUI* tab = OpenReport();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(Shown(tab->reprotsPanel));
    EXPECT_FALSE(Shown(tab->emailPanel));
    // The whole list is compared, so opening the tab must send this one request and no second one.
    EXPECT_EQ(ReportQueries(), std::vector<std::string>{"?userId=4294967301&startTimeStr=2024-12-30&endTimeStr=2025-01-05"});
    EXPECT_EQ(tab->day->text(), "12.30 - 1.5");
    EXPECT_FALSE(tab->rightBtn->interactable());
    EXPECT_TRUE(tab->leftBtn->interactable());
    // The method is called directly and no frame runs between the steps, so paging must not depend
    // on an answer having come back.
    for (int i = 1; i <= 12; ++i) tab->GetPreWeekData();
    EXPECT_EQ(tab->offset, -12);
    EXPECT_FALSE(tab->leftBtn->interactable());
    EXPECT_TRUE(tab->rightBtn->interactable());
    // A direct call gets past the disabled button, so the method has to keep the limit itself. The
    // click count of 12 below shows that this thirteenth call is not reported either.
    tab->GetPreWeekData();
    EXPECT_EQ(tab->offset, -12) << "no further back";
    EXPECT_EQ(Analytics(AmplitudeEventName::ClickLeftButton), 12);
    RunFrames(3);
    // Twelve weeks are 84 days, so both dates lie 84 days before those of the first query.
    EXPECT_EQ(ReportQueries().back(), "?userId=4294967301&startTimeStr=2024-10-07&endTimeStr=2024-10-13");
}

TEST_F(ReportTab, AnAccountCreatedThisWeekCannotPageBack) {
    SignInParent(true);
    // Changed before the tab opens, because the limit is checked right after opening. The account
    // dates from the Wednesday of the current week, so the week before has nothing to show.
    UserMgr::Instance().UserInfoNew->createTime = "2025-01-01 09:00:00";
    Answer(kReport, Ok(WeekReply(0, 0, {0, 0, 0, 0, 0, 0, 0})));
    ReportUI* tab = OpenReport();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->leftBtn->interactable());
}

// The tab is opened once on an empty week, and each case is then put in through ReportsData with
// the tab's own offset, so that it counts as the current week's answer.
TEST_F(ReportTab, TheReplyFillsNumbersUnitsChartAndShare) {
    SignInParent(true);
    Answer(kReport, Ok(WeekReply(0, 0, {0, 0, 0, 0, 0, 0, 0})));
    ReportUI* tab = OpenReport();
    ASSERT_NE(tab, nullptr);
    struct Case {
        LanguageTypeVorn language;
        int books, minutes;
        std::vector<int> counts;
        bool timeShown, shareOn;
        double yMax;
        const char *bookUnit, *minuteUnit;
    };
    // The time is hidden only when there are books but no minutes, as in the first row; a week
    // empty of both shows its 0. Sharing needs at least one book. The chart's top follows the
    // busiest day but stops at 100, as the day of 250 books shows. The last row sends three days
    // instead of seven.
    const Case cases[] = {
        {LanguageTypeVorn::English, 3, 0, {1, 1, 1, 0, 0, 0, 0}, false, true, 1, "books", "minutes"},
        {LanguageTypeVorn::English, 0, 0, {0, 0, 0, 0, 0, 0, 0}, true, false, 0, "books", "minutes"},
        {LanguageTypeVorn::English, 1, 1, {0, 0, 0, 0, 0, 0, 1}, true, true, 1, "book", "minute"},
        {LanguageTypeVorn::English, 260, 500, {250, 10, 0, 0, 0, 0, 0}, true, true, 100, "books", "minutes"},
        {LanguageTypeVorn::ChineseSimplified, 1, 1, {1, 0, 0, 0, 0, 0, 0}, true, true, 1, "书", "分钟"},
        {LanguageTypeVorn::English, 3, 9, {1, 1, 1}, true, true, 1, "books", "minutes"},
    };
    for (const auto& c : cases) {
        // Goes before the reply, since the unit words are checked in this language right after the
        // figures are filled in.
        LocaliZationMgr::SetLanguage(c.language);
        tab->ReportsData(Reply(WeekReply(c.books, c.minutes, c.counts)), tab->offset);
        EXPECT_EQ(tab->bookCounts->text(), std::to_string(c.books));
        EXPECT_EQ(tab->bookTimes->text(), std::to_string(c.minutes));
        EXPECT_EQ(Shown(tab->BookTime), c.timeShown) << c.books << "/" << c.minutes;
        EXPECT_EQ(tab->shareBtn->interactable(), c.shareOn) << c.books;
        EXPECT_EQ(tab->lineChart->yMax(), c.yMax) << c.books;
        EXPECT_EQ(tab->lineChart->Series(0).size(), c.counts.size()) << "one point per day sent";
        EXPECT_EQ(tab->bookdes->text(), c.bookUnit);
        EXPECT_EQ(tab->timedes->text(), c.minuteUnit);
    }
}

// An answer carries the offset of the week it was asked for, and the tab shows it only when that
// is the week it stands on. A failed week must clear the figures, the chart and the data behind
// the log, and a later good answer must bring them back.
TEST_F(ReportTab, AnOlderWeeksLateAnswerIsDroppedAndAFailedWeekShowsTheErrorForm) {
    SignInParent(true);
    Answer(kReport, Ok(WeekReply(4, 20, {4, 0, 0, 0, 0, 0, 0})));
    ReportUI* tab = OpenReport();
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->bookCounts->text(), "4");
    EXPECT_FALSE(Shown(tab->loadFail));
    tab->GetPreWeekData();
    tab->GetPreWeekData();
    // After two steps back the tab stands at -2, so the 7 is shown; the 9 for week -1 comes later
    // and must not replace it.
    tab->ReportsData(Reply(WeekReply(7, 30, {7, 0, 0, 0, 0, 0, 0})), -2);
    tab->ReportsData(Reply(WeekReply(9, 40, {9, 0, 0, 0, 0, 0, 0})), -1);
    EXPECT_EQ(tab->bookCounts->text(), "7") << "the older week's late answer is dropped";

    // The week before's figures must not stand under the failed week's heading.
    tab->GetPreWeekData();
    tab->ReportsData(R"({"code":500,"message":"bad date","data":null})", -3);
    EXPECT_TRUE(Shown(tab->loadFail));
    EXPECT_EQ(tab->bookCounts->text(), "-");
    EXPECT_EQ(tab->bookTimes->text(), "-");
    EXPECT_FALSE(tab->shareBtn->interactable());
    EXPECT_TRUE(tab->lineChart->Series(0).empty());
    // The chart's day labels stand centred on its points, the first half past its left edge:
    // the form must hide their text too.
    const auto form = tab->loadFail->rectTransform().GetWorldCorners();
    for (const Node* label : tab->node()->Find("Report/Days")->Children()) {
        const auto at = label->rectTransform().GetWorldCorners();
        // Brings the text's own width into world units: a label 100 wide that spans 50 in the
        // world has a scale of 0.5, so a text 40 wide reaches 40 * 0.5 / 2 = 10 to each side of
        // the centre.
        const double scale = (at[2].x - at[0].x) / label->rectTransform().rect().width;
        // Measured from the text and not from the label's box, as the two widths can differ.
        const double centre = (at[0].x + at[2].x) / 2, half = label->GetComponent<Text>()->preferredWidth() * scale / 2;
        EXPECT_GE(centre - half, form[0].x) << label->name();
        EXPECT_LE(centre + half, form[2].x) << label->name();
        EXPECT_GE(at[0].y, form[0].y) << label->name();
    }
    // The log opens on what the tab holds now, so books kept from the week before would appear in
    // it.
    tab->ReadMore();
    RunFrames(2);
    auto* log = ClassExtent::getPanel<ReportBookUI>(nullptr, UILayoutConstants::ReportBooksName);
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(Shown(log->empty)) << "no books of another week in the log";
    log->CloseUIDestroy();
    RunFrames(1);

    // The same week answers again, this time well, so the form has to go and the figures return.
    tab->ReportsData(Reply(WeekReply(2, 8, {2, 0, 0, 0, 0, 0, 0})), -3);
    EXPECT_FALSE(Shown(tab->loadFail));
    EXPECT_EQ(tab->bookCounts->text(), "2");
}

TEST_F(ReportTab, ShareHandsTheRepliesNumbersToTheCard) {
    SignInParent(true);
    Answer(kReport, Ok(WeekReply(5, 42, {2, 3, 0, 0, 0, 0, 0})));
    ReportUI* tab = OpenReport();
    ASSERT_NE(tab, nullptr);
    // The label is spoilt on purpose: a card filled from the shown text could not get 5, so the
    // number must come from the reply itself.
    tab->bookCounts->SetText("not a number");
    tab->Share();
    RunFrames(1);
    const auto& opened = bus().opened;
    ASSERT_FALSE(opened.empty());
    // The cast gives null when the last opened panel got data of another type, which the check
    // below reports before anything is read from it.
    const auto* card = dynamic_cast<const ReportShareData*>(opened.back()->data.get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->readBooks, 5);
    EXPECT_EQ(card->readTimes, 42);
    EXPECT_EQ(card->readData.size(), 7u);
}

// A guest gets the phone form in place of the figures. A wrong number must stop at a toast, and
// only a good one may reach the verify request, together with the chosen country code.
TEST_F(ReportTab, AGuestSeesThePhoneFormWhichChecksTheNumberBeforeSendingIt) {
    ReportUI* tab = OpenReport();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(Shown(tab->reprotsPanel));
    EXPECT_TRUE(Shown(tab->emailPanel));
    EXPECT_TRUE(ReportQueries().empty()) << "a guest sends no report request";
    // One has only five digits and the other a letter among them. Each raises its own toast, hence
    // the two equal keys below.
    for (const char* wrong : {"12345", "12a456"}) {
        tab->PhoneNumber->SetText(wrong);
        tab->GetRewardBtn();
        RunFrames(2);
        EXPECT_EQ(Requests(kVerify), 0) << wrong;
    }
    EXPECT_EQ(KeyToasts(), (std::vector<std::string>{"PHONE_WRONG", "PHONE_WRONG"}));
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::SetCodeText,
                                                     std::make_shared<CommonStringDataEventParams>("+86"));
    EXPECT_EQ(tab->PhoneCode->text(), "+86");
    // The second choice replaces the first, and the request below has to carry this one.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::SetCodeText,
                                                     std::make_shared<CommonStringDataEventParams>("+1"));
    tab->PhoneNumber->SetText("2025550123");
    tab->GetRewardBtn();
    RunFrames(2);
    bool sent = false;
    // The plus sign must be sent as %2b, because a bare plus in a query is commonly read as a
    // space. The search covers every recorded request, so the place of this one does not matter.
    for (const auto& p : Paths()) sent = sent || p == std::string(kVerify) + "?identify=2025550123&countryCode=%2b1";
    EXPECT_TRUE(sent);
    // Read before CreateAccount is called, as it looks at the last event only.
    EXPECT_EQ(AnalyticsEventTexts().back(), R"(Click get 1v1 live class_leads {"Source":"Report page_visitor"})");

    tab->CreateAccount();
    RunFrames(1);
    EXPECT_EQ(LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()->RegisterSource, "Reports");
    EXPECT_EQ(bus().opened.back()->uiName, UILayoutConstants::CreatAccountNewName);
}

// Opens the reading log directly with its own data, so most log tests need neither the tab nor a
// request.
class ReadingLog : public ReportTab {
protected:
    ReportBookUI* OpenLog(int offset, int bookNum, const std::vector<int>& counts, int minutes = 3) {
        auto data = std::make_shared<ReportDetailData>();
        data->offset = offset;
        data->bookNum = bookNum;
        // Only the day list is handed over; the total of 0 minutes given to WeekReply is dropped
        // here, and minutes is what each book carries.
        data->details = nlohmann::ordered_json::parse(WeekReply(bookNum, 0, counts, minutes))["weekData"];
        ClassExtent::openUI(nullptr, UILayoutConstants::ReportBooksPath, UILayoutConstants::ReportBooksName, data);
        RunFrames(2);
        return ClassExtent::getPanel<ReportBookUI>(nullptr, UILayoutConstants::ReportBooksName);
    }
    // Inactive children of the content are left out, so the result holds just the days on show, in
    // child order.
    static std::vector<ReportBookDetailsUI*> Blocks(ReportBookUI& log) {
        std::vector<ReportBookDetailsUI*> blocks;
        for (Node* child : log.content->Children())
            if (child->activeSelf()) blocks.push_back(child->GetComponent<ReportBookDetailsUI>());
        return blocks;
    }
};

// Books lie on days 1, 3 and 6 of the week, so three blocks are due with those numbers in their
// keys. A label taken from the block's place in the list would read 1, 2, 3. Each block but the
// last shows its decoration.
TEST_F(ReadingLog, ABlockOnlyForDaysWithBooksAndTheLastLeavesOutItsDecoration) {
    SignInParent(true);
    ReportBookUI* log = OpenLog(0, 5, {2, 0, 1, 0, 0, 2, 0});
    ASSERT_NE(log, nullptr);
    const auto blocks = Blocks(*log);
    ASSERT_EQ(blocks.size(), 3u);
    const char* labels[] = {"REPORTS_CHART_1", "REPORTS_CHART_3", "REPORTS_CHART_6"};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->week->KeyString, labels[i]);
        EXPECT_EQ(blocks[i]->image->activeSelf(), i + 1 < blocks.size()) << i;
    }
    EXPECT_EQ(log->day->text(), "(12/30 - 1/5)");
    EXPECT_FALSE(Shown(log->empty));
}

// The text depends on the offset: the current week has one key, a past week another.
TEST_F(ReadingLog, AWeekWithoutBooksSaysSoByItsOwnKey) {
    struct Case {
        int offset;
        std::string_view key;
    };
    for (const Case c : {Case{0, ReportBookUI::kEmptyNow}, Case{-1, ReportBookUI::kEmptyBefore}}) {
        ReportBookUI* log = OpenLog(c.offset, 0, {0, 0, 0, 0, 0, 0, 0});
        ASSERT_NE(log, nullptr);
        EXPECT_TRUE(Shown(log->empty));
        EXPECT_FALSE(Shown(log->reportData));
        EXPECT_EQ(log->des->KeyString, c.key);
        log->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(ReadingLog, AFailedWeekSaysSoInsteadOfListingTheWeekBefore) {
    SignInParent(true);
    ReportBookUI* log = OpenLog(0, 2, {2, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(log, nullptr);
    // The log was opened from handed-over data, so this answer is first used when it pages back.
    // Replace takes the full address, host included.
    http->Replace(HttpMethod::Get, std::string(kHost) + kReport, Code(500, "bad date"));
    log->GetPreWeekData();
    RunFrames(3);
    EXPECT_TRUE(Shown(log->empty));
    EXPECT_FALSE(Shown(log->reportData));
    EXPECT_EQ(log->des->KeyString, ReportBookUI::kLoadFail);
    // Swapped before paging forward, which asks again; a good answer has to clear the failure and
    // list the books.
    http->Replace(HttpMethod::Get, std::string(kHost) + kReport, Ok(WeekReply(1, 3, {1, 0, 0, 0, 0, 0, 0})));
    log->GetNextWeekData();
    RunFrames(3);
    EXPECT_FALSE(Shown(log->empty));
    EXPECT_EQ(Blocks(*log).size(), 1u);
}

// With 0 minutes the row hides the time and the rule mark, yet the unit is still filled in, as a
// plural. Only 1 gives the singular.
TEST_F(ReadingLog, ARowShowsItsMinutesInTheRightUnitAndItsTileOnTheLogPage) {
    struct Case {
        int minutes;
        bool shown;
        const char* unit;
    };
    for (const Case c : {Case{1, true, "minute"}, Case{0, false, "minutes"}, Case{12, true, "minutes"}}) {
        ReportBookUI* log = OpenLog(0, 1, {1, 0, 0, 0, 0, 0, 0}, c.minutes);
        ASSERT_NE(log, nullptr);
        const auto blocks = Blocks(*log);
        ASSERT_EQ(blocks.size(), 1u);
        // Each case sends a single book, so the first row found under the block is the one to
        // check.
        auto* row = blocks[0]->content->GetComponentInChildren<ReportSingleBook>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Time->activeSelf(), c.shown) << c.minutes;
        EXPECT_EQ(row->readRule->activeSelf(), c.shown) << c.minutes;
        EXPECT_EQ(row->timeDes->text(), c.unit) << c.minutes;
        EXPECT_EQ(row->bookName->text(), "Book 0");
        EXPECT_NE(row->bookTile, nullptr) << "the book tile is placed in the row";
        log->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(ReadingLog, BackRestartsTheTabAtThisWeekAndGoReadClosesTheSettings) {
    SignInParent(true);
    Answer(kReport, Ok(WeekReply(0, 0, {0, 0, 0, 0, 0, 0, 0})));
    ReportUI* tab = OpenReport();
    ASSERT_NE(tab, nullptr);
    // Moves the tab away from the current week first, as the return to offset 0 below would
    // otherwise prove nothing.
    tab->GetPreWeekData();
    Watch(BrenvikEventName::BackFromReportBooks);
    ReportBookUI* log = OpenLog(-1, 0, {0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(log, nullptr);
    // Back closes the log and raises one event, and the open tab underneath answers it by going to
    // offset 0.
    log->BackBtnClick();
    RunFrames(1);
    EXPECT_EQ(bus().Count(BrenvikEventName::BackFromReportBooks), 1);
    EXPECT_EQ(tab->offset, 0);
    EXPECT_FALSE(IsOpen(UILayoutConstants::ReportBooksName));

    log = OpenLog(0, 0, {0, 0, 0, 0, 0, 0, 0});
    ASSERT_NE(log, nullptr);
    // Going to read has to close the settings panel under the log as well as the log itself.
    log->GotoMain();
    RunFrames(1);
    EXPECT_FALSE(IsOpen(UILayoutConstants::SettingsPanelUIName));
    EXPECT_FALSE(IsOpen(UILayoutConstants::ReportBooksName));
}

TEST_F(ReportTab, TheRulesTextIsSizedToTheLanguage) {
    struct Case {
        LanguageTypeVorn language;
        int size;
        double spacing;
    };
    for (const Case c : {Case{LanguageTypeVorn::English, 36, 1}, Case{LanguageTypeVorn::ChineseSimplified, 32, 0.6}}) {
        // Set before the page opens, since size and spacing are checked on a page freshly opened
        // in that language.
        LocaliZationMgr::SetLanguage(c.language);
        ClassExtent::openUI(nullptr, UILayoutConstants::ReportRulePath, UILayoutConstants::ReportRuleName);
        RunFrames(1);
        auto* rules = ClassExtent::getPanel<ReportRuleUI>(nullptr, UILayoutConstants::ReportRuleName);
        ASSERT_NE(rules, nullptr);
        EXPECT_EQ(rules->des->fontSize, c.size);
        EXPECT_DOUBLE_EQ(rules->des->lineSpacing, c.spacing);
        // Closed after each case, so the second language is checked on a new page and not on the
        // English one.
        rules->CloseUIDestroy();
        RunFrames(1);
    }
}

TEST_F(ReadingLog, SnapshotsOfTheTabTheLogAndTheRulesInBothLanguages) {
    const std::pair<LanguageTypeVorn, const char*> languages[] = {{LanguageTypeVorn::English, "en"},
                                                                  {LanguageTypeVorn::ChineseSimplified, "zh"}};
    // Passing true takes in inactive labels too, so a key missing from a hidden form is found as
    // well. The placeholder is searched for anywhere in the text.
    const auto noMissingKeys = [](const Node& root) {
        for (auto* label : root.GetComponentsInChildren<LocalizationText>(true))
            EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
    };
    for (const auto& [language, suffix] : languages) {
        LocaliZationMgr::SetLanguage(language);
        // The round before ended with a parent signed in, so the user is cleared or the second
        // language's guest picture would show a parent.
        UserMgr::Instance().ResetUserInfo();
        // The guest has to come first, as signing in is not undone within the round. The log and
        // rules pictures that follow are therefore taken as a parent.
        for (const bool parent : {false, true}) {
            if (parent) SignInParent(true);
            http->Replace(HttpMethod::Get, std::string(kHost) + kReport, Ok(WeekReply(11, 48, {2, 0, 3, 1, 0, 4, 1})));
            ReportUI* tab = OpenReport();
            ASSERT_NE(tab, nullptr);
            Advance(0.5);
            KeepSnapshot(DrawScreen(), std::string("report-tab-") + (parent ? "parent-" : "guest-") + suffix);
            noMissingKeys(*tab->node());
            // Closes the whole settings panel, so the next pass opens the tab anew for its own
            // kind of user.
            ClassExtent::closeUI(nullptr, UILayoutConstants::SettingsPanelUIName, false);
            RunFrames(1);
        }
        for (const int bookNum : {5, 0}) {
            // The total fits the days: 2 + 1 + 2 makes the 5, and a total of 0 goes with seven
            // days without books, which gives the log's empty page.
            ReportBookUI* log = OpenLog(0, bookNum, bookNum ? std::vector<int>{2, 0, 1, 0, 0, 2, 0} : std::vector<int>(7, 0));
            ASSERT_NE(log, nullptr);
            Advance(0.5);
            KeepSnapshot(DrawScreen(), std::string("report-log-") + (bookNum ? "books-" : "empty-") + suffix);
            noMissingKeys(*log->node());
            log->CloseUIDestroy();
            RunFrames(1);
        }
        ClassExtent::openUI(nullptr, UILayoutConstants::ReportRulePath, UILayoutConstants::ReportRuleName);
        RunFrames(1);
        Advance(0.3);
        KeepSnapshot(DrawScreen(), std::string("report-rules-") + suffix);
        ClassExtent::closeUI(nullptr, UILayoutConstants::ReportRuleName, false);
        RunFrames(1);
    }
}

}  // namespace
