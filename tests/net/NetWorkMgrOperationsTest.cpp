/*
 * Checks the named network operations one by one: what they send, what they make of the answers
 * and what they must keep out of the log. The base fixture signs in a parent and loads a selected
 * child, then forgets the requests made on the way, so that a case counts from zero. Two further
 * fixtures build on it, one for the report of a finished book and one for the phone form, whose
 * number passes through a check, a survey on a second host and a list of leads. Much of the state
 * lives in singletons, so looping cases put it back before a row starts.
 */
#include "folimo/BuildPaths.h"
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "LoginTestApp.h"
#include "framework/records/RewardConfigData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/liuzi/LiwuHeLiuZi.h"
#include "home/main/MainUI.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/SettlementData.h"
#include "net/entities/UserRightData.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "reading/controller/BrenvikBook.h"
#include "platform/runtime/Node.h"
#include "reading/installer/QuarnBookDownloader.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// An unusual text, so that finding it in the log can hardly be a coincidence.
constexpr const char* kToken = "T0KEN-x9";
constexpr const char* kSurveyHost = "http://survey.test";

// A moment on 1 January 2026, the day the expected createTime texts carry as well.
std::chrono::sys_seconds Utc(int h, int m, int s) {
    using namespace std::chrono;
    return sys_days{year{2026} / 1 / 1} + hours{h} + minutes{m} + seconds{s};
}

// The named operations against scripted answers, with a signed-in parent (user 9).
class Operations : public LoginApp {
protected:
    Operations() : LoginApp(FOLIMO_TEST_FIXTURES) {
        // The survey runs on its own host, which lets a test tell its requests from those to the
        // API.
        rt().mutableSettings().Set("server_url", kSurveyHost);
        UserMgr::Instance().UserEntity = {"9", std::string("Bearer ") + kToken, "parent@example.test", 1, 0};
        UserMgr::Instance().UserLoginType = LoginType::parent;
        // The real list load, past the recording double: the selected child's link is approved.
        Answer("/api/pb/user/student/list", Ok(R"([{"id":7,"selected":true,"applyStatus":2}])"));
        // The qualified name bypasses the recording override, so this sends the list request and
        // fills the real child data.
        students->StudentLogic::GetStudentList(true).Forget();
        RunFrames(3);
        // Drops the list request just made; the cases expect their own request to be the first.
        http->Clear();
    }

public:  // for the cases' start actions
    NetWorkMgr& net() { return NetWorkMgr::Instance(); }
    // Needs at least one request, since taking the last of an empty list is undefined.
    const ScriptedHttpClient::Recorded& Last() const { return http->requests().back(); }
    // Makes the child itself the signed-in user, in contrast to SeatSelectedChild, where the
    // parent stays signed in.
    void SeatChild(std::int64_t id) {
        StudentAccountData child;
        child.id = id;
        UserMgr::Instance().StudentAccount = child;
        UserMgr::Instance().UserLoginType = LoginType::student;
    }
    // The selected child's class link is approved (see the constructor); the seat is the one reported.
    void SeatSelectedChild(std::int64_t seat) { students->SetSeadId(seat); }
    void SetTraceId(std::int64_t id) { LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>()->traceld = id; }
    // The log holds neither the token nor anything of the bodies sent.
    void ExpectNothingSecretLogged(const std::string& body) {
        EXPECT_FALSE(log.Contains(kToken));
        // An empty text is found in any log, so operations without a body are left out of this
        // search.
        if (!body.empty()) {
            EXPECT_FALSE(log.Contains(body)) << body;
        }
    }
};

// One table for operations of different shape: a row's action starts it, and the request that
// results is compared field by field.
TEST_F(Operations, EachOperationSendsItsMethodPathAndBody) {
    struct Case {
        const char* name;
        std::function<void(Operations&)> start;
        HttpMethod method;
        std::string path;
        std::string body;
        bool authorized;
    };
    // The report of book B1 closed on page 3 after 65 s of reading 77, once `seat` set up the session.
    const auto closeAfter = [](void (*seat)(Operations&)) {
        // Captures the function pointer by value, so the returned action stays valid after
        // closeAfter has ended. The session is set up when the row runs, not when the table is
        // built.
        return [seat](Operations& t) {
            seat(t);
            t.SetTraceId(77);
            t.net().ExitReadingReport("B1", 3, 65).Forget();
        };
    };
    const std::string kClosePath = "/api/pb/mybooks/user/reading/close";
    // Leaves the object open on purpose: a row adds either the seat and the closing brace or the
    // brace alone.
    const std::string kClosed =
        R"({"bookCode":"B1","pageNum":3,"readTime":65,"traceId":77,"createTime":"2026-01-01 00:00:00")";
    // The three reports of a closed book differ in the seat alone: the child's own id, the seat of
    // the parent's selected child, or no seatId key at all.
    const Case kCases[] = {
        {"reward rights", [](Operations& t) { t.net().UserRight<UserRightData>(42, true).Forget(); }, HttpMethod::Get,
         "/api/pb/rewards/register?userId=42&needReadRewards=True", "", true},
        {"reward rights without reading", [](Operations& t) { t.net().UserRight<UserRightData>(42, false).Forget(); },
         HttpMethod::Get, "/api/pb/rewards/register?userId=42&needReadRewards=False", "", true},
        {"reward configuration", [](Operations& t) { t.net().RewardConfig<RewardConfigData>(nullptr).Forget(); },
         HttpMethod::Get, "/api/pb/rewards/config", "", true},
        {"app key", [](Operations& t) { t.net().GetAppKey(nullptr); }, HttpMethod::Get, "/api/pb/secretKey/ANDROID", "",
         true},
        {"update", [](Operations& t) { t.net().GetAppUpdateInfo(nullptr); }, HttpMethod::Get,
         "/api/pb/versionpgrade/find/android", "", true},
        {"read books of a user", [](Operations& t) { t.net().GetReadBookCount("9", nullptr).Forget(); }, HttpMethod::Get,
         "/api/pb/operate/report3?userId=9", "", true},
        {"ops configuration", [](Operations& t) { t.net().GetOpsConfiguration(); }, HttpMethod::Get, "/api/pb/sys/begin",
         "", false},
        {"recommendations", [](Operations& t) { t.net().GetRecommendBooks("B1"); }, HttpMethod::Post,
         "/api/pb/read/finish/recommend", R"({"bookCode":"B1"})", true},
        {"book closed by a seated child", closeAfter([](Operations& t) { t.SeatChild(15); }), HttpMethod::Post,
         kClosePath, kClosed + R"(,"seatId":15})", true},
        {"book closed by a parent whose child is seated", closeAfter([](Operations& t) { t.SeatSelectedChild(15); }),
         HttpMethod::Post, kClosePath, kClosed + R"(,"seatId":15})", true},
        {"book closed by a parent without a seat", closeAfter([](Operations&) {}), HttpMethod::Post, kClosePath,
         kClosed + "}", true},
    };
    // The offset makes local time and UTC differ: the expected createTime is 00:00:00, and one
    // taken from local time would read 08:00:00.
    wallClock().SetUtcOffset(8 * 3600);  // 08:00 local is midnight in UTC
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        http->Clear();
        // A row may have signed in a child. Without this reset the parent rows after it would
        // report that child's seat.
        UserMgr::Instance().UserLoginType = LoginType::parent;
        UserMgr::Instance().StudentAccount.reset();
        // Zero stands for no seat, which the last row relies on when it expects a body without
        // seatId.
        SeatSelectedChild(0);
        c.start(*this);
        // No frame has run since the start, so the request must go out within the call.
        ASSERT_EQ(http->requests().size(), 1u);
        EXPECT_EQ(Last().method, c.method);
        EXPECT_EQ(Last().url, kHost + c.path);
        EXPECT_EQ(Last().body, c.body);
        EXPECT_EQ(Last().headers.Find("Authorization").has_value(), c.authorized);
        // Lets the request come to an end first, so that what is logged about its outcome is
        // searched too.
        RunFrames(2);
        ExpectNothingSecretLogged(c.body);
    }
}

// Reads the rights and the configuration into the same type, so one table of answers serves both
// operations.
TEST_F(Operations, EntityResultsAreTheDataOfA200AndNoneOtherwise) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        std::optional<int> count;  // rewardsCount of the result, none for no result
        bool callbackRuns;
    };
    const Case kCases[] = {
        {"200 with data", Ok(R"({"rewardsFlag":true,"rewardsType":2,"rewardsCount":5})"), 5, true},
        {"200 with data as text code", ScriptedHttpClient::Answer::Reply(
                                           200, R"({"code":"200","data":{"rewardsCount":4}})"), 4, true},
        {"200 without data", Code(200), std::nullopt, true},
        {"an error envelope", ScriptedHttpClient::Answer::Reply(200, R"({"code":500,"data":{"rewardsCount":5}})"),
         std::nullopt, true},
        {"data of the wrong shape", Ok(R"({"rewardsCount":"many"})"), std::nullopt, true},
        {"not JSON", ScriptedHttpClient::Answer::Reply(200, "<html>"), std::nullopt, true},
        {"no answer", ScriptedHttpClient::Answer::ConnectionFailure(), std::nullopt, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        http->Clear();
        ClassExtent::closeUI(nullptr, UILayoutConstants::NetWorkTipName, false);  // the last case's tip
        Answer("/api/pb/rewards/register", c.answer);
        Answer("/api/pb/rewards/config", c.answer);
        auto rights = net().UserRight<UserRightData>(42, true);
        int calls = 0;
        // Counts calls whatever the argument, so a call with an empty result is seen as well.
        const std::function<void(const std::optional<UserRightData>&)> counted = [&calls](const auto&) { ++calls; };
        auto config = net().RewardConfig<UserRightData>(counted);
        RunFrames(3);
        // The results are read further down, which makes sense just for tasks that have ended.
        ASSERT_TRUE(rights.IsCompleted());
        ASSERT_TRUE(config.IsCompleted());
        for (auto* result : {&rights.Result(), &config.Result()}) {
            EXPECT_EQ(result->has_value(), c.count.has_value());
            // Reads the count where both sides have one; a mismatch has been reported by the line
            // before.
            if (*result && c.count) {
                EXPECT_EQ((*result)->rewardsCount, *c.count);
            }
        }
        EXPECT_EQ(calls, c.callbackRuns ? 1 : 0);
    }
}

// The secret has to get through to the callback in full while the log shows neither half of the
// answer.
TEST_F(Operations, TheAppKeyReachesTheCallerAndNeverTheLog) {
    Answer("/api/pb/secretKey/ANDROID", Ok(R"({"appKey":"K3Y-abc","appSecret":"S3CRET-def"})"));
    std::string received;
    const NetWorkMgr::Callback keep = [&received](const std::string& text) { received = text; };
    net().GetAppKey(keep);
    RunFrames(2);
    // Asks just that the secret is contained in the text, and leaves the form in which the answer
    // is passed on open.
    EXPECT_NE(received.find("S3CRET-def"), std::string::npos);
    EXPECT_FALSE(log.Contains("K3Y-abc"));
    EXPECT_FALSE(log.Contains("S3CRET-def"));
}

class FinishedBook : public Operations {
protected:
    static constexpr const char* kPath = "/api/pb/operate/v4/record";
    // Looks for the first request to the record path and gives its readTime as text, so a number 3
    // comes back as "3". No such request, a body that isn't JSON or a missing field gives none.
    std::optional<std::string> ReadTimeSent() const {
        for (const auto& r : http->requests())
            if (r.url == std::string(kHost) + kPath) {
                const auto body = json::ParseJson(r.body);
                return body ? json::TextOf(*body, "readTime") : std::nullopt;
            }
        return std::nullopt;
    }
};

// For this book the reading time comes from outside through TimeTools, so the report has to wait
// for it.
TEST_F(FinishedBook, AMirelBookWaitsForTheHostReadersTimeAndReportsItsMinutes) {
    Answer(kPath, Ok(R"({"atlasRecordResult":{"atlasFlag":true,"atlasResult":{"atlasId":3,"gainStats":1}}})"),
           HttpMethod::Post);
    SetTraceId(77);
    auto report = net().SetRecordV2<SettlementData>("MB1");
    // Five seconds pass with the flag unset. They show up again in the expected createTime,
    // 00:00:05, so that time is taken when the report is sent and not when it is asked for.
    Advance(5);
    EXPECT_TRUE(http->requests().empty()) << "nothing before the host's time";
    // 125 seconds are 2 minutes and 5 seconds and are reported as 3, so a plain division by 60,
    // which gives 2, wouldn't do.
    TimeTools::ReadTime() = 125;
    // The flag is what ends the wait; the value alone doesn't say whether it is new.
    TimeTools::ReadTimeIsGet() = true;
    RunFrames(3);
    ASSERT_EQ(http->requests().size(), 1u);
    EXPECT_EQ(Last().body,
              R"({"userId":"9","bookCode":"MB1","readTime":3,"createTime":"2026-01-01 00:00:05","traceId":77})");
    EXPECT_TRUE(Last().headers.Find("Authorization").has_value());
    EXPECT_FALSE(TimeTools::ReadTimeIsGet()) << "the time is taken once";
    ASSERT_TRUE(report.IsCompleted());
    ASSERT_TRUE(report.Result());
    // Each level of the settlement is optional and has to be there before the next one is read.
    ASSERT_TRUE(report.Result()->atlasRecordResult);
    EXPECT_TRUE(report.Result()->atlasRecordResult->atlasFlag);
    ASSERT_TRUE(report.Result()->atlasRecordResult->atlasResult);
    EXPECT_EQ(report.Result()->atlasRecordResult->atlasResult->atlasId, 3);
    EXPECT_FALSE(log.Contains("atlasFlag")) << "answers are not logged";
}

// The time comes from what the player stored for the book, so the report doesn't depend on the
// flag in TimeTools.
TEST_F(FinishedBook, AnOwnMadeBookReportsThePlayersTimeAndZeroWhenItNeverTimedIt) {
    DownLoadBook record;
    record.bookCode = "FB1";
    record.quarnName = "moonboat";
    LoadBookDataMgr::Instance().DownloadBooks = {record};
    // The row without a time must come first, because a time once stored for FB1 would still be
    // there. 125 seconds give 3 minutes, but 20 seconds give 0, so a short start isn't rounded up
    // to 1.
    const std::pair<std::optional<std::int64_t>, const char*> kCases[] = {{std::nullopt, "0"}, {125, "3"}, {20, "0"}};
    for (const auto& [timed, minutes] : kCases) {
        SCOPED_TRACE(minutes);
        http->Clear();
        Answer(kPath, Ok("{}"), HttpMethod::Post);
        if (timed) QuarnBookDownloader::SetBvBookReadTime("FB1", *timed);
        auto report = net().SetRecordV2<SettlementData>("FB1");
        // Checked before a frame runs, with no flag set, so the report must leave within the call.
        EXPECT_EQ(http->requests().size(), 1u) << "no wait for the host";
        EXPECT_EQ(ReadTimeSent(), minutes);
        RunFrames(2);
        ASSERT_TRUE(report.IsCompleted());
        // An empty object counts as a settlement; its fields are simply absent.
        EXPECT_TRUE(report.Result());
    }
}

// The limit is closed in from both sides: still waiting at 14.5 seconds, given up at 15.5. A
// report that is given up sends nothing and leaves an error in the log.
TEST_F(FinishedBook, AMirelBookWithoutTheHostsTimeIsNotReportedAfterFifteenSeconds) {
    auto report = net().SetRecordV2<SettlementData>("MB1");
    Advance(14.5);
    EXPECT_FALSE(report.IsCompleted());
    Advance(1);
    ASSERT_TRUE(report.IsCompleted());
    EXPECT_FALSE(report.Result());
    EXPECT_TRUE(http->requests().empty());
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(FinishedBook, ARefusedReportGivesNoSettlement) {
    // Data is present, if empty, so it is the code 500 that has to make the difference.
    Answer(kPath, ScriptedHttpClient::Answer::Reply(200, R"({"code":500,"message":"busy","data":{}})"),
           HttpMethod::Post);
    // Set beforehand, so the report doesn't wait and three frames are enough.
    TimeTools::ReadTimeIsGet() = true;
    auto report = net().SetRecordV2<SettlementData>("MB1");
    RunFrames(3);
    ASSERT_TRUE(report.IsCompleted());
    EXPECT_FALSE(report.Result());
}

// The values live in the BrenvikBook singleton, and an answer overwrites just the keys it brings.
TEST_F(Operations, OpsConfigurationKeepsTheDefaultsUnlessA200CarriesData) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        int checkin, lock, hours;
        const char* country;
        bool ready;  // "KOpsConfigurationOk" is set (once set, it stays)
    };
    // The order counts: the ready mark can't be taken back, so the rows that expect it unset must
    // come before the first success.
    const Case kCases[] = {
        {"an error envelope", Code(500), 1, 1, 0, "US", false},
        {"200 without data", Code(200), 1, 1, 0, "US", false},
        {"no answer", ScriptedHttpClient::Answer::ConnectionFailure(), 1, 1, 0, "US", false},
        {"a part of the keys", Ok(R"({"checkinPopupConfig":0})"), 0, 1, 0, "US", true},
        {"every key and one more",
         Ok(R"({"checkinPopupConfig":0,"parentLockConfig":2,"registRewardsConfig":48,"countryCodeString":"CN","x":1})"),
         0, 2, 48, "CN", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        BrenvikBook* book = BrenvikBook::Instance();
        // The singleton keeps what the last row left, and the expected values count from the
        // defaults.
        book->checkinPopupConfig = book->parentLockConfig = 1;  // the controller's defaults again
        book->registRewardsConfig = 0;
        book->countryCodeString = "US";
        http->Clear();
        ClassExtent::closeUI(nullptr, UILayoutConstants::NetWorkTipName, false);  // the last case's tip
        Answer("/api/pb/sys/begin", c.answer);
        net().GetOpsConfiguration();
        RunFrames(3);
        EXPECT_EQ(book->checkinPopupConfig, c.checkin);
        EXPECT_EQ(book->parentLockConfig, c.lock);
        EXPECT_EQ(book->registRewardsConfig, c.hours);
        EXPECT_EQ(book->countryCodeString, c.country);
        EXPECT_EQ(RequestUtil::Instance().IsDataOk(RequestUtil::KOpsConfigurationOk), c.ready);
    }
}

// Tells apart an answer without books, which empties the list, and a failed one, which leaves the
// old list alone.
TEST_F(Operations, RecommendationsReplaceTheListAndQueueTheirCovers) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        std::vector<std::string> codes;
        std::set<std::string> covers;
    };
    const Case kCases[] = {
        {"two books and a null",
         Ok(R"({"pictureBookList":[{"bookCode":"B2","customCoverUrl":"http://cdn.test/b2.png"},null,)"
            R"({"bookCode":"B3","customCoverUrl":"http://cdn.test/b3.png"}]})"),
         {"B2", "B3"}, {"http://cdn.test/b2.png", "http://cdn.test/b3.png"}},
        {"an empty list", Ok(R"({"pictureBookList":[]})"), {}, {}},
        {"no list", Ok("{}"), {}, {}},
        {"an error envelope", Code(500), {"OLD"}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto old = std::make_shared<PictureBooks>();
        old->bookCode = "OLD";
        // Puts a known book in, so that a list left alone ("OLD") differs from one that was
        // emptied.
        LoadBookDataMgr::Instance().recommends = {old};
        http->Clear();
        // The covers are never answered: the requests are recorded, which is what the test looks
        // at, and no image is needed.
        http->Route(HttpMethod::Get, "http://cdn.test/b2.png", ScriptedHttpClient::Answer::NoAnswer());
        http->Route(HttpMethod::Get, "http://cdn.test/b3.png", ScriptedHttpClient::Answer::NoAnswer());
        Answer("/api/pb/read/finish/recommend", c.answer, HttpMethod::Post);
        net().GetRecommendBooks("B1");
        RunFrames(8);  // the cover queue starts one download every other frame
        std::vector<std::string> codes;
        // A book without a code would appear here as an empty text and fail the comparison instead
        // of going unnoticed.
        for (const auto& book : LoadBookDataMgr::Instance().recommends) codes.push_back(book->bookCode.value_or(""));
        EXPECT_EQ(codes, c.codes);
        // A set, because which cover is asked for first doesn't matter here.
        std::set<std::string> covers;
        for (const auto& r : http->requests())
            if (r.url.starts_with("http://cdn.test/")) covers.insert(r.url);
        EXPECT_EQ(covers, c.covers);
    }
}

TEST_F(Operations, TheTimeStampCountsSecondsSinceLocalMidnight) {
    wallClock().Set(Utc(5, 5, 9));
    wallClock().SetUtcOffset(8 * 3600);
    // 05:05:09 UTC is 13:05:09 at this offset: 13 * 3600 + 5 * 60 + 9 = 47109.
    EXPECT_EQ(NetWorkMgr::GetTimeStamp(), 47109);
    wallClock().SetUtcOffset(-6 * 3600);  // the day before, 23:05:09
    // 23 * 3600 + 5 * 60 + 9 = 83109. Six hours back cross midnight, so the result must wrap into
    // the previous day and not turn negative.
    EXPECT_EQ(NetWorkMgr::GetTimeStamp(), 83109);
}

// The main screen is open because an accepted survey changes its gift box, and a plain panel under
// the form's name stands in for the form.
class PhoneForm : public Operations {
protected:
    static constexpr const char* kVerify = "/api/pb/sys/phone/verify";
    static constexpr const char* kRetained = "/api/pb/user/retainedcapital/collect";
    PhoneForm() {
        rt().mutableSettings().Set("survey_channel", "chan-7");
        rt().mutableSettings().Set("survey_form_uid", 4242);
        // Answered here for the whole fixture, as an accepted number goes to this route next to
        // the survey.
        Answer(kRetained, Ok("null"), HttpMethod::Post);
        ClassExtent::openUI(this, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
        ClassExtent::openUI(this, "prefabs/UI/Test/PlainPanel", UILayoutConstants::LiuZiUIName);
        RunFrames(1);
    }
    // Sets the route directly, since Answer would put the API host in front.
    void AnswerSurvey(ScriptedHttpClient::Answer a) {
        http->Route(HttpMethod::Post, std::string(kSurveyHost) + "/webapi/surveyResult", std::move(a));
    }
    bool FormOpen() { return UIManager::Instance()->FindUIByUiStack(UILayoutConstants::LiuZiUIName) != nullptr; }
};

// Unencoded, the "&" in "1&x=2" would end the number and add a parameter x, and the "+" of the
// country code could be read as a space. The hex digits are expected in lower case, as in "%3d".
TEST_F(PhoneForm, TheVerifyQueryIsPercentEncoded) {
    const std::pair<const char*, const char*> kCases[] = {
        {"2025550123", "?identify=2025550123&countryCode=%2b1"},
        {"1&x=2", "?identify=1%26x%3d2&countryCode=%2b1"},
    };
    for (const auto& [phone, query] : kCases) {
        http->Clear();
        net().SendPhoneNumberToZoho(phone, "+1");
        ASSERT_EQ(http->requests().size(), 1u);
        EXPECT_EQ(Last().url, std::string(kHost) + kVerify + query);
        EXPECT_EQ(Last().headers.Find("Authorization"), std::string("Bearer ") + kToken);
    }
}

TEST_F(PhoneForm, ARefusedNumberShowsTheToastAndSendsNothingMore) {
    // The refusal has an HTTP status of 200, so the code in the envelope has to be looked at
    // before the number is passed on.
    Answer(kVerify, Code(10030, "invalid phone"));
    net().SendPhoneNumberToZoho("2025550123", "+1");
    RunFrames(3);
    EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIByKeyName), std::vector<std::string>{"PHONE_WRONG"});
    // The check is the one request: neither the survey nor the leads may hear of a refused number.
    EXPECT_EQ(http->requests().size(), 1u);
    EXPECT_TRUE(FormOpen());
}

// The order is fixed: the check at index 0, the survey at 1, the lead at 2. The token belongs to
// the API host and must not reach the survey's.
TEST_F(PhoneForm, AnAcceptedNumberGoesToTheSurveyWithoutTheTokenAndToTheRetainedLeads) {
    struct Case {
        const char* countryCode;
        const char* country;
    };
    // No country is found for "+999". The number is still sent, with an empty country.
    const Case kCases[] = {{"+1", "United States"}, {"+999", ""}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.countryCode);
        http->Clear();
        Answer(kVerify, Ok("null"));
        Answer(kRetained, Ok("null"), HttpMethod::Post);
        net().SendPhoneNumberToZoho("2025550123", c.countryCode);
        RunFrames(2);
        ASSERT_EQ(http->requests().size(), 3u);
        const auto& survey = http->requests()[1];
        EXPECT_EQ(survey.method, HttpMethod::Post);
        EXPECT_EQ(survey.url, std::string(kSurveyHost) + "/webapi/surveyResult");
        EXPECT_FALSE(survey.headers.Find("Authorization"));
        // This is JSON kept as a text within the outer JSON, so it is put together as a string and
        // not as an object.
        const std::string form = std::string(R"({"phone":"2025550123","email":"parent@example.test","country":")") +
                                 c.country + R"("})";
        json::Json expected = json::Json::object();
        expected["user_id"] = "9";
        expected["channel"] = "chan-7";
        expected["json"] = form;
        expected["ext"] = R"({"UID":4242})";
        expected["survey_type"] = 1;
        // The expected body goes through the same compact dump, which takes care of escaping the
        // nested texts and of the key order.
        EXPECT_EQ(survey.body, json::DumpCompact(expected));
        const auto& lead = http->requests()[2];
        EXPECT_EQ(lead.url, std::string(kHost) + kRetained);
        EXPECT_EQ(lead.body, R"({"phone":"2025550123"})");
        EXPECT_TRUE(lead.headers.Find("Authorization").has_value());
        EXPECT_FALSE(log.Contains("2025550123")) << log.All();
    }
}

// Sends the same number twice from one account to show that the account is remembered a single
// time.
TEST_F(PhoneForm, AnAcceptedSurveyOpensTheNoticeRemembersTheAccountOnceAndClosesTheForm) {
    CreatUserInfoNew profile;
    // This name is what ends up in the stored list checked at the end.
    profile.username = "Lin";
    UserMgr::Instance().UserInfoNew = profile;
    Answer(kVerify, Ok("null"));
    AnswerSurvey(Ok("null"));
    Node* gift = MainUI::Instance()->mLiwuHeLiuZi->LiwuObj.get();
    // Switched on first, so that finding it off later proves that the survey hid it.
    gift->SetActive(true);
    net().SendPhoneNumberToZoho("2025550123", "+1");
    RunFrames(3);
    EXPECT_EQ(bus().OpenedNames().back(), UILayoutConstants::LiuziSuccessName);
    EXPECT_FALSE(gift->activeSelf()) << "the home screen's gift box";
    EXPECT_FALSE(FormOpen());
    EXPECT_TRUE(bus().Toasts(UILayoutConstants::CommonToastUIByKeyName).empty());

    // The first success closed the form, so it is opened again for the second round.
    ClassExtent::openUI(this, "prefabs/UI/Test/PlainPanel", UILayoutConstants::LiuZiUIName);
    net().SendPhoneNumberToZoho("2025550123", "+1");
    RunFrames(3);
    // A JSON list as text; without the check for a name already there it would read ["Lin","Lin"].
    EXPECT_EQ(PlayerPrefs::GetString("LiuziData", ""), R"(["Lin"])");
}

TEST_F(PhoneForm, ARefusedSurveyShowsTheFailureAndKeepsTheForm) {
    // Two ways to be refused: an envelope with code 500, and a body that isn't JSON although the
    // HTTP status is 200.
    const ScriptedHttpClient::Answer kRefusals[] = {Code(500, "no"), ScriptedHttpClient::Answer::Reply(200, "ok")};
    for (const auto& refusal : kRefusals) {
        // The toasts of the last row would otherwise be counted again.
        bus().opened.clear();
        Answer(kVerify, Ok("null"));
        AnswerSurvey(refusal);
        net().SendPhoneNumberToZoho("2025550123", "+1");
        RunFrames(3);
        EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIByKeyName),
                  std::vector<std::string>{"COLLECT_REWOADS_FAIL"});
        // The form stays up so the number can be sent again, and the second row makes use of that
        // without reopening it.
        EXPECT_TRUE(FormOpen());
    }
}

}  // namespace
