/*
 * Drives the classroom logic through its lookup, seat login, assignment load and logout against
 * scripted HTTP answers. The calls are coroutines, so a test scripts its answers first, starts the
 * call, and runs frames before it looks at the result. Results are read from four places: the
 * requests sent, the events on the bus, the pages opened, and the session in UserMgr. Those
 * outlive a single table row, so the loops reset them or compare counts taken before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "accounts/ClassroomTestApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/session/UserMgr.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using StudentLoginLogicTest = ClassroomApp;

// Both requests are matched as exact text, so the order of the fields and the quotes around the
// seat id count too. The seat id 1234567890123 does not fit in 32 bits and travels as a string.
TEST_F(StudentLoginLogicTest, TheLookupAndTheSeatLoginGoWithoutTheSessionTokenAndTheSeatAsText) {
    // A token has to be in the session first. Without one, a missing Authorization header would
    // prove nothing.
    UserMgr::Instance().UserEntity.Token = "Bearer parent-t";
    FindClass(ClassWith({"Li Ming"}));
    ASSERT_NE(LastTo(kClassPath), nullptr);
    EXPECT_EQ(LastTo(kClassPath)->body, R"({"classCode":"K7Q2M9"})");
    EXPECT_FALSE(LastTo(kClassPath)->headers.Find("Authorization").has_value());

    // The refusal keeps the login from going further; only the request that was sent matters here.
    Answer(kSeatPath, Code(500), HttpMethod::Post);
    classroom().SeatSelect(classroom().ClassseatData->seatInfoList[0]).Forget();
    RunFrames(3);
    ASSERT_NE(LastTo(kSeatPath), nullptr);
    EXPECT_EQ(LastTo(kSeatPath)->body, R"({"seatId":"1234567890123","classCode":"K7Q2M9"})");
    EXPECT_FALSE(LastTo(kSeatPath)->headers.Find("Authorization").has_value());
}

// The over event goes out once even when the lookup fails, while the callback is kept for success.
// Code that waits for the end of a lookup must therefore not take the event as proof of a class.
TEST_F(StudentLoginLogicTest, AClassCodeThatFindsNoClassSaysSoAndKeepsNothing) {
    const ScriptedHttpClient::Answer replies[] = {Code(500), Empty(), Ok("null"),
                                                  ScriptedHttpClient::Answer::Reply(500, "oops")};
    for (const auto& reply : replies) {
        // The bus keeps counting across the rows, so each row expects one more than it found.
        const int before = bus().Count(BrenvikEventName::StudentLoginOver);
        bool called = false;
        Answer(kClassPath, reply, HttpMethod::Post);
        classroom().StudentLogin("K7Q2M9", [&called] { called = true; }).Forget();
        RunFrames(3);
        EXPECT_EQ(bus().Count(BrenvikEventName::StudentLoginOver), before + 1) << reply.body;
        EXPECT_FALSE(called) << reply.body;
        EXPECT_FALSE(classroom().ClassseatData.has_value()) << reply.body;
        EXPECT_EQ(Opened(UILayoutConstants::StudentSeatSelectName), 0) << reply.body;
    }
}

// Every answer of the seat login, one table.
TEST_F(StudentLoginLogicTest, TheSeatLoginFollowsItsAnswer) {
    // Enters opens the loading screen, Fails reports back to the seat page through
    // StudentSeatSelected, and NoClass goes to the role choice with a notice.
    enum class Outcome { Enters, Fails, NoClass };
    struct Case {
        const char* what;
        ScriptedHttpClient::Answer reply;
        Outcome outcome;
    };
    // Well-formed data is not enough to enter: a child of id 0 fails like missing data does. Code
    // 10037 is judged before the data, so the last row ends as NoClass although it carries a
    // complete child.
    const Case cases[] = {
        {"a child login", Ok(kChild), Outcome::Enters},
        {"200 without data", Ok("null"), Outcome::Fails},
        {"a child of id 0", Ok(R"({"id":0,"jwtToken":"x"})"), Outcome::Fails},
        {"code 500", Code(500), Outcome::Fails},
        {"an empty answer", Empty(), Outcome::Fails},
        {"no envelope", ScriptedHttpClient::Answer::Reply(200, "<html>"), Outcome::Fails},
        {"no class now", Code(10037, "no class"), Outcome::NoClass},
        {"no class now, with data", ScriptedHttpClient::Answer::Reply(200, std::string(R"({"code":10037,"data":)") + kChild + "}"),
         Outcome::NoClass},
    };
    for (const Case& c : cases) {
        // A login from the row before would still be in the session, and its loading screen would
        // still be open. The bus is emptied only after this clean-up has run its frame, so events
        // of the clean-up are not counted for the row.
        classroom().StudentAccountLogOut();
        ClassExtent::closeUI(this, UILayoutConstants::WaitLoadPanelUIName, false);
        RunFrames(1);
        bus() = {};
        // Emptying the bus does not touch the request history, so the start-up loads are counted
        // as a difference.
        const int tasksBefore = Sent(kTaskPath);
        Answer(kSeatPath, c.reply, HttpMethod::Post);
        Answer(kTaskPath, Code(500));
        classroom().SeatSelect("1234567890123", "K7Q2M9").Forget();
        RunFrames(4);
        const UserMgr& user = UserMgr::Instance();
        const bool enters = c.outcome == Outcome::Enters;
        EXPECT_EQ(user.UserLoginType, enters ? LoginType::student : LoginType::none) << c.what;
        EXPECT_EQ(SavedChild().has_value(), enters) << c.what;
        // This holds after a successful login as well: SavedChild finds the child while this key
        // stays absent.
        EXPECT_FALSE(PlayerPrefs::HasKey(LocalDataMgr::Instance().StudentAccountKey)) << c.what;
        EXPECT_EQ(Opened(UILayoutConstants::WaitLoadPanelUIName), enters ? 1 : 0) << c.what;
        EXPECT_EQ(Sent(kTaskPath) - tasksBefore, enters ? 1 : 0) << c.what << ": the classroom start-up loads";
        // A successful login does not send this event, so a listener hears of failures only.
        EXPECT_EQ(bus().Count(BrenvikEventName::StudentSeatSelected), c.outcome == Outcome::Fails ? 1 : 0) << c.what;
        EXPECT_EQ(bus().Count(BrenvikEventName::RoleSelectOpen), c.outcome == Outcome::NoClass ? 1 : 0) << c.what;
        EXPECT_EQ(Opened(UILayoutConstants::StudnetNoClassTipUIName), c.outcome == Outcome::NoClass ? 1 : 0) << c.what;
        // Read only after a login, since other rows may have sent no such request and LastTo could
        // give null. The token is now the child's, unlike the lookup and the seat login, which go
        // without one.
        if (enters) EXPECT_EQ(LastTo(kTaskPath)->headers.Find("Authorization"), "Bearer child-t");
    }
}

TEST_F(StudentLoginLogicTest, TheLoadingScreenOpeningEntersTheClassroomHomeOnce) {
    Answer(kSeatPath, Ok(kChild), HttpMethod::Post);
    // A second confirmation before the loading screen is up must not open a second home.
    classroom().SeatSelect("1234567890123", "K7Q2M9").Forget();
    classroom().SeatSelect("1234567890123", "K7Q2M9").Forget();
    RunFrames(4);
    // Sent twice on purpose: neither the doubled seat login nor a repeated event may add a second
    // home.
    for (int i = 0; i < 2; ++i) BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::WaitLoadIconIsOpen);
    EXPECT_EQ(Opened(UILayoutConstants::StudentAccountMainUIName), 1);
}

// AssgmentIsGet means that the load has ended, not that it brought anything. The home waits on
// this flag, so an ending that left it false would keep the home waiting.
TEST_F(StudentLoginLogicTest, AssignmentsAreReadyOnceTheirRequestEndsWhateverItsAnswer) {
    struct Case {
        const char* what;
        bool token;
        ScriptedHttpClient::Answer reply;
        bool assignments;
    };
    // One position is enough to count as assignments, even though its own content list is empty.
    const std::string oneCard =
        R"({"categoryId":900,"categoryPositionList":[{"categoryPositionId":901,"categoryPositionContentList":[]}]})";
    // Without a token no request goes out at all, yet the load still ends and sets the flag. A
    // null and an empty position list both leave AssignmentData unset.
    const Case cases[] = {
        {"assignments", true, Ok(oneCard), true},
        {"no token", false, Ok(oneCard), false},
        {"a null position list", true, Ok(R"({"categoryId":900,"categoryPositionList":null})"), false},
        {"an empty position list", true, Ok(R"({"categoryId":900,"categoryPositionList":[]})"), false},
        {"code 500", true, Code(500), false},
        {"no answer", true, ScriptedHttpClient::Answer::ConnectionFailure(), false},
    };
    for (const Case& c : cases) {
        // Both fields survive a load, so each row clears them; otherwise the flag of the row
        // before would pass the check.
        classroom().AssignmentData.reset();
        classroom().AssgmentIsGet = false;
        UserMgr::Instance().UserLoginType = LoginType::student;
        StudentAccountData child;
        child.id = 7;
        if (c.token) child.jwtToken = "child-t";
        UserMgr::Instance().StudentAccount = child;
        const int sent = Sent(kTaskPath);
        Answer(kTaskPath, c.reply);
        // The task is held instead of forgotten, so the row can wait for its end even when no
        // request is sent.
        auto task = classroom().GetStudengAssigment();
        RunFramesUntil([&task] { return task.IsCompleted(); }, 60);
        EXPECT_TRUE(classroom().AssgmentIsGet) << c.what;
        EXPECT_EQ(classroom().AssignmentData.has_value(), c.assignments) << c.what;
        EXPECT_EQ(Sent(kTaskPath), sent + (c.token ? 1 : 0)) << c.what;
    }
}

// Logging out clears the classroom's own state in both rounds, but the login type and the saved
// child depend on who holds the session by then.
TEST_F(StudentLoginLogicTest, LeavingTheClassEndsOnlyAChildSessionAndKeepsTheClassCode) {
    for (const bool parentSince : {false, true}) {
        Answer(kSeatPath, Ok(kChild), HttpMethod::Post);
        FindClass(ClassWith({"Li Ming"}));
        classroom().SeatSelect(classroom().ClassseatData->seatInfoList[0]).Forget();
        RunFrames(4);
        // The stored code and classroom().ClassCode are separate: leaving empties the second and
        // keeps the first.
        LocalDataMgr::Instance().SaveClassCode("K7Q2M9");
        ASSERT_EQ(UserMgr::Instance().UserLoginType, LoginType::student);
        // A parent who logs in sets the parent session first, then leaves the classroom.
        if (parentSince) UserMgr::Instance().SetAccountData(UserAccountData{"a@b.c", "4294967301", "parent-t"}, nullptr);

        classroom().StudentAccountLogOut();
        EXPECT_EQ(UserMgr::Instance().UserLoginType, parentSince ? LoginType::parent : LoginType::none);
        EXPECT_EQ(SavedChild().has_value(), parentSince) << "the child login stays only under a parent";
        EXPECT_EQ(UserMgr::Instance().StudentAccount.has_value(), parentSince);
        EXPECT_FALSE(classroom().ClassseatData.has_value());
        EXPECT_FALSE(classroom().SelectedSeatinfo.has_value());
        EXPECT_FALSE(classroom().AssignmentData.has_value());
        EXPECT_FALSE(classroom().AssgmentIsGet);
        EXPECT_EQ(classroom().ClassCode, "");
        EXPECT_EQ(LocalDataMgr::Instance().GetClassCode(), "K7Q2M9");
        // Drops the session this round leaves behind, which after the second round is a parent's.
        UserMgr::Instance().ResetUserInfo();
    }
}

}  // namespace
