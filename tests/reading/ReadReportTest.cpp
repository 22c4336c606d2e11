/*
 * Runs ReadReportLogic against scripted server answers: the fetch of the finished book codes with
 * its retries, and the report sent when a book ends. The tests queue answers by path, start the
 * call, then run frames or advance the clock before checking. Fetch and report both write the set
 * _readBookCodes, while the KReadBookCodesOk key is checked only for the fetch.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/core/LogicMgr.h"
#include "framework/time/TimeTools.h"
#include "net/LoginTestApp.h"
#include "net/startup/RequestUtil.h"
#include "reading/report/ReadReportLogic.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kCodesPath = "/api/pb/operate/report3";
constexpr const char* kFinishedPath = "/api/pb/operate/v4/record";

class ReadReport : public LoginApp {
protected:
    ReadReportLogic& reports() { return *LogicMgr::Instance().GetLogicObjectByType<ReadReportLogic>(); }
    bool CodesOk() const { return RequestUtil::Instance().IsDataOk(RequestUtil::KReadBookCodesOk); }
    // Matches by prefix, so a request with a query after the path still counts as a fetch.
    int Fetches() const {
        int n = 0;
        for (const auto& path : Paths()) n += path.starts_with(kCodesPath);
        return n;
    }
};

TEST_F(ReadReport, AListOfCodesSetsTheKeyAndTheSetAtTheFirstTry) {
    Answer(kCodesPath, Ok(R"(["A","B","A"])"));
    reports().GetReadBookCodes().Forget();
    RunFrames(3);
    EXPECT_TRUE(CodesOk());
    EXPECT_EQ(reports()._readBookCodes, (std::set<std::string>{"A", "B"}));
    // Thirty seconds run past the last retry time, about 22 s after the first try, so a retry left
    // pending would show up as a second fetch.
    Advance(30, 0.1);
    EXPECT_EQ(Fetches(), 1) << "a success stops the fetches";
}

// A failed fetch must not leave every reader start waiting: it is tried again, after a
// network failure too, on a schedule that gives up after five tries.
TEST_F(ReadReport, AFailedFetchIsTriedAgainAfterTwoFourAndEightSecondsThenEveryEight) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
    };
    const Case kCases[] = {
        {"code 500", ScriptedHttpClient::Answer::Reply(200, R"({"code":500})")},
        {"no data", ScriptedHttpClient::Answer::Reply(200, R"({"code":200,"message":"ok"})")},
        {"data not a list", Ok(R"({"codes":["A"]})")},
        {"network failure", ScriptedHttpClient::Answer::ConnectionFailure()},
    };
    // Seconds after the first try, and the tries made by then.
    const std::pair<double, int> kSchedule[] = {{1.8, 1}, {2.4, 2},  {5.8, 2},  {6.5, 3}, {13.8, 3},
                                                {14.6, 4}, {21.8, 4}, {22.8, 5}, {45, 5}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Without this, the requests and log lines of the row before would count towards this one.
        http->Clear();
        log.Clear();
        Answer(kCodesPath, c.answer);
        reports().GetReadBookCodes().Forget();
        double now = 0;
        for (const auto& [at, tries] : kSchedule) {
            // Advance takes a duration, so it gets the gap between two checks, 2.4 - 1.8 = 0.6 s
            // for the second. With waits of 2, 4, 8 and 8 s the tries fall near 0, 2, 6, 14 and 22
            // s. The check at 45 s lies well past 30 s, where a sixth try would come if the
            // schedule went on.
            Advance(at - now, 0.05);
            now = at;
            EXPECT_EQ(Fetches(), tries) << "at " << at << " s";
        }
        EXPECT_FALSE(CodesOk());
        EXPECT_TRUE(log.Contains("the finished books could not be fetched")) << log.All();
    }
}

TEST_F(ReadReport, ASuccessAfterFailuresStopsTheRetries) {
    Answer(kCodesPath, ScriptedHttpClient::Answer::ConnectionFailure());
    Answer(kCodesPath, ScriptedHttpClient::Answer::Reply(200, R"({"code":500})"));
    Answer(kCodesPath, Ok(R"(["C"])"));
    reports().GetReadBookCodes().Forget();
    // Two failures put the success near 6 s; the remaining time shows that no fourth fetch
    // follows.
    Advance(40, 0.05);
    EXPECT_EQ(Fetches(), 3);
    EXPECT_TRUE(CodesOk());
    EXPECT_EQ(reports()._readBookCodes, std::set<std::string>{"C"});
    EXPECT_TRUE(log.Contains("获取读过的书code失败"));
}

TEST_F(ReadReport, AFinishedBookIsKeptOnceAndItsReportGivesTheSettlementOrNone) {
    Answer(kFinishedPath,
           Ok(R"({"atlasRecordResult":{"atlasFlag":true,"atlasResult":{"atlasId":3,"atlasName":"moon"}}})"),
           HttpMethod::Post);
    Answer(kFinishedPath, Code(500), HttpMethod::Post);
    for (const bool earned : {true, false}) {
        SCOPED_TRACE(earned ? "first report" : "refused report");
        TimeTools::ReadTime() = 90;
        TimeTools::ReadTimeIsGet() = true;
        auto report = reports().EndReport("A");
        RunFrames(4);
        ASSERT_TRUE(report.IsCompleted());
        // A refused report still completes, but with an empty optional, so callers must test it
        // before reading the result.
        ASSERT_EQ(report.Result().has_value(), earned);
        if (earned) {
            ASSERT_TRUE(report.Result()->atlasRecordResult);
            EXPECT_EQ(report.Result()->atlasRecordResult->atlasResult->atlasId, 3);
        }
        // The second round reports the same code and is refused, yet the set neither grows nor
        // loses the book.
        EXPECT_EQ(reports()._readBookCodes, std::set<std::string>{"A"});
    }
}

}  // namespace
