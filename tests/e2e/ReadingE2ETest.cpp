/*
 * Starts and ends a reading through BrenvikBook, with a host double in place of the native reader,
 * and checks the requests the local server received. The start yields a trace id that the end
 * report must carry again, and the end page must then fill with the server's rewards. The tasks
 * are launched with Forget(), so the test polls for the visible effect of one step before it
 * begins the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "LocalServerReading.h"
#include "engagement/settlement/SettlementPanel.h"
#include "framework/core/LogicMgr.h"
#include "framework/records/PictureBooks.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/LoginTestApp.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/json/Json.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/report/ReadReportLogic.h"
#include "support/HomeStandInAssets.h"
#include "support/HostBridgeDouble.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kReadingPath = "/api/pb/mybooks/user/reading/v2";
constexpr const char* kFinishedPath = "/api/pb/operate/v4/record";

// A Mirel book read from its start to its end, against the local server.
class ReadingE2E : public LocalServerReading {
protected:
    void SetUp() override {
        LocalServerReading::SetUp();
        BrenvikBook::Instance()->SetSdkLogicImplement(&host);
    }
    // BrenvikBook was handed a pointer to host, a member of this fixture, so the pointer is
    // cleared before host is destroyed.
    void TearDown() override { BrenvikBook::Instance()->SetSdkLogicImplement(nullptr); }

    // A timeout here fails the test but returns only from this helper; the test body goes on.
    void RunUntil(const std::function<bool()>& done) { ASSERT_TRUE(RunFramesUntil(done)) << "not within 10 s\n" << log.All(); }
    static SettlementPanel* Settlement() {
        return dynamic_cast<SettlementPanel*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettlementName));
    }

    HostBridgeDouble host;
};

TEST_F(ReadingE2E, AReadingIsReportedAtItsStartAndEndAndItsEndPageGetsTheRewards) {
    auto& reports = *LogicMgr::Instance().GetLogicObjectByType<ReadReportLogic>();
    reports.GetReadBookCodes().Forget();
    RunUntil([] { return RequestUtil::Instance().IsDataOk(RequestUtil::KReadBookCodesOk); });
    EXPECT_EQ(reports._readBookCodes, (std::set<std::string>{"FB2001", "MB1001"}));

    RequestUtil::Instance().SetDataOk(RequestUtil::KAppKeyOk, true);
    RequestUtil::Instance().SetDataOk(RequestUtil::KUserReadBooksCallOk, true);
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = "MB1002";
    book->bookName = "Bear";
    BrenvikBook::Instance()->StartReader(book).Forget();
    const auto readerStarted = [this] { return std::ranges::count(host.calls, "StartReader(Bear,MB1002,FORMAL_READ,1)") == 1; };
    RunUntil(readerStarted);
    const std::int64_t traceId = LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>()->traceld;
    EXPECT_GT(traceId, 0);

    // 150 s is two and a half minutes; the end report below must carry 3.
    TimeTools::ReadTime() = 150;
    TimeTools::ReadTimeIsGet() = true;
    BrenvikBook::Instance()->ReadOver("MB1002", true).Forget();
    // The panel can be open before its data arrives, so both are awaited.
    RunUntil([] { return Settlement() && Settlement()->settlementData; });
    const auto& earned = Settlement()->settlementData->atlasRecordResult;
    ASSERT_TRUE(earned && earned->atlasResult);
    EXPECT_TRUE(earned->atlasFlag);
    EXPECT_EQ(earned->atlasResult->atlasId, 3);

    // Compared whole, so a second start report or an extra field would fail.
    EXPECT_EQ(Received(kReadingPath), json::Json::parse(R"([{"bookCode":"MB1002"}])"));
    const json::Json finished = Received(kFinishedPath);
    ASSERT_TRUE(finished.is_array() && finished.size() == 1) << finished.dump();
    const json::Json& report = finished[0];
    // The fallback values differ from the expected ones, so a missing field fails its check
    // instead of throwing.
    EXPECT_EQ(report.value("userId", ""), "9");
    EXPECT_EQ(report.value("bookCode", ""), "MB1002");
    EXPECT_EQ(report.value("readTime", -1), 3);
    EXPECT_EQ(report.value("traceId", std::int64_t{0}), traceId);
    EXPECT_TRUE(report.contains("createTime"));
}

}  // namespace
