/*
 * Checks the weekly reading report from the server's raw answer up to the report tab, the reading
 * log and the share card. Seeded() works out from the server's own seed file what a week must
 * hold, and that Week is compared with the answer from Ask() or, through TabShows() and
 * LogShows(), with the widgets. Both sides must agree on what day it is, so SetUp() sets the clock
 * before it logs in. Answers arrive while frames run, so the helpers poll with Until() instead of
 * blocking.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "folimo/BuildPaths.h"
#include "DevServerProcess.h"
#include "engagement/atlas/AtlasLogic.h"
#include "engagement/report/ReportBookDetailsUI.h"
#include "engagement/report/ReportBookUI.h"
#include "engagement/report/ReportSingleBook.h"
#include "engagement/report/ReportUI.h"
#include "engagement/report/ReportWeek.h"
#include "engagement/share/ReportShareUi.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/storage/Platform.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/entities/SettlementData.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/files/Files.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "support/HostBridgeDouble.h"
#include "support/SettingsTabs.h"

using namespace folimo;
using namespace folimo::test;
namespace fs = std::filesystem;

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kReport = "/api/pb/operate/v2/report";

// What a week of the seeded log holds: per day Monday first, the books read and their minutes.
struct Week {
    // Seven zeros; written as {7, 0} it would be a vector of two elements.
    std::vector<int> counts = std::vector<int>(7, 0);
    int books = 0;
    int minutes = 0;
};

// The sample parent's weekly report against the local server's reading log. The app's clock is
// the machine's, in UTC, as the server dates its log.
class ReportE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        // Seeded() counts days back from LocalNow(). With another clock or offset, a reading near
        // midnight could land on a different day, or even in a different week, than the server
        // gives it.
        wallClock().Set(std::chrono::system_clock::now());
        wallClock().SetUtcOffset(0);
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        BrenvikBook::Instance()->SetSdkLogicImplement(&host);
        LogIn();
    }
    // The pointer handed over in SetUp() refers to a member of this fixture, so it is cleared
    // before that member is destroyed.
    void TearDown() override { BrenvikBook::Instance()->SetSdkLogicImplement(nullptr); }

    // Until the login's last steps (the user information among them) are over: each
    // restarts an open report tab at this week.
    void LogIn() {
        // The bus count keeps growing, so the count from before this login is the baseline.
        // Without it, a second LogIn() in the same test would be satisfied by the first login's
        // event.
        const int before = bus().Count(BrenvikEventName::LoginOver);
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginPhone("13800000001", "abcd1234", "+86");
        Until([&] { return bus().Count(BrenvikEventName::LoginOver) > before && UserMgr::Instance().IsAccountUser(); },
              "the parent's login");
        Advance(1);
    }
    // A timeout is a fatal failure, but it returns only from this helper; callers go on unless
    // they check for themselves.
    void Until(const std::function<bool()>& done, const std::string& what) {
        ASSERT_TRUE(RunFramesUntil(done)) << what << "\n" << log.All();
    }

    // The seeded readings of the sample parent, dated back from today.
    static Week Seeded(int offset) {
        std::ifstream in(fs::path(FOLIMO_SOURCE_ASSETS) / "../tools/devserver/fixtures/state/readings.json");
        const auto seed = Json::parse(in, nullptr, false);
        const auto today = std::chrono::floor<std::chrono::days>(LocalNow());
        const auto monday = std::chrono::floor<std::chrono::days>(ReportWeek::At(offset).monday);
        Week week;
        for (const auto& reading : seed["readings"]["4294967301"]) {
            // Day index within the wanted week, 0 for Monday. If today is a Wednesday and offset
            // is 0, monday lies 2 days back: a reading 1 day old gives 1, Tuesday, and one 3 days
            // old gives -1 and is dropped. With offset -1 monday lies 9 days back, so the same
            // 3-day-old reading gives 6, Sunday.
            const auto day = (today - std::chrono::days(reading["daysBefore"].get<int>()) - monday).count();
            if (day < 0 || day > 6) continue;
            ++week.counts[static_cast<std::size_t>(day)];
            // Counts readings, not distinct titles, so a book read twice adds two.
            ++week.books;
            week.minutes += reading["minutes"].get<int>();
        }
        return week;
    }
    // Used as an index into a week's days; the REPORTS_CHART_ labels count from 1, so they need
    // this value plus one.
    static int Weekday() {  // Monday 0
        return static_cast<int>((std::chrono::floor<std::chrono::days>(LocalNow()) -
                                 std::chrono::floor<std::chrono::days>(ReportWeek::At(0).monday))
                                    .count());
    }

    // A report call of the session's user, straight to the server: the answer's envelope.
    Json Ask(const std::string& query) {
        // Goes past the app's own request layer, so a test can see the envelope's code and data
        // even when the call is refused.
        HttpRequest request = HttpRequest::Get(server.Url(kReport) + query);
        request.headers.Add("Authorization", UserMgr::Instance().Token());
        auto op = rt().Service<HttpClient>().Send(request);
        Until([&] { return op->isDone(); }, "the report's answer");
        // With exceptions turned off, a reply that is not JSON gives a discarded value instead of
        // throwing.
        return Json::parse(op->text(), nullptr, false);
    }
    // Reads the user id at the time of the call, so after a new login the same offset asks for the
    // new user's week.
    std::string WeekQuery(int offset) const {
        const ReportWeek week = ReportWeek::At(offset);
        return "?userId=" + UserMgr::Instance().UserID() + "&startTimeStr=" + ReportWeek::DateText(week.monday) +
               "&endTimeStr=" + ReportWeek::DateText(week.sunday);
    }
    void Post(const std::string& path, const std::string& body) {
        auto op = rt().Service<HttpClient>().Send(HttpRequest::Post(server.Url(path), body));
        Until([&] { return op->isDone(); }, path);
        ASSERT_EQ(op->responseCode(), 200) << path;
    }
    // A Mirel book read to its end for 125 s (3 minutes), reported through the read-over route.
    void Finish(const std::string& code) {
        // The read time is not an argument of SetRecordV2 but is set in TimeTools, so it has to be
        // in place before the call. 125 s is 2 minutes and 5 seconds, and the started minute
        // counts in full.
        TimeTools::ReadTime() = 125;
        TimeTools::ReadTimeIsGet() = true;
        auto finished = NetWorkMgr::Instance().SetRecordV2<SettlementData>(code);
        Until([&] { return finished.IsCompleted(); }, "the read-over answer");
        ASSERT_TRUE(finished.Result().has_value());
    }

    // The result can be null if the tab was not found, so the tests assert on it before use.
    ReportUI* OpenTab() {
        OpenSettingsPanel(SettingTogTypes::Report);
        RunFrames(3);
        return Tab();
    }
    static ReportUI* Tab() { return SettingsTab<ReportUI>(); }
    static ReportBookUI* Log() { return ClassExtent::getPanel<ReportBookUI>(nullptr, UILayoutConstants::ReportBooksName); }
    // The error form must be hidden too, so a failed load does not pass for a filled week. The
    // counts are turned into doubles because the chart's series is compared as a vector of
    // doubles.
    static bool Shows(const ReportUI& tab, const Week& week) {
        std::vector<double> counts(week.counts.begin(), week.counts.end());
        return tab.bookCounts->text() == std::to_string(week.books) && tab.bookTimes->text() == std::to_string(week.minutes) &&
               tab.lineChart->Series(0) == counts && !tab.loadFail->activeSelf();
    }
    void TabShows(const Week& week, const std::string& what) {
        // Tab() is looked up again on each poll instead of being held across frames.
        Until([&] { return Shows(*Tab(), week); }, what + ": expected " + std::to_string(week.books) + " books, " +
                                                       std::to_string(week.minutes) + " minutes; shown " +
                                                       Tab()->bookCounts->text() + ", " + Tab()->bookTimes->text());
    }
    static std::vector<ReportBookDetailsUI*> Blocks(ReportBookUI& log) {
        std::vector<ReportBookDetailsUI*> blocks;
        // Hidden children are left out, so just the blocks on show are compared with the expected
        // days.
        for (Node* child : log.content->Children())
            if (child->activeSelf()) blocks.push_back(child->GetComponent<ReportBookDetailsUI>());
        return blocks;
    }
    static std::vector<ReportSingleBook*> Rows(ReportBookDetailsUI& block) {
        std::vector<ReportSingleBook*> rows;
        for (Node* child : block.content->Children())
            if (child->activeSelf()) rows.push_back(child->GetComponent<ReportSingleBook>());
        return rows;
    }
    // The log lists one block per day with books, labelled by its day, a row per reading.
    using Blocks_ = std::vector<std::pair<std::string, std::size_t>>;
    // Takes the localization key of the day label, not its translated text, so the comparison does
    // not depend on the language.
    static Blocks_ Listed(ReportBookUI& log) {
        Blocks_ shown;
        for (ReportBookDetailsUI* block : Blocks(log)) shown.emplace_back(block->week->KeyString, Rows(*block).size());
        return shown;
    }
    // Days without books get no block. Counts of 2, 0, 1, 0, 0, 0, 0 expect two entries:
    // REPORTS_CHART_1 with 2 rows and REPORTS_CHART_3 with 1. A week without readings expects an
    // empty list.
    void LogShows(const Week& week, const std::string& what) {
        Blocks_ expected;
        for (int d = 0; d < 7; ++d)
            if (week.counts[d] > 0) expected.emplace_back("REPORTS_CHART_" + std::to_string(d + 1), week.counts[d]);
        Until([&] { return Log() && Listed(*Log()) == expected; }, what);
    }
    // Lets 0.6 s pass before drawing. The name "tab" in English is kept as report-server-tab-en.
    void Snapshot(const std::string& name, bool english) {
        Advance(0.6);
        KeepSnapshot(DrawScreen(), "report-server-" + name + (english ? "-en" : "-zh"));
    }

    // GoogleTest builds a new fixture object for each test, so each one talks to its own server
    // process.
    devserver::DevServerProcess server;
    HostBridgeDouble host;
};

// Offsets run from 0, this week, down to the negative kOldest. After that a finished book must
// raise this week by one book and 3 minutes, and a reset must bring back the seeded figures.
TEST_F(ReportE2E, TheServerAnswersEachWeekOfTheLogAddsFinishedBooksAndForgetsThemOnReset) {
    for (int offset = 0; offset >= ReportWeek::kOldest; --offset) {
        const Json answer = Ask(WeekQuery(offset));
        ASSERT_EQ(answer["code"], 200) << offset;
        const Week seeded = Seeded(offset);
        EXPECT_EQ(answer["data"]["books"], seeded.books) << offset;
        EXPECT_EQ(answer["data"]["readTime"], seeded.minutes) << offset;
        // Fatal, because the loop below indexes days 0 to 6 and reading past the end of a const
        // JSON array is undefined.
        ASSERT_EQ(answer["data"]["weekData"].size(), 7u);
        for (std::size_t d = 0; d < 7; ++d) {
            const Json& day = answer["data"]["weekData"][d];
            EXPECT_EQ(day["bookCount"], seeded.counts[d]) << offset << " day " << d;
            EXPECT_EQ(day["bookList"].size(), static_cast<std::size_t>(seeded.counts[d]));
            for (const Json& book : day["bookList"]) {
                EXPECT_TRUE(book["readTime"].is_number_integer());
                EXPECT_NE(book["bookName"], book["bookCode"]) << "the catalogue's own fields";
                EXPECT_TRUE(book["coverUrl"].get<std::string>().starts_with(server.Url("/static/covers/")));
            }
        }
        // This week is exempt: early in the week it may hold no seeded reading yet.
        if (offset < 0) EXPECT_GT(seeded.books, 0) << "every earlier week of the sample log has books";
    }

    Finish("MB1001");
    Json today = Ask(WeekQuery(0))["data"];
    EXPECT_EQ(today["books"], Seeded(0).books + 1);
    EXPECT_EQ(today["readTime"], Seeded(0).minutes + 3);
    // A reference into today, which is therefore kept as a named copy. The new reading is expected
    // last in its day's list.
    const Json& row = today["weekData"][Weekday()]["bookList"].back();
    EXPECT_EQ(row["bookCode"], "MB1001");
    EXPECT_EQ(row["bookName"], "会唱歌的树");
    EXPECT_EQ(row["readTime"], 3);

    Post("/test/reset", "{}");
    // Gives the next Ask() a session begun after the reset.
    LogIn();
    EXPECT_EQ(Ask(WeekQuery(0))["data"]["books"], Seeded(0).books) << "the reset forgets the finished book";
}

// A refusal shows in the body: code 500 and null data.
TEST_F(ReportE2E, ABadDateAnotherAccountOrAGuestGetsCode500) {
    const std::string user = UserMgr::Instance().UserID();
    const ReportWeek week = ReportWeek::At(-1);
    const std::string monday = ReportWeek::DateText(week.monday), sunday = ReportWeek::DateText(week.sunday);
    // The queries are close to valid ones, so that a single rule decides. 2025-1-6 to 2025-1-12 is
    // a real Monday to Sunday with just the zeros missing, and 2025-02-24 is a real Monday whose
    // given end day does not exist.
    const std::string refused[] = {
        "?userId=" + user + "&endTimeStr=" + sunday,                                  // no start
        "?userId=" + user + "&startTimeStr=2025-13-01&endTimeStr=2025-13-07",         // no such month
        "?userId=" + user + "&startTimeStr=2025-02-24&endTimeStr=2025-02-30",         // no such day
        "?userId=" + user + "&startTimeStr=2025-1-6&endTimeStr=2025-1-12",            // not zero-padded
        "?userId=" + user + "&startTimeStr=" + monday + "&endTimeStr=" + monday,       // not a week
        "?userId=" + user + "&startTimeStr=yyyy-mm-dd&endTimeStr=" + sunday,
        "?userId=4294967302&startTimeStr=" + monday + "&endTimeStr=" + sunday,        // another account's
    };
    for (const auto& query : refused) {
        const Json answer = Ask(query);
        EXPECT_EQ(answer["code"], 500) << query;
        EXPECT_TRUE(answer["data"].is_null()) << query;
    }
    // The same session asking properly gets its week, so the refusals above come from the queries
    // and not from the login.
    EXPECT_EQ(Ask(WeekQuery(-1))["code"], 200);

    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
    // The token is awaited as well, so that the refusal below concerns a logged-in guest and not a
    // call without a session.
    Until([] { return !UserMgr::Instance().IsAccountUser() && !UserMgr::Instance().Token().empty(); }, "the guest login");
    EXPECT_EQ(Ask(WeekQuery(-1))["code"], 500) << "a guest has no report";
}

// Follows two separate week positions: the tab's own offset, and that of the reading log, which
// starts from the week the tab shows and then pages by itself.
TEST_F(ReportE2E, TheTabPagesThroughTheLogOpensTheReadingLogAndShowsAFinishedBook) {
    ReportUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->reprotsPanel->activeSelf());
    TabShows(Seeded(0), "this week");
    EXPECT_EQ(tab->day->text(), ReportWeek::At(0).TabHeading());
    // There is no week after this one to page to.
    EXPECT_FALSE(tab->rightBtn->interactable());

    for (int offset = -1; offset >= ReportWeek::kOldest; --offset) {
        ASSERT_TRUE(ui::Tap(*tab->leftBtn->node()));
        TabShows(Seeded(offset), "week " + std::to_string(offset));
        EXPECT_EQ(tab->day->text(), ReportWeek::At(offset).TabHeading());
        EXPECT_TRUE(tab->shareBtn->interactable());
    }
    EXPECT_FALSE(tab->leftBtn->interactable()) << "thirteen weeks in all";
    ASSERT_TRUE(ui::Tap(*tab->rightBtn->node()));
    TabShows(Seeded(ReportWeek::kOldest + 1), "a week forward");

    // The log of the week shown, paged on its own.
    ASSERT_TRUE(ui::Tap(*tab->node()->Find("Report/ReadMoreBtn")));
    Until([] { return Log() != nullptr; }, "the reading log");
    LogShows(Seeded(ReportWeek::kOldest + 1), "the log of the week shown");
    // The log started at kOldest + 1, so one step forward makes it kOldest + 2.
    ASSERT_TRUE(ui::Tap(*Log()->rightBtn->node()));
    EXPECT_EQ(Log()->day->text(), ReportWeek::At(ReportWeek::kOldest + 2).LogHeading());
    LogShows(Seeded(ReportWeek::kOldest + 2), "the log's next week");
    Log()->BackBtnClick();
    TabShows(Seeded(0), "the tab restarts at this week");
    EXPECT_EQ(tab->offset, 0);

    // A book finished now joins this week, in today's block.
    Finish("MB1001");
    // Closing and reopening the panel makes the tab load its week afresh; the old tab pointer is
    // replaced along with it.
    ClassExtent::closeUI(nullptr, UILayoutConstants::SettingsPanelUIName, false);
    RunFrames(2);
    tab = OpenTab();
    // The expected week is the seeded one plus what Finish() reported: one book, 3 minutes, and
    // one more on today's point of the chart.
    Week now = Seeded(0);
    ++now.books;
    now.minutes += 3;
    ++now.counts[Weekday()];
    TabShows(now, "this week with the finished book");
    EXPECT_TRUE(tab->shareBtn->interactable());
    ASSERT_TRUE(ui::Tap(*tab->node()->Find("Report/ReadMoreBtn")));
    LogShows(now, "the log with the finished book");
    // Blocks run from Monday to Sunday, and nothing is read after today, so today's block is the
    // last one.
    ReportBookDetailsUI* today = Blocks(*Log()).back();
    EXPECT_EQ(today->week->KeyString, "REPORTS_CHART_" + std::to_string(Weekday() + 1));
    ReportSingleBook* row = Rows(*today).back();
    EXPECT_EQ(row->bookName->text(), "会唱歌的树");
    EXPECT_EQ(row->readTime->text(), "3");
}

TEST_F(ReportE2E, AFailedWeekShowsTheErrorFormUntilAWeekAnswersAgain) {
    ReportUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    TabShows(Seeded(0), "this week");
    // Tells the server to fail the report route. The test relies on the request for week -1 using
    // that failure up, since week -2 must answer again.
    Post("/test/fail", std::string(R"({"path":")") + kReport + R"(","code":500})");
    ASSERT_TRUE(ui::Tap(*tab->leftBtn->node()));
    Until([&] { return tab->loadFail->activeSelf(); }, "the error form");
    EXPECT_EQ(tab->day->text(), ReportWeek::At(-1).TabHeading());
    // A dash stands in for the number, so the previous week's count is not left under the new
    // heading.
    EXPECT_EQ(tab->bookCounts->text(), "-");
    EXPECT_FALSE(tab->shareBtn->interactable());
    // Tap returns false when the node cannot be reached, here because another one covers it.
    EXPECT_FALSE(ui::Tap(*tab->node()->Find("Report/ReadMoreBtn"))) << "the error form lies over the week";
    Snapshot("error", true);
    ASSERT_TRUE(ui::Tap(*tab->leftBtn->node()));
    TabShows(Seeded(-2), "the next answer fills the tab again");
}

TEST_F(ReportE2E, TheWeeksShareCardHandsTheHostItsPicture) {
    ReportUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(ui::Tap(*tab->leftBtn->node()));
    const Week week = Seeded(-1);
    TabShows(week, "last week");
    ASSERT_TRUE(ui::Tap(*tab->shareBtn->node()));
    Until([] { return ClassExtent::getPanel<ReportShareUi>(nullptr, UILayoutConstants::ReportShareName) != nullptr; },
          "the share card");
    auto* card = ClassExtent::getPanel<ReportShareUi>(nullptr, UILayoutConstants::ReportShareName);
    EXPECT_EQ(card->readBooks->text(), std::to_string(week.books));
    EXPECT_EQ(card->readTimes->text(), std::to_string(week.minutes));
    const fs::path picture = fs::path(Platform::PERSISTENT_DATA_PATH()) / "ReportShareImage" / "ReportShareShot.png";
    // The host double records its calls as text, so the expected entry is the call's name with the
    // share text and the picture's path, joined by a comma.
    const std::string shared = "ShareCall(" + std::string(ReportShareUi::kShareText) + "," + picture.string() + ")";
    Until([&] { return std::ranges::find(host.calls, shared) != host.calls.end(); }, "the share call");
    // Read after the share call was seen, since that call hands over this path and the picture has
    // to be complete by then.
    const auto bytes = Files::ReadBytes(picture);
    ASSERT_TRUE(bytes.has_value());
    const auto image = DecodeImage(*bytes);
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(image->width, 100);
    EXPECT_GT(image->height, 100);

    // The host's share sheet answers: the card closes and the album asks once for the first share's reward.
    auto& atlas = *LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
    // The album's data is loaded before the share ends, because the reward check below reads its
    // rewardsFlag.
    atlas.AtlasDataGet();
    Until([&] { return atlas.AtlasDataIsReady; }, "the album");
    // The double does not answer a share by itself, so the test sends the event that ends it.
    const auto shareEnds = [] {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::ShareEnd, std::make_shared<CommonBoolDataEventParams>(true));
    };
    shareEnds();
    Until([] { return ClassExtent::getPanel<ReportShareUi>(nullptr, UILayoutConstants::ReportShareName) == nullptr; },
          "the card's close");
    Until([&] { return atlas.AtlasData->rewardsFlag; }, "the first share's reward");
    ASSERT_TRUE(server.Logged("GET /api/pb/rewards/share"));
    // A second ended share must not ask again. The half second that follows gives a wrong request
    // time to reach the server's log before the count.
    shareEnds();
    Advance(0.5);
    const std::string served = server.Log();
    std::size_t asked = 0;
    // Starting again one past each match counts every log entry once.
    for (auto at = served.find("GET /api/pb/rewards/share"); at != std::string::npos; at = served.find("GET /api/pb/rewards/share", at + 1))
        ++asked;
    EXPECT_EQ(asked, 1u);
}

// The language is set before the tab opens, and the log and the panel are closed at the end of
// each round so that the next one opens afresh. Ending in Chinese does not affect other tests, as
// SetUp() sets English again.
TEST_F(ReportE2E, TheTabAndTheLogFilledFromTheServerInBothLanguages) {
    for (const bool english : {true, false}) {
        LocaliZationMgr::SetLanguage(english ? LanguageTypeVorn::English : LanguageTypeVorn::ChineseSimplified);
        ReportUI* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(ui::Tap(*tab->leftBtn->node()));
        TabShows(Seeded(-1), "last week");
        Snapshot("tab", english);
        ASSERT_TRUE(ui::Tap(*tab->node()->Find("Report/ReadMoreBtn")));
        Until([] { return Log() != nullptr; }, "the reading log");
        Snapshot("log", english);
        Log()->CloseUIDestroy();
        ClassExtent::closeUI(nullptr, UILayoutConstants::SettingsPanelUIName, false);
        RunFrames(2);
    }
}

}  // namespace
