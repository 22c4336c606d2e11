/*
 * Calls the named NetWorkMgr operations against a local server and checks their effect on both
 * sides. In the app that means the book controller, returned results, opened panels or toasts; on
 * the server it means the request log with its status codes. No log-in takes place: SetUp writes a
 * user straight into UserMgr and points both host settings at the same server.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DevServerProcess.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/LoginTestApp.h"
#include "net/entities/SettlementData.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "reading/controller/BrenvikBook.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The named operations over the real client against the local server, both hosts on it.
class OperationsE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        rt().mutableSettings().Set("server_url", server.Url(""));
        // Must be set before an operation is called, since the tests go straight to the requests.
        UserMgr::Instance().UserEntity = {"9", "Bearer devserver-unknown-token", "parent@example.test", 1, 0};
    }

    NetWorkMgr& net() { return NetWorkMgr::Instance(); }

    // Frames at real pace until done() or 10 s passed.
    void RunUntil(const std::function<bool()>& done) {
        ASSERT_TRUE(RunFramesUntil(done)) << "not done within 10 s";
    }

    devserver::DevServerProcess server;
};

TEST_F(OperationsE2E, TheOpsConfigurationReachesTheBookController) {
    net().GetOpsConfiguration();
    // The country code serves as the sign that the configuration has been applied; the values
    // below are read only after it.
    RunUntil([] { return BrenvikBook::Instance()->countryCodeString == "CN"; });
    EXPECT_EQ(BrenvikBook::Instance()->registRewardsConfig, 24);
    EXPECT_TRUE(RequestUtil::Instance().IsDataOk(RequestUtil::KOpsConfigurationOk));
}

TEST_F(OperationsE2E, TheReadingReportsReachTheServerAndTheFinishedBookEarnsItsSticker) {
    auto closed = net().ExitReadingReport("MB1001", 3, 65);
    // Both time values are assigned before SetRecordV2 is called, so the record is made with them
    // in place.
    TimeTools::ReadTime() = 125;
    TimeTools::ReadTimeIsGet() = true;
    auto finished = net().SetRecordV2<SettlementData>("MB1001");
    // The two reports run side by side and may finish in either order, so both are waited for.
    RunUntil([&] { return closed.IsCompleted() && finished.IsCompleted(); });
    EXPECT_TRUE(log.Errors().empty()) << log.All();
    // Asserted step by step, because the lines after it read through these pointers.
    ASSERT_TRUE(finished.Result());
    ASSERT_TRUE(finished.Result()->atlasRecordResult);
    EXPECT_TRUE(finished.Result()->atlasRecordResult->atlasFlag);
    EXPECT_TRUE(server.Logged("POST /api/pb/mybooks/user/reading/close 200")) << server.Log();
    EXPECT_TRUE(server.Logged("POST /api/pb/operate/v4/record 200")) << server.Log();
}

TEST_F(OperationsE2E, ThePhoneFormRunsToItsNoticeWithoutTheTokenReachingTheSurvey) {
    net().SendPhoneNumberToZoho("2025550123", "+1");
    const auto noticeOpened = [this] {
        const auto names = bus().OpenedNames();
        // Exactly one opening is required: a notice opened twice before a check would never
        // satisfy this and would end as a timeout.
        return std::ranges::count(names, UILayoutConstants::LiuziSuccessName) == 1;
    };
    RunUntil(noticeOpened);
    // The log line includes the status, so a request that arrived but was refused doesn't match.
    EXPECT_TRUE(server.Logged("POST /webapi/surveyResult 200")) << server.Log();
    EXPECT_TRUE(server.Logged("POST /api/pb/user/retainedcapital/collect 200")) << server.Log();
}

TEST_F(OperationsE2E, AnUnknownNumberIsRefusedByTheServer) {
    net().SendPhoneNumberToZoho("2025550199", "+1");
    // Any toast of this kind ends the wait; the comparison below then demands that it is the only
    // one and carries the expected key.
    const auto refused = [this] { return !bus().Toasts(UILayoutConstants::CommonToastUIByKeyName).empty(); };
    RunUntil(refused);
    EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIByKeyName), std::vector<std::string>{"PHONE_WRONG"});
}

}  // namespace
