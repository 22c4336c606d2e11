/*
 * Tests the logic behind child profiles against a scripted server: loading and caching the list,
 * switching the selected child, assignments, seats, page turns and class links. A test scripts an
 * answer, starts a call, runs a few frames so the coroutine can finish, and then looks at the
 * stored state, the requests sent, the events raised and the toasts. The frames are essential, as
 * nothing has been answered when a call returns. Selection, token and seat affect one another, so
 * several tests also check what a failed call leaves untouched.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "accounts/ProfileTestApp.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/storage/LocalDataMgr.h"
#include "home/mybooks/MybooksLogic.h"
#include "framework/records/StudentAccountData.h"
#include "net/entities/UserDataInfo.h"

namespace folimo::test {
namespace {

using StudentList = StudentLogic::StudentList;
constexpr const char* kList = "/api/pb/user/student/list";
constexpr const char* kTask = "/api/pb/home/student/task";

// Awaits a load and stores its result where a plain function can read it. The target is written
// when the load completes and must still exist then, which is why Load() runs the frames before
// returning its local.
Task<> Keep(Task<std::optional<StudentList>> load, std::optional<StudentList>* out) { *out = co_await std::move(load); }

std::vector<std::string> Names(const StudentList& list) {
    std::vector<std::string> names;
    for (const auto& s : list) names.push_back(s->name);
    return names;
}

class StudentLogicTest : public ProfileApp {
protected:
    // An empty result means that the load failed or did not finish within the three frames. A
    // successful load of no profiles gives a present but empty list instead.
    std::optional<StudentList> Load(bool update) {
        std::optional<StudentList> result;
        Keep(students().GetStudentList(update), &result).Forget();
        RunFrames(3);
        return result;
    }
};

TEST_F(StudentLogicTest, AListLoadSelectsTheFlaggedProfileAndTheCacheServesLaterReads) {
    Answer(HttpMethod::Get, kList, Ok(TwoStudents()));
    const auto loaded = Load(true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Names(*loaded), (std::vector<std::string>{"Mia", "小宝"}));
    ASSERT_TRUE(students().GetSelStudent());
    EXPECT_EQ(students().GetSelStudent()->id, 8);

    // Reading without an update must be served from the list just loaded, so the request count
    // stays at one.
    const auto cached = Load(false);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->size(), 2u);
    EXPECT_EQ(Sent(kList), 1) << "a cached list is not asked for again";

    // A reply that flags nobody keeps the selection.
    Answer(HttpMethod::Get, kList, Ok(TwoStudents(false)));
    ASSERT_TRUE(Load(true));
    EXPECT_EQ(students().GetSelStudent()->id, 8);
}

// A failure and an empty answer are different things: an error gives no result and leaves the two
// cached profiles, while a successful reply with null data means there are no profiles and clears
// them.
TEST_F(StudentLogicTest, AFailedListLoadKeepsTheCacheAndAnEmptyOneClearsIt) {
    LoadList(TwoStudents());
    for (const auto& failure : {Code(500), Empty()}) {
        Answer(HttpMethod::Get, kList, failure);
        EXPECT_FALSE(Load(true));
        EXPECT_EQ(students().StudentInfos().size(), 2u);
    }
    Answer(HttpMethod::Get, kList, Ok("null"));
    const auto empty = Load(true);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_TRUE(students().StudentInfos().empty());
}

// Wraps content ids in a category with a single section, which is the part the change test looks
// at.
std::string Assignment(const std::string& ids) {
    return R"({"categoryId":1,"categoryPositionList":[{"categoryPositionId":1,"positionType":1,)"
           R"("categoryPositionContentList":[)" +
           ids + "]}]}";
}
std::string Contents(std::initializer_list<int> ids) {
    std::string out;
    // A comma goes before each item except the first: {1, 2} becomes
    // {"contentId":1},{"contentId":2}.
    for (const int id : ids) out += (out.empty() ? "" : ",") + std::string(R"({"contentId":)") + std::to_string(id) + "}";
    return out;
}

// Each row loads twice, and the event is judged by how the second answer differs from the first.
// Order counts as a difference, and so do sections that appear or vanish, but a failed load does
// not.
TEST_F(StudentLogicTest, AnAssignmentLoadRaisesItsEventOnlyWhenTheFirstSectionChanged) {
    struct Case {
        const char* what;
        std::optional<std::string> before;  // data of the first load, none: a failed one
        ScriptedHttpClient::Answer after;
        bool forced;
        bool raised;
    };
    const Case cases[] = {
        {"forced, unchanged", Assignment(Contents({1, 2})), Ok(Assignment(Contents({1, 2}))), true, true},
        {"same ids in order", Assignment(Contents({1, 2})), Ok(Assignment(Contents({1, 2}))), false, false},
        {"reordered", Assignment(Contents({1, 2})), Ok(Assignment(Contents({2, 1}))), false, true},
        {"one more", Assignment(Contents({1, 2})), Ok(Assignment(Contents({1, 2, 3}))), false, true},
        {"absent after present", Assignment(Contents({1})), Ok(R"({"categoryId":1})"), false, true},
        {"no data after present", Assignment(Contents({1})), Ok("null"), false, true},
        {"present after none", std::nullopt, Ok(Assignment(Contents({1}))), false, true},
        {"an old empty section", Assignment(""), Ok(Assignment(Contents({1}))), false, true},
        {"failure after present", Assignment(Contents({1})), Code(500), false, false},
    };
    for (const Case& c : cases) {
        // Sets up the state before the load under test. A failing answer leaves no earlier data,
        // which is how the "present after none" row begins.
        Answer(HttpMethod::Get, kTask, c.before ? Ok(*c.before) : Code(500));
        students().GetStudentAssignment(false).Forget();
        RunFrames(3);
        // The first load may raise the event too, so the record is emptied before the second.
        events.clear();
        Answer(HttpMethod::Get, kTask, c.after);
        students().GetStudentAssignment(c.forced).Forget();
        // Read before a frame runs: starting a load drops the old data at once, so nobody reads a
        // stale assignment while waiting.
        EXPECT_FALSE(students().AssignmentData) << c.what << ": none while loading";
        RunFrames(3);
        EXPECT_EQ(Raised(BrenvikEventName::UpdateStudentAssignment), c.raised ? 1 : 0) << c.what;
        // Set after a failed load as well, so it tells that a load has ended and not that there is
        // data.
        EXPECT_TRUE(students().AssignmentIsinit);
    }
    Answer(HttpMethod::Get, kTask, Code(500));
    students().GetStudentAssignment(true).Forget();
    RunFrames(3);
    EXPECT_FALSE(students().AssignmentData);
}

// The arguments cannot be swapped: a missing section in first place counts as a change, while one
// in second place does not.
TEST_F(StudentLogicTest, TheChangeTestComparesTheFirstSectionsContentIds) {
    const auto category = [](const std::string& json) {
        Category c;
        EXPECT_TRUE(FromJson(json::Json::parse(json), c));
        return std::optional<Category>(c);
    };
    const auto unreadable = category(R"({"categoryId":1})");
    EXPECT_TRUE(StudentLogic::CheckAssignmentChange(unreadable, category(Assignment(Contents({1})))));
    EXPECT_TRUE(StudentLogic::CheckAssignmentChange(std::nullopt, category(Assignment(Contents({1})))));
    EXPECT_FALSE(StudentLogic::CheckAssignmentChange(category(Assignment(Contents({1}))), unreadable));
}

TEST_F(StudentLogicTest, ASelectionTakesTheNewTokenAndReloadsTheChildsData) {
    LoadList(TwoStudents());
    // This id is 2^32 + 6. If it were narrowed to 32 bits on the way, the report URL checked below
    // would end in 6.
    UserMgr::Instance().UserEntity.UserID = "4294967302";
    UserMgr::Instance().UserEntity.status = 1;  // a parent account keeps its login
    Answer(HttpMethod::Post, "/api/pb/user/student/default/update", Ok(R"({"jwtToken":"t2","seatId":9})"));
    // The one extra skips the selection request itself, which still goes out with the old token.
    // The loop below expects the new token on whatever follows it.
    const std::size_t afterList = http->requests().size() + 1;
    students().ChangeSelStudent(*students().StudentInfos().front());
    RunFrames(4);

    EXPECT_EQ(BodyOf("/api/pb/user/student/default/update"), json::Json::parse(R"({"id":7})"));
    EXPECT_EQ(students().GetSelStudent()->id, 7);
    EXPECT_EQ(Raised(BrenvikEventName::ChangeStudent), 1);
    EXPECT_EQ(students().StoredSeatId(), 9);
    // The token is stored bare, as the saved login shows, and the "Bearer " prefix is added when
    // it is read.
    EXPECT_EQ(UserMgr::Instance().Token(), "Bearer t2");
    const auto saved = LocalDataMgr::Instance().GetLocalUserLoginData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->token, "t2");
    EXPECT_EQ(Sent(kTask), 1);
    EXPECT_EQ(Sent("/api/pb/operate/report3?userId=4294967302"), 1);
    // This holds the order in place: the new token must be in use before the child's data is
    // reloaded, or the server would answer for the previous child.
    for (std::size_t i = afterList; i < http->requests().size(); ++i) {
        const auto& r = http->requests()[i];
        EXPECT_EQ(r.headers.Find("Authorization"), std::optional<std::string>("Bearer t2")) << r.url;
    }

    // A refused change leaves everything as it was.
    const std::size_t before = http->requests().size();
    events.clear();
    Answer(HttpMethod::Post, "/api/pb/user/student/default/update", Code(500));
    students().ChangeSelStudent(*students().StudentInfos().back());
    RunFrames(4);
    EXPECT_EQ(students().GetSelStudent()->id, 7);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(UserMgr::Instance().Token(), "Bearer t2");
    // Just the refused request was added, so no reload follows a failure.
    EXPECT_EQ(http->requests().size(), before + 1);
}

// With status 2 the stored seat 55 is reported, and with status 3 it reads as 0. A child login
// comes first: its own id 31 is reported although the link is still pending.
TEST_F(StudentLogicTest, TheReportedSeatIsTheChildLoginsOrAnApprovedLinksOnly) {
    LoadList(R"([{"id":7,"name":"Mia","selected":true,"applyStatus":2}])");
    students().SetSeadId(55);
    EXPECT_EQ(students().SeatId(), 55);

    LoadList(R"([{"id":7,"name":"Mia","selected":true,"applyStatus":3}])");
    EXPECT_EQ(students().SeatId(), 0) << "pending";

    StudentAccountData child;
    child.id = 31;
    UserMgr::Instance().SetStudentAccount(child);
    EXPECT_EQ(students().SeatId(), 31);
}

// The body is compared as text, which also fixes the order of the keys. Without a seat the key is
// left out entirely and not sent as 0.
TEST_F(StudentLogicTest, APageTurnNamesTheSeatOnlyWhenThereIsOne) {
    constexpr const char* kTurn = "/api/pb/mybooks/user/reading/turn/page";
    LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>()->traceld = 4242;
    students().TurnPage("B1", 3).Forget();
    RunFrames(2);
    EXPECT_EQ(BodyOf(kTurn).dump(), R"({"bookCode":"B1","pageNum":3,"turnType":1,"traceId":4242})");

    LoadList(R"([{"id":7,"name":"Mia","selected":true,"applyStatus":2}])");
    students().SetSeadId(55);
    students().TurnPage("B1", 3).Forget();
    RunFrames(2);
    EXPECT_EQ(BodyOf(kTurn).dump(), R"({"bookCode":"B1","pageNum":3,"turnType":1,"traceId":4242,"seatId":55})");
}

TEST_F(StudentLogicTest, ASavedProfileReloadsTheListBeforeItsCompletionAndAFailureOnlyToasts) {
    struct Case { const char* path; bool create; };
    for (const Case c : {Case{"/api/pb/user/student/create", true}, {"/api/pb/user/student/update", false}}) {
        http->Clear();
        toasts.clear();
        Answer(HttpMethod::Get, kList, Ok(TwoStudents()));
        int completed = 0;
        std::size_t requestsAtCompletion = 0;
        // Notes how many requests had gone out when the completion ran. Two means that the save
        // and the list reload both came before it.
        const auto done = [&] {
            ++completed;
            requestsAtCompletion = http->requests().size();
        };
        const auto save = [&] {
            if (c.create)
                students().CreatStudent("Zoe", "3", "2020-1-1T00:00:00.000Z", "2", done);
            else
                students().UpdateStudent("Zoe", "3", "2020-1-1T00:00:00.000Z", "2", done);
            RunFrames(4);
        };
        Answer(HttpMethod::Post, c.path, Ok(c.create ? R"({"id":9})" : "null"));
        save();
        EXPECT_EQ(BodyOf(c.path).dump(),
                  R"({"name":"Zoe","avatar":"","birthday":"2020-1-1T00:00:00.000Z","gender":"2"})")
            << c.path;
        EXPECT_EQ(completed, 1) << c.path;
        EXPECT_EQ(requestsAtCompletion, 2u) << c.path << ": the list reload went out first";
        EXPECT_EQ(Sent(kList), 1) << c.path;
        EXPECT_TRUE(toasts.empty()) << c.path;

        // A create that succeeds without data counts as a failure, as there is no new profile to
        // take. An update may well answer null, so it needs an error code to fail.
        Answer(HttpMethod::Post, c.path, c.create ? Ok("null") : Code(500));
        save();
        // Still one from the successful save: a failure shows the toast but neither completes nor
        // reloads the list.
        EXPECT_EQ(completed, 1) << c.path;
        EXPECT_EQ(toasts, (std::vector<std::string>{"CreatStudentError"})) << c.path;
        EXPECT_EQ(Sent(kList), 1) << c.path;
    }
}

// Applying for a seat uses the class left by the last successful lookup. Without one the call ends
// quietly, with no request and no callback.
TEST_F(StudentLogicTest, AClassIsFoundByCodeBeforeASeatCanBeAppliedFor) {
    std::vector<std::pair<bool, std::string>> applied;
    const auto applyCall = [&](bool ok, std::string message) { applied.emplace_back(ok, std::move(message)); };
    students().ConnectToClass("Sam", applyCall).Forget();
    RunFrames(3);
    EXPECT_TRUE(http->requests().empty()) << "no class, no request";
    EXPECT_TRUE(applied.empty());

    int lookups = 0, misses = 0;
    // The callback gets an empty value when the class was not found, and the condition picks which
    // counter goes up.
    const auto findCall = [&](std::optional<BaseServerResponse> found) { ++(found ? lookups : misses); };
    Answer(HttpMethod::Post, "/api/pb/class/info", Code(10040, "no such class"));
    students().FindClass("NOPE", findCall);
    RunFrames(3);
    EXPECT_EQ(misses, 1);
    EXPECT_FALSE(students().StudentClass);

    Answer(HttpMethod::Post, "/api/pb/class/info", Ok(R"({"id":501,"name":"K","teacherName":"Lin Wei"})"));
    students().FindClass("K7Q2M9", findCall);
    RunFrames(3);
    EXPECT_EQ(BodyOf("/api/pb/class/info").dump(), R"({"classCode":"K7Q2M9"})");
    EXPECT_EQ(lookups, 1);
    ASSERT_TRUE(students().StudentClass);

    // The refused application hands the server's message to the callback. The successful one after
    // it reports "ok", reloads the list and raises the event, which is why it is given more
    // frames.
    Answer(HttpMethod::Post, "/api/pb/class/seat/apply", Code(10041, "class is full"));
    students().ConnectToClass("Sam", applyCall).Forget();
    RunFrames(3);
    Answer(HttpMethod::Post, "/api/pb/class/seat/apply", Ok("null"));
    Answer(HttpMethod::Get, kList, Ok(TwoStudents()));
    students().ConnectToClass("Sam", applyCall).Forget();
    RunFrames(6);
    EXPECT_EQ(BodyOf("/api/pb/class/seat/apply").dump(), R"({"parentName":"Sam","classId":501})");
    EXPECT_EQ(applied, (std::vector<std::pair<bool, std::string>>{{false, "class is full"}, {true, "ok"}}));
    EXPECT_EQ(Sent(kList), 1);
    EXPECT_EQ(Raised(BrenvikEventName::SeatApply), 1);
}

TEST_F(StudentLogicTest, AWithdrawnLinkIsToldInTheInterfaceLanguageAndRedrawn) {
    struct Case { LanguageTypeVorn language; const char* toast; };
    for (const Case c : {Case{LanguageTypeVorn::English, "Unlinked profile"}, {LanguageTypeVorn::ChineseSimplified, "已取消关联"}}) {
        LocaliZationMgr::SetLanguage(c.language);
        toasts.clear();
        events.clear();
        LoadList(R"([{"id":7,"name":"Mia","selected":true,"applyStatus":3,"applyId":77}])");
        Answer(HttpMethod::Post, "/api/pb/class/seat/apply/cancel", Ok("null"));
        students().CancelClass().Forget();
        RunFrames(6);
        // What is sent is the id of the application, 77, and not the child's id 7.
        EXPECT_EQ(BodyOf("/api/pb/class/seat/apply/cancel").dump(), R"({"id":77})");
        EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
        EXPECT_EQ(Raised(BrenvikEventName::SeatApply), 1);
    }
    // The loop has already caused list requests, so the count is taken here and must be unchanged
    // after the refused withdrawal.
    const int lists = Sent(kList);
    toasts.clear();
    events.clear();
    Answer(HttpMethod::Post, "/api/pb/class/seat/apply/cancel", Code(500));
    students().CancelClass().Forget();
    RunFrames(6);
    EXPECT_TRUE(toasts.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Sent(kList), lists);
}

TEST_F(StudentLogicTest, TheUserInformationSelectsItsChildOnlyWhenItIsAnotherOne) {
    LoadList(TwoStudents());
    UserDataInfo info;
    info.studentId = 8;
    info.seatId = 12;
    info.babyName = "other";
    students().SetStudentData(info);
    // The information names the child already selected, so the differing name "other" is not taken
    // over. The seat is stored all the same.
    EXPECT_EQ(students().GetSelStudent()->name, "小宝") << "the same child keeps its profile";
    EXPECT_EQ(students().StoredSeatId(), 12);

    students().SetUserBabyToNormal();
    // Going back to the default child replaces the selection, while the loaded list keeps its two
    // profiles.
    EXPECT_EQ(students().GetSelStudent()->id, 0);
    EXPECT_EQ(students().GetSelStudent()->name, "Vorn kid");
    EXPECT_EQ(students().StudentInfos().size(), 2u);
}

}  // namespace
}  // namespace folimo::test
