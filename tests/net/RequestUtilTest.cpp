#include <gtest/gtest.h>

#include "LoginTestApp.h"
#include "accounts/classroom/StudentLoginLogic.h"
#include "engagement/guide/GuideLogic.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/runtime/Liveness.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/report/ReadReportLogic.h"

namespace folimo {

// Stand-ins that record what the start-up asked of their modules.
class CountingGuides : public GuideLogic {
public:
    int lists = 0;
    // The count rises in the coroutine's body, so it shows that the task really ran. It ends at
    // once and loads nothing.
    Task<bool> GetGuideDataList() override {
        ++lists;
        co_return false;
    }
};
class CountingMybooks : public MybooksLogic {
public:
    int inits = 0;
    // Does not call the base, so the real initialisation never adds requests to the recorded
    // paths.
    void Init() override { ++inits; }
};
class CountingClassroom : public StudentLoginLogic {
public:
    int assignments = 0;
    Task<> GetStudengAssigment() override {
        ++assignments;
        // Makes the function a coroutine; without it there would be no Task to return.
        co_return;
    }
};

namespace {

using test::LoginApp;

class Readiness : public test::TestApp {
protected:
    RequestUtil& ready() { return RequestUtil::Instance(); }
    // Runs one dispatch and says which of the recorded names fired in it.
    std::vector<std::string> Dispatch() {
        // Emptied first, so that the returned list covers this one Update and nothing from earlier
        // dispatches.
        fired.clear();
        ready().Update();
        return fired;
    }
    RequestUtil::Callback Record(std::string name) {
        // The name is copied, but the fixture is captured by pointer, so a waiter must not fire
        // after the fixture is gone.
        return [this, name] { fired.push_back(name); };
    }
    static RequestUtil::KeyList List(std::vector<std::string> keys) {
        // Each call makes a new object, even for equal keys. Lists are told apart by that object,
        // so two calls give two separate waiters.
        return std::make_shared<const std::vector<std::string>>(std::move(keys));
    }
    std::vector<std::string> fired;
};

// Once A and B are both ready, the first dispatch takes the oldest single waiter and the list, the
// second takes the single waiter on B, and the third finds nothing left.
TEST_F(Readiness, AtMostOneSingleAndOneListWaiterFirePerDispatchInRegistrationOrder) {
    ready().WaitForData("A", Record("single A"));
    ready().WaitForData("B", Record("single B"));
    ready().WaitForDatas(List({"A", "B"}), Record("list AB"));
    EXPECT_TRUE(Dispatch().empty()) << "nothing is ready";
    ready().SetDataOk("A", true);
    ready().SetDataOk("B", true);
    EXPECT_EQ(Dispatch(), (std::vector<std::string>{"single A", "list AB"}));
    EXPECT_EQ(Dispatch(), std::vector<std::string>{"single B"});
    EXPECT_TRUE(Dispatch().empty()) << "each fires once";
}

// Waiting on a key that is already set only registers the callback, so callers can rely on it not
// running inside their own call. Single waiters are held one per key, so the second registration
// displaces the first and only "second" fires.
TEST_F(Readiness, AReadyKeyFiresAtTheNextDispatchNotInsideTheWait) {
    ready().SetDataOk("A", true);
    ready().WaitForData("A", Record("first"));
    EXPECT_TRUE(fired.empty());
    ready().WaitForData("A", Record("second"));
    EXPECT_EQ(Dispatch(), std::vector<std::string>{"second"}) << "a later waiter on the key replaces the earlier";
}

// Two lists with equal keys are both kept and fire in turn, one per dispatch. The third list holds
// a key that nobody sets, so it stays silent through all the dispatches, although its other key is
// ready.
TEST_F(Readiness, ListsAreToldApartByTheirObjectAndAnUnsetKeyNeverFires) {
    ready().SetDataOk("A", true);
    ready().WaitForDatas(List({"A"}), Record("one"));
    ready().WaitForDatas(List({"A"}), Record("two"));
    ready().WaitForDatas(List({"A", "KGuideAudioOk"}), Record("never"));
    EXPECT_EQ(Dispatch(), std::vector<std::string>{"one"});
    EXPECT_EQ(Dispatch(), std::vector<std::string>{"two"});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Dispatch().empty());
}

// The callback registers itself under the key it is being fired for. That works only if its old
// entry is gone before the call; removing it afterwards would wipe the new one and stop at 1. Five
// updates leave room for extra runs, yet the count has to end at 3.
TEST_F(Readiness, ACallbackMayWaitAgainAndFiresTheNextDispatch) {
    ready().SetDataOk("A", true);
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 3) ready().WaitForData("A", again);
    };
    ready().WaitForData("A", again);
    for (int i = 0; i < 5; ++i) ready().Update();
    EXPECT_EQ(runs, 3);
}

TEST_F(Readiness, AGoneOwnersWaiterIsSkipped) {
    ready().SetDataOk("A", true);
    auto flag = std::make_shared<bool>(true);
    ready().WaitForData("A", Record("owned"), LivenessToken(flag));
    // Drops the last owner of the flag. The token must not keep it alive, so the waiter now counts
    // as ownerless and is skipped, with a line in the log.
    flag.reset();
    EXPECT_TRUE(Dispatch().empty());
    EXPECT_TRUE(log.Contains("owner has gone"));
}

class StartUp : public LoginApp {
protected:
    StartUp() {
        auto& logic = LogicMgr::Instance().logicDic;
        auto ownedGuides = std::make_unique<CountingGuides>();
        guides = ownedGuides.get();
        logic["folimo::GuideLogic"] = std::move(ownedGuides);
        auto ownedMybooks = std::make_unique<CountingMybooks>();
        mybooks = ownedMybooks.get();
        logic["folimo::MybooksLogic"] = std::move(ownedMybooks);
        auto ownedClassroom = std::make_unique<CountingClassroom>();
        classroom = ownedClassroom.get();
        logic["folimo::StudentLoginLogic"] = std::move(ownedClassroom);
        // This id comes back as the userId query in the request paths expected below.
        UserMgr::Instance().SetUserToOther("guest", "8000000001");
    }
    RequestUtil& ready() { return RequestUtil::Instance(); }
    std::vector<std::string> PathsWithout(std::string_view prefix) const {
        std::vector<std::string> out;
        for (auto& p : Paths())
            if (!p.starts_with(prefix)) out.push_back(p);
        return out;
    }

    CountingGuides* guides = nullptr;
    CountingMybooks* mybooks = nullptr;
    CountingClassroom* classroom = nullptr;
};

TEST_F(StartUp, TheParentFanOutWaitsForTheHomeDataThenStartsEverythingInOrder) {
    // The home answer is a failure that arrives after 3 frames, so one test covers both the wait
    // and the rule that a failed answer must not block the start-up.
    Answer("/api/pb/home/info/all", ScriptedHttpClient::Answer::Reply(500, "").After(3));
    ready().RequestData();
    RunFrames(3);
    EXPECT_EQ(Paths(), std::vector<std::string>{"/api/pb/home/info/all"}) << "only the home data until it answers";
    EXPECT_FALSE(ready().IsDataOk(RequestUtil::KMainUIAllDataOk));
    RunFrames(3);
    ASSERT_TRUE(ready().IsDataOk(RequestUtil::KMainUIAllDataOk)) << "also when the home data failed";
    const std::vector<std::string> expected = {
        "/api/pb/home/info/all",     "/api/pb/adv/list",
        "/api/pb/secretKey/ANDROID", "/api/pb/rewards/config",
        "/api/pb/operate/report3?userId=8000000001", "/api/pb/atlas/list",
        "/api/pb/operate/report3?userId=8000000001", "/api/pb/source/findUI"};
    auto paths = Paths();
    // Compares only the first eight requests, as more may follow. Taking the smaller size keeps
    // resize from padding a short list with empty strings.
    paths.resize(std::min(paths.size(), expected.size()));
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(guides->lists, 1);
    EXPECT_EQ(mybooks->inits, 1);
    RunFrames(4);
    EXPECT_EQ(bus().Count(BrenvikEventName::CloseRocket), 1);
}

// A child's start-up asks for the classroom assignments and the reader key but skips the home
// data, the rewards and the atlas. The key that marks the home data as complete therefore stays
// unset, and anything waiting on it does not fire.
TEST_F(StartUp, TheChildFanOutStartsWithTheAssignmentsAndLoadsNoHomeData) {
    ready().RequestDataStudent().Forget();
    RunFrames(6);
    EXPECT_EQ(classroom->assignments, 1);
    for (const auto& path : Paths()) {
        EXPECT_FALSE(path.starts_with("/api/pb/home")) << path;
        EXPECT_FALSE(path.starts_with("/api/pb/rewards/config")) << path;
        EXPECT_FALSE(path.starts_with("/api/pb/atlas")) << path;
    }
    // Kept in one object, so that find and end() refer to the same container.
    const auto paths = Paths();
    EXPECT_NE(std::ranges::find(paths, "/api/pb/secretKey/ANDROID"), paths.end());
    EXPECT_FALSE(ready().IsDataOk(RequestUtil::KMainUIAllDataOk));
    EXPECT_EQ(mybooks->inits, 0);
}

TEST_F(StartUp, TheReaderKeyGoesToTheControllerOnlyAndNeverToTheLog) {
    // The data is complete, but the code inside the body is not 200, so the answer is refused and
    // the key stays unset.
    ready().GetKeyCallBack(R"({"code":500,"data":{"appKey":"k","appSecret":"s"}})");
    EXPECT_FALSE(ready().IsDataOk(RequestUtil::KAppKeyOk));
    ready().GetKeyCallBack(R"({"code":200,"data":{"appKey":"key-1","appSecret":"secret-1"}})");
    // Stops the test before the pointer is used if the accepted answer left no controller behind.
    ASSERT_NE(BrenvikBook::Instance(), nullptr);
    EXPECT_EQ(BrenvikBook::Instance()->AppKey, "key-1");
    EXPECT_EQ(BrenvikBook::Instance()->AppSecret, "secret-1");
    EXPECT_TRUE(ready().IsDataOk(RequestUtil::KAppKeyOk));
    EXPECT_FALSE(log.Contains("key-1"));
    EXPECT_FALSE(log.Contains("secret-1"));
}

TEST_F(StartUp, ThePlayerAddressAndTheReadBooksSetTheirKeysOnlyFromUsableAnswers) {
    struct Case {
        const char* answer;
        const char* url;
        bool key;
    };
    // The usable answer has to come last, since the loop does not clear the address or the key
    // between cases.
    const Case kCases[] = {
        {R"({"code":200,"data":null})", "", false},
        {"not json", "", false},
        {R"({"code":200,"data":{"storageUrl":"https://cdn.test/p.zip"}})", "https://cdn.test/p.zip", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.answer);
        http->Clear();
        Answer("/api/pb/source/findUI", ScriptedHttpClient::Answer::Reply(200, c.answer));
        ready().GetQuarnUI();
        RunFrames(3);
        EXPECT_EQ(LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->QuarnUIUrl, c.url);
        EXPECT_EQ(ready().IsDataOk(RequestUtil::KQuarnBookUrlOk), c.key);
    }

    // An empty body leaves the key unset. The next answer lists three books, and the count read
    // back from UserMgr is 3.
    ready().GetUserReadBooksCall("");
    EXPECT_FALSE(ready().IsDataOk(RequestUtil::KUserReadBooksCallOk));
    ready().GetUserReadBooksCall(R"({"code":200,"data":["A","B","C"]})");
    EXPECT_TRUE(ready().IsDataOk(RequestUtil::KUserReadBooksCallOk));
    EXPECT_EQ(UserMgr::Instance().ReadEndBook("", ""), 3);
}

// The first fetch meets code 500 and the second a proper list. After 1.9 s there is still one
// request; another 0.3 s makes 2.2 s, past the two-second delay, so the second has gone out and
// its answer has set the key.
TEST_F(StartUp, AFailedFinishedBooksAnswerIsFetchedAgainTwoSecondsLater) {
    Answer("/api/pb/operate/report3", ScriptedHttpClient::Answer::Reply(200, R"({"code":500})"));
    Answer("/api/pb/operate/report3", Ok(R"(["B1"])"));
    LogicMgr::Instance().GetLogicObjectByType<ReadReportLogic>()->GetReadBookCodes().Forget();
    RunFrames(3);
    ASSERT_EQ(Paths().size(), 1u);
    Advance(1.9, 0.05);
    EXPECT_EQ(Paths().size(), 1u);
    Advance(0.3, 0.05);
    EXPECT_EQ(Paths().size(), 2u);
    EXPECT_TRUE(ready().IsDataOk(RequestUtil::KReadBookCodesOk));
}

}  // namespace
}  // namespace folimo
