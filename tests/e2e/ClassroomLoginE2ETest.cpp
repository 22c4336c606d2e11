/*
 * Tests the classroom login against a local server at two levels. The first fixture calls the
 * login logic directly and judges it by events on the bus, panels opened, the session, the secure
 * store and the request bodies the server received. The second builds the whole app scene and taps
 * through it as a child would, from the role choice to a confirmed seat and, in one test, back out
 * behind the gate. Both aim the settings at a server that lives for one test only, so switches
 * thrown through its test paths do not reach the next test. Work advances only while frames run,
 * which is why nearly every step ends in a wait.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "DevServerProcess.h"
#include "accounts/classroom/NoInClassUI.h"
#include "accounts/classroom/StudentLoginLogic.h"
#include "accounts/classroom/StudentLoginUI.h"
#include "accounts/classroom/StudentMainUI.h"
#include "accounts/classroom/StudentSeatItem.h"
#include "accounts/classroom/StudentSeatSelectUI.h"
#include "accounts/classroom/StudentSettingsUI.h"
#include "accounts/lock/LockPanel.h"
#include "accounts/start/StartPanelUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/LoginTestApp.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "platform/json/Json.h"
#include "platform/runtime/Node.h"
#include "platform/securestore/SecureStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "reading/tiles/BookItemBase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "shell/AppScene.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kSeatPath = "/api/pb/class/seat/select";

// A child finds a class by its code and logs in on a seat, against the local server's classes.
class ClassroomLoginE2E : public LoginScene {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        // The tests below count these three events, so watching starts before the first login.
        for (std::string_view name : {BrenvikEventName::StudentLoginOver, BrenvikEventName::StudentSeatSelected,
                                      BrenvikEventName::RoleSelectOpen})
            Watch(name);
    }

    static StudentLoginLogic& classroom() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }
    void RunUntil(const std::function<bool()>& done, const char* what) {
        // A time-out ends only this helper; the test body carries on, so values that may be absent
        // are asserted again there.
        ASSERT_TRUE(RunFramesUntil(done)) << what << " not within 10 s\n" << log.All();
    }
    int Opened(std::string_view name) const {
        // This counts every opening so far and not whether the panel is open now, so a second
        // opening would make it two. The cast is needed because bus() is called here from a const
        // method.
        const auto names = const_cast<ClassroomLoginE2E*>(this)->bus().OpenedNames();
        return static_cast<int>(std::ranges::count(names, name));
    }
    // The task is taken by value and so lives until the wait is over; the lambda's reference to it
    // cannot outlast it, because RunUntil returns first.
    void Run(Task<> task, const char* what) {
        RunUntil([&task] { return task.IsCompleted(); }, what);
    }
    void FindClass(const std::string& code) { Run(classroom().StudentLogin(code, nullptr), "the class lookup"); }
    // A test control of the server; its status.
    int Control(const std::string& path, const std::string& body) {
        auto op = rt().Service<HttpClient>().Send(HttpRequest::Post(server.Url(path), body));
        // The request moves on only as frames run, so the status is read after the operation
        // reports that it is done.
        RunUntil([&op] { return op->isDone(); }, path.c_str());
        return static_cast<int>(op->responseCode());
    }
    // The JSON bodies the server received on path.
    json::Json Received(const std::string& path) {
        auto op = rt().Service<HttpClient>().Send(HttpRequest::Get(server.Url("/test/received?path=" + path)));
        RunUntil([&op] { return op->isDone(); }, "the received bodies");
        // An answer that does not parse turns into a default Json value, which then shows as a
        // mismatch where the tests compare the dump.
        return json::ParseJson(op->text()).value_or(json::Json());
    }
    // An empty optional means that no child login is stored, which is what the refused logins must
    // leave behind.
    static std::optional<std::string> SavedChild() {
        return Runtime::Require().Service<SecureStore>().Get(LocalDataMgr::Instance().StudentAccountKey);
    }

    devserver::DevServerProcess server;
};

TEST_F(ClassroomLoginE2E, AClassCodeFindsTheClassAndItsSeatsAndAnUnknownCodeFindsNothing) {
    bool called = false;
    // The flag is captured by reference, so the same callback serves both lookups once the flag is
    // set back to false.
    const StudentLoginLogic::Action found = [&called] { called = true; };
    Run(classroom().StudentLogin("K7Q2M9", found), "the class lookup");
    ASSERT_TRUE(classroom().ClassseatData.has_value());
    // This reference points into ClassseatData, so it is read only before the next lookup; the
    // later checks go through classroom() again.
    const ClassData& data = *classroom().ClassseatData;
    EXPECT_EQ(data.teacherName, "Lin Wei");
    ASSERT_EQ(data.seatInfoList.size(), 15u);
    // The id is larger than 32 bits can hold (4294967295 at most), so this also shows that it
    // arrives whole.
    EXPECT_EQ(data.seatInfoList[0].id, 1234567890123);
    EXPECT_EQ(data.seatInfoList[0].name, "Li Ming");
    EXPECT_EQ(data.seatInfoList[2].name, "王小明");
    EXPECT_EQ(classroom().ClassCode, "K7Q2M9");
    EXPECT_TRUE(called);
    EXPECT_EQ(Opened(UILayoutConstants::StudentSeatSelectName), 1);

    called = false;
    Run(classroom().StudentLogin("NOPE00", found), "the class lookup");
    EXPECT_FALSE(called);
    // Both counts span the two lookups: one means that the event came once in all and that the
    // unknown code opened no second picker.
    EXPECT_EQ(bus().Count(BrenvikEventName::StudentLoginOver), 1);
    EXPECT_EQ(Opened(UILayoutConstants::StudentSeatSelectName), 1);
    ASSERT_TRUE(classroom().ClassseatData.has_value()) << "the class found before stays";
    EXPECT_EQ(classroom().ClassseatData->teacherName, "Lin Wei");

    // A class without seats is still a class: the result is set and its list is empty, whereas the
    // unknown code left the earlier result in place.
    FindClass("EMPTY1");
    ASSERT_TRUE(classroom().ClassseatData.has_value());
    EXPECT_TRUE(classroom().ClassseatData->seatInfoList.empty());
    // The text comparison also fixes the order and number of requests: one for each lookup, the
    // unknown code included.
    EXPECT_EQ(Received("/api/pb/class/seat/student/info").dump(),
              R"([{"classCode":"K7Q2M9"},{"classCode":"NOPE00"},{"classCode":"EMPTY1"}])");
}

TEST_F(ClassroomLoginE2E, ASeatLoginGivesTheChildASessionOfItsOwnAndItsClassAssignments) {
    FindClass("K7Q2M9");
    ASSERT_TRUE(classroom().ClassseatData.has_value());
    classroom().SeatSelect(classroom().ClassseatData->seatInfoList[0]).Forget();
    // The assignments come after the login itself, so once this flag is set the session checks
    // below see a finished login.
    RunUntil([] { return classroom().AssgmentIsGet; }, "the assignments");

    const UserMgr& user = UserMgr::Instance();
    EXPECT_EQ(user.UserLoginType, LoginType::student);
    EXPECT_EQ(user.UserID(), "1234567890123");
    // The same key is looked up in both stores, so the login must be in the secure one and absent
    // from the plain preferences.
    ASSERT_TRUE(SavedChild().has_value()) << "the child login is kept in the secure store";
    EXPECT_FALSE(PlayerPrefs::HasKey(LocalDataMgr::Instance().StudentAccountKey)) << "and not among the settings";
    ASSERT_TRUE(classroom().SelectedSeatinfo.has_value());
    EXPECT_EQ(classroom().SelectedSeatinfo->name, "Li Ming");
    // The seat's numeric id travels as a JSON string, not as a number.
    EXPECT_EQ(Received(kSeatPath).dump(), R"([{"seatId":"1234567890123","classCode":"K7Q2M9"}])");
    EXPECT_EQ(Opened(UILayoutConstants::WaitLoadPanelUIName), 1);
    ASSERT_TRUE(classroom().AssignmentData.has_value()) << "the child's token reaches the class's assignments";
    EXPECT_EQ(classroom().AssignmentData->categoryPositionList.size(), 2u);

    // The class-time check follows the teacher's timetable.
    Run(classroom().CheckClassTime(), "the class-time check");
    // The class starts out open, so the first check opens no notice; only the switch below makes
    // the next check open one.
    EXPECT_EQ(Opened(UILayoutConstants::StudnetNoClassTipUIName), 0);
    ASSERT_EQ(Control("/test/class-time", R"({"classCode":"K7Q2M9","open":false})"), 200);
    Run(classroom().CheckClassTime(), "the class-time check");
    EXPECT_EQ(Opened(UILayoutConstants::StudnetNoClassTipUIName), 1);
}

// Refused seat logins leave the session as it was.
TEST_F(ClassroomLoginE2E, ARefusedSeatLoginLeavesTheSessionAsItWas) {
    // Each case names the event its refusal must raise and how many more notices it must open.
    struct Case {
        const char* seatId;
        const char* classCode;
        std::string_view event;
        int notices;
    };
    // Only the refusal outside class time leads back to the role choice with a notice; an unknown
    // seat and an unknown class both raise StudentSeatSelected and open none.
    const Case cases[] = {
        {"2234567890001", "NIGHT1", BrenvikEventName::RoleSelectOpen, 1},          // outside class time
        {"999", "K7Q2M9", BrenvikEventName::StudentSeatSelected, 0},               // no such seat
        {"1234567890123", "NOPE00", BrenvikEventName::StudentSeatSelected, 0},     // no such class
    };
    for (const Case& c : cases) {
        // Bus counts add up over the whole loop, and the last two cases raise the same event, so
        // each case is measured against its own starting count.
        const int before = bus().Count(c.event);
        const int noticesBefore = Opened(UILayoutConstants::StudnetNoClassTipUIName);
        Run(classroom().SeatSelect(c.seatId, c.classCode), "the seat login");
        EXPECT_EQ(bus().Count(c.event), before + 1) << c.classCode << " " << c.seatId;
        EXPECT_EQ(Opened(UILayoutConstants::StudnetNoClassTipUIName), noticesBefore + c.notices) << c.classCode;
        // The session starts without a login, so after each refusal it must still be none, with
        // nothing stored that a later start could pick up.
        EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none) << c.classCode;
        EXPECT_FALSE(SavedChild().has_value()) << c.classCode;
    }

    // Once the class has begun the same seat logs in; a reset ends it again.
    ASSERT_EQ(Control("/test/class-time", R"({"classCode":"NIGHT1","open":true})"), 200);
    // This is the seat the first case was refused, so the only thing that has changed is the
    // server's class time.
    Run(classroom().SeatSelect("2234567890001", "NIGHT1"), "the seat login");
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::student);
    ASSERT_EQ(Control("/test/reset", "{}"), 200);
    // Taken after the successful login, so an event raised by that one does not count towards the
    // refusal below.
    const int roles = bus().Count(BrenvikEventName::RoleSelectOpen);
    Run(classroom().SeatSelect("2234567890001", "NIGHT1"), "the seat login");
    EXPECT_EQ(bus().Count(BrenvikEventName::RoleSelectOpen), roles + 1);
    // The control answers an unknown class with 404, so a mistyped code in a test fails its check
    // for 200 instead of passing unnoticed.
    EXPECT_EQ(Control("/test/class-time", R"({"classCode":"NOPE00","open":true})"), 404);
}

// From the opening page, as a child does: the child control, the class code, the own seat.
class ClassroomRoadE2E : public TestApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        // All three host settings lead to the same local server, and they are set before Build so
        // that the scene starts with them.
        for (const char* key : {"url_host", "server_url", "static_host"}) rt().mutableSettings().Set(key, server.Url(""));
        rt().mutableSettings().Set("start_sequence", true);
        AppScene::Build(rt());
        // The recorder is registered after Build, so Opened counts only the panels opened from
        // here on.
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                             BrenvikEventHandle::Of<&BusRecorder::OnOpen>(&bus));
        // The page may not exist during the first frames, so it is tested for null before its
        // button is read.
        RunUntil([] { return Page() && Page()->StudentLoginBtn->node()->activeSelf(); }, "the role choice");
    }
    // Shutdown runs in the body of this destructor because the recorder and the server are still
    // alive there; members are destroyed only after the body has ended.
    ~ClassroomRoadE2E() override { Shutdown(); }

    static StudentLoginLogic& classroom() { return *LogicMgr::Instance().GetLogicObjectByType<StudentLoginLogic>(); }
    void RunUntil(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(RunFramesUntil(done)) << what << " not within 10 s\n" << log.All();
    }
    int Opened(std::string_view name) const { return static_cast<int>(std::ranges::count(bus.OpenedNames(), name)); }
    template <class T>
    static T* Panel(std::string_view name) {
        // Null stands for a panel that is not open. The waits use it both ways, for a panel to
        // come and for one to go.
        return ClassExtent::getPanel<T>(nullptr, name);
    }
    static StartPanelUI* Page() { return Panel<StartPanelUI>(UILayoutConstants::StartPanelName); }
    static StudentSeatSelectUI* Picker() { return Panel<StudentSeatSelectUI>(UILayoutConstants::StudentSeatSelectName); }
    void Tap(const Node* node, const char* what) {
        // A missing node fails with the name of the step, and the frame that follows lets the tap
        // take effect before the next step looks at the page.
        ASSERT_TRUE(node && ui::Tap(*node)) << what;
        RunFrames(1);
    }
    // Up to the confirmation of the seat named so in the class of that code.
    void ConfirmSeat(const std::string& code, const std::string& name) {
        Tap(Page()->StudentLoginBtn->node(), "the child control");
        RunUntil([] { return Panel<StudentLoginUI>(UILayoutConstants::StudentLoginUIName) != nullptr; }, "the code page");
        auto* page = Panel<StudentLoginUI>(UILayoutConstants::StudentLoginUIName);
        page->InputCode->SetText(code);
        page->InputCode->DeactivateInputField();
        Tap(page->SendBtn->node(), "send");
        RunUntil([] { return Picker() != nullptr; }, "the seat picker");
        RunFrames(2);
        // Without a card of that name this stays null, and the tap below fails with the seat's
        // name as its message. If two cards shared the name, the later one would be taken.
        StudentSeatItem* seat = nullptr;
        for (StudentSeatItem* card : Picker()->node()->GetComponentsInChildren<StudentSeatItem>())
            if (card->nameText->text() == name) seat = card;
        Tap(seat ? seat->node() : nullptr, name.c_str());
        Advance(0.8);
        Tap(Picker()->yesBtn->node(), "confirm");
    }

    devserver::DevServerProcess server;
    // The event manager holds this object's address from SetUp on, so it has to live as long as
    // events can still be raised.
    BusRecorder bus;
};

TEST_F(ClassroomRoadE2E, AChildJoinsTheClassByItsCodeAndSeatSeesItsCardsAndLeavesBehindTheGate) {
    ConfirmSeat("K7Q2M9", "Li Ming");
    RunUntil([] { return classroom().AssgmentIsGet; }, "the class assignments");
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::student);
    EXPECT_EQ(UserMgr::Instance().UserID(), "1234567890123");
    EXPECT_EQ(LocalDataMgr::Instance().GetClassCode(), "K7Q2M9");
    ASSERT_TRUE(classroom().AssignmentData.has_value());
    EXPECT_EQ(classroom().AssignmentData->categoryPositionList.size(), 2u);
    // The home, the picker and the loading screen change on frames of their own, so each is waited
    // for, and the home is read only after the loading screen has gone.
    RunUntil([this] { return Opened(UILayoutConstants::StudentAccountMainUIName) == 1; }, "the classroom home");
    RunUntil([] { return Picker() == nullptr; }, "the picker closed");
    RunUntil([] { return Panel<UIBase>(UILayoutConstants::WaitLoadPanelUIName) == nullptr; }, "the loading screen's exit");
    auto* home = Panel<StudentMainUI>(UILayoutConstants::StudentAccountMainUIName);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->StudentName->text(), "Li Ming");
    EXPECT_EQ(home->assignmentRect->content->node()->childCount(), 2u) << "a card for each of the class's sections";
    // The class's books come with their cover kinds and covers on this server, so every card shows its tiles.
    const auto& firstBook = classroom().AssignmentData->categoryPositionList.front().categoryPositionContentList.front()
                                .pictureBookList.front();
    ASSERT_NE(firstBook, nullptr);
    // A book without a cover address gives empty text here, which fails the check on the prefix.
    EXPECT_TRUE(firstBook->customCoverUrl.value_or("").starts_with("http://127.0.0.1:"));
    // The search covers everything below the content node, so the three tiles are the total over
    // both cards.
    EXPECT_EQ(home->assignmentRect->content->node()->GetComponentsInChildren<BookItemBase>().size(), 3u)
        << "a tile for each of the sections' books";

    // Leaving is behind the gate, on the account tab of the classroom settings.
    Tap(home->node()->Find("Header/Avatar"), "the avatar");
    auto* gate = Panel<LockPanel>(UILayoutConstants::LockUIName);
    ASSERT_NE(gate, nullptr);
    // Each digit is a tap of its own followed by a frame, so an answer of 56 presses Num5, runs a
    // frame and then presses Num6.
    for (char digit : std::to_string(gate->answer)) Tap(gate->node()->Find(std::string("Dialog/NumBtnPar/Num") + digit), "a digit");
    RunUntil([] { return Panel<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName) != nullptr; },
             "the classroom settings");
    RunFrames(1);
    Tap(Panel<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName)->node()->Find(
            "Panel/Contents/AccountContent/LogoutButton"),
        "leave");
    // The page is looked up anew on each frame, and the checks after it wait for the role choice
    // because leaving takes some frames.
    RunUntil([] { return Page()->StudentLoginBtn->node()->activeSelf(); }, "the role choice");
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none);
    EXPECT_EQ(Panel<StudentMainUI>(UILayoutConstants::StudentAccountMainUIName), nullptr);
    EXPECT_EQ(Panel<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName), nullptr);
}

TEST_F(ClassroomRoadE2E, OutsideClassTimeTheNoticeShowsOverTheRoleChoice) {
    // The helper returns once the confirm button is tapped; the server's refusal comes later, so
    // the session is read only after the notice is up.
    ConfirmSeat("NIGHT1", "Mia Qian");
    RunUntil([] { return Panel<NoInClassUI>(UILayoutConstants::StudnetNoClassTipUIName) != nullptr; }, "the notice");
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none);
    EXPECT_TRUE(Page()->StudentLoginBtn->node()->activeSelf()) << "the role choice stays under the notice";
}

}  // namespace
