/*
 * Checks which way the startup flow takes from the login data left by an earlier run, and that it
 * takes it once. The fixture puts a recording classroom module into LogicMgr, and each case saves
 * a parent, a child, both or neither before EnterOnce starts the flow. The outcome is then read
 * from the requests sent, the seats asked for, the events on the bus, the analytics and the sounds
 * played. Afterwards the other ways to start the flow are tried, and none of those counts may
 * change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounts/classroom/StudentLoginLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/LoginTestApp.h"
#include "net/api/URLConstants.h"
#include "net/session/UserMgr.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/json/Json.h"
#include "shell/app/AppEnterMgr.h"
#include "shell/startup/AutoFlowStateMgr.h"
#include "shell/update/StartPlayTipLogic.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The classroom module as the flow sees it: records the seats asked for.
class RecordingSeats : public StudentLoginLogic {
public:
    std::vector<std::pair<std::string, std::string>> seats;
    Task<> SeatSelect(std::string seatId, std::string classCode) override {
        seats.emplace_back(std::move(seatId), std::move(classCode));
        co_return;
    }
};

class StartupFlow : public LoginApp {
protected:
    StartupFlow() {
        auto owned = std::make_unique<RecordingSeats>();
        seats = owned.get();
        // The entry is keyed by the name of the base type, so a lookup of the classroom logic
        // finds the recorder. The dictionary owns it from here on, and seats stays valid only as
        // long as the entry does.
        LogicMgr::Instance().logicDic["folimo::StudentLoginLogic"] = std::move(owned);
    }

    std::vector<std::string> PlayedEffects() {
        std::vector<std::string> clips;
        // The music clip is left out, so the tests can compare the list of one-off sounds exactly.
        // The cast relies on the test app having installed the recording output.
        for (const auto& p : static_cast<RecordingAudioOutput&>(rt().Service<AudioOutput>()).played())
            if (p.clip != "BGM") clips.push_back(p.clip);
        return clips;
    }
    static std::vector<std::string> EnterHomeEvents() {
        std::vector<std::string> out;
        for (const auto& e : RecordedAnalytics().events)
            if (e.name == "Enter Homepage") out.push_back(json::DumpCompact(e.properties));
        return out;
    }

    RecordingSeats* seats = nullptr;
};

struct FlowCase {
    // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    bool parent;
    // No value means that no child was saved at all; 0 means a saved child whose id is missing.
    // Both must end in the same way, with PostLoginOver and no login.
    std::optional<std::int64_t> childId;
    std::vector<std::string> paths;
    std::vector<std::pair<std::string, std::string>> seatCalls;
    int postLoginOver;
    LoginType kind;
    std::vector<std::string> enterHome;
};
const std::string kGuestLogin(URLConstants::CollectUrlNew);
// A saved parent goes before a saved child: with both there is one login request and no seat call,
// although child 7 could have been seated. A child alone sends no request and goes to the
// classroom with its id and the saved class code.
const FlowCase kFlowCases[] = {
    {"ParentAndChildSaved", true, 7, {kGuestLogin}, {}, 0, LoginType::parent, {R"({"Source":"By antomatically entering"})"}},
    {"AClassroomChild", false, 7, {}, {{"7", "ABC"}}, 0, LoginType::student, {}},
    {"AChildWithoutId", false, 0, {}, {}, 1, LoginType::none, {}},
    {"NothingSaved", false, std::nullopt, {}, {}, 1, LoginType::none, {}},
};

// GoogleTest picks this up to print a case in its messages, in place of the raw bytes of the
// struct.
void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.what; }

class SavedLogin : public StartupFlow, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(SavedLogin, DecidesTheRoadAndTheFlowRunsOnce) {
    const FlowCase& c = GetParam();
    auto& local = LocalDataMgr::Instance();
    if (c.parent) {
        // Saved by an earlier run's login: only a registered account's login is kept.
        auto& user = UserMgr::Instance();
        user.UserEntity.status = 1;
        local.SaveUserAccountData(UserAccountData{"mum@example.com", "42", "saved-token"}, nullptr);
        // Set back so that the flow starts as after a fresh launch, with the account known only
        // from storage and not from the user in memory.
        user.UserEntity.status = 0;
    }
    if (c.childId) {
        StudentAccountData child;
        child.id = *c.childId;
        child.jwtToken = "child-token";
        local.SaveStudentAccountData(child);
        // The class code is saved for the child without an id too, so in that case the id alone
        // keeps the flow from asking for a seat.
        local.SaveClassCode("ABC");
    }

    EXPECT_TRUE(AutoFlowStateMgr::EnterOnce());
    // Counted before any frame has run, so the event has to be sent during the EnterOnce call
    // itself.
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), c.postLoginOver) << "sent within the start";
    RunFrames(2);

    EXPECT_TRUE(AppEnterMgr::instance().enterApp);
    EXPECT_EQ(Paths(), c.paths) << log.All();
    if (!c.paths.empty()) {
        // The token written to storage above must come back in the header, which shows that the
        // request uses the saved account.
        EXPECT_EQ(AuthorizationOf(0), "Bearer saved-token");
    }
    EXPECT_EQ(seats->seats, c.seatCalls);
    EXPECT_EQ(UserMgr::Instance().UserLoginType, c.kind);
    EXPECT_EQ(EnterHomeEvents(), c.enterHome);
    EXPECT_EQ(PlayedEffects(), (std::vector<std::string>{"v_logo_1"}));

    // Every starter, once the flow has run.
    const std::pair<const char*, std::function<void()>> kLateStarters[] = {
        {"the skip", [] { EXPECT_FALSE(AutoFlowStateMgr::EnterOnce()); }},
        {"an update answer", [] { LogicMgr::Instance().GetLogicObjectByType<StartPlayTipLogic>()->UpdateBtnClick(""); }},
    };
    for (const auto& [starter, start] : kLateStarters) {
        SCOPED_TRACE(starter);
        start();
        RunFrames(1);
        // The counts run from the start of the test, so staying equal to the case's own numbers
        // means that the late starter added nothing.
        EXPECT_EQ(Paths().size(), c.paths.size()) << "no second login";
        EXPECT_EQ(seats->seats.size(), c.seatCalls.size());
        EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), c.postLoginOver);
        EXPECT_EQ(PlayedEffects().size(), 1u) << "no second logo";
    }
}

INSTANTIATE_TEST_SUITE_P(StartupFlow, SavedLogin, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
