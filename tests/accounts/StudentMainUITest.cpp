#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClassroomPagesApp.h"
#include "accounts/classroom/StudentMainUI.h"
#include "framework/ui/UIManager.h"
#include "home/cards/PageBase.h"
#include "platform/json/Json.h"
#include "platform/runtime/Node.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Section kinds as the stand-in cards measure them: card 300, photo 201, strip 700 wide.
constexpr int kCard = 1, kPhoto = 2, kStrip = 3, kOperation = 4, kUnknown = 9;

// The class's assignments: one section per kind, each with one content unless it is an empty operation.
std::string Assignments(const std::vector<int>& kinds) {
    // Content and section share one id, since it is raised only when the section is added: {kCard,
    // kPhoto} gives content 1 in section 1 and content 2 in section 2.
    json::Json sections = json::Json::array();
    int id = 1;
    for (int kind : kinds) {
        json::Json contents = json::Json::array();
        // An operation keeps its section but has an empty content list, which is how a test gets a
        // known kind that yields no card.
        if (kind != kOperation) contents.push_back({{"contentId", id}, {"contentType", 3}, {"pictureBookList", json::Json::array()}});
        sections.push_back({{"categoryPositionId", id++}, {"positionType", kind}, {"categoryPositionContentList", contents}});
    }
    return json::Json{{"categoryId", 9}, {"categoryEnName", "Class"}, {"categoryPositionList", sections}}.dump();
}

// Seats a child before each test, so a test that needs no login has to remove it itself.
class ClassroomHome : public ClassroomPagesApp {
protected:
    ClassroomHome() { SeatChild("Li Ming"); }

    // The classroom start-up's first load: the assignments, answered as given.
    void LoadAssignments(ScriptedHttpClient::Answer answer) {
        // Replaces the answer already scripted for this address, so a test can load more than once
        // with different results.
        http->Replace(HttpMethod::Get, kHost + std::string(kAssignments), std::move(answer));
        // Not waited for: the home has to cope with an answer that comes before or after it opens.
        classroom().GetStudengAssigment().Forget();
    }
    // Gives null when the page did not open, so callers check it before use. One frame is too
    // short for the cards, which leaves room to set sizes before they are built.
    StudentMainUI* OpenHome() {
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentAccountMainUI, UILayoutConstants::StudentAccountMainUIName);
        RunFrames(1);
        return Home();
    }
    static StudentMainUI* Home() { return Find<StudentMainUI>(UILayoutConstants::StudentAccountMainUIName); }
    void CloseHome() {
        ClassExtent::closeUI(nullptr, UILayoutConstants::StudentAccountMainUIName, false);
        RunFrames(1);
    }
    // The centring depends on the width of the view, so it is set to a known number instead of
    // being left to the screen.
    static void SetViewWidth(StudentMainUI* home, double width) {
        home->assignmentRect->node()->rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
    }
    // Reads the cards in child order, so comparing the list checks their order as well as their
    // number.
    static std::vector<double> CardWidths(StudentMainUI* home) {
        std::vector<double> widths;
        for (Node* card : home->assignmentRect->content->node()->Children()) widths.push_back(card->rectTransform().rect().width);
        return widths;
    }
    int Rockets() { return bus().Count(BrenvikEventName::CloseRocket); }
    int NoticesOpened() {
        const auto opened = bus().OpenedNames();
        return static_cast<int>(std::ranges::count(opened, UILayoutConstants::StudnetNoClassTipUIName));
    }
};

// A Latin letter or a space takes one unit and a Chinese character two. "Maximilian" fills the ten
// units and the rest becomes dots; of the six Chinese characters, twelve units, five remain.
// Spaces and tabs at the ends go first, so they use up no units.
TEST_F(ClassroomHome, TheChildsNameIsTrimmedAndClippedToTenUnits) {
    const struct {
        const char* name;  // null: no child login
        const char* shown;
    } cases[] = {{nullptr, "Vorn Kid"},
                 {"  Li Ming \t", "Li Ming"},
                 {"Maximilian Lee", "Maximilian..."},
                 {"王小明王小明", "王小明王小..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.name)
            SeatChild(c.name);
        else
            UserMgr::Instance().StudentAccount.reset();
        StudentMainUI* home = OpenHome();
        ASSERT_NE(home, nullptr) << log.All();
        EXPECT_EQ(home->StudentName->text(), c.shown);
        CloseHome();
    }
}

// The two narrow cards take 300 + 201 = 501 of 1000, and half of the remaining 499 is 249.5, cut
// to 249. With the strip the row is 1201 wide, more than the view, so the padding stays at 17.
TEST_F(ClassroomHome, CardsStandInSectionOrderAndANarrowRowIsCentred) {
    const struct {
        const char* name;
        std::vector<int> kinds;
        std::vector<double> widths;  // the cards in the row
        int padding;                 // 17 is the padding as laid out
    } cases[] = {
        {"two narrow cards", {kCard, kPhoto}, {300, 201}, 249},
        {"photo first", {kPhoto, kCard}, {201, 300}, 249},
        {"sections without a card are skipped", {kUnknown, kCard, kOperation, kPhoto}, {300, 201}, 249},
        {"wider than the view", {kCard, kPhoto, kStrip}, {300, 201, 700}, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The home of the row before has already sent its CloseRocket; without this the count of
        // one would not hold.
        bus().events.clear();
        LoadAssignments(Ok(Assignments(c.kinds)));
        StudentMainUI* home = OpenHome();
        ASSERT_NE(home, nullptr);
        SetViewWidth(home, 1000);
        // Set after opening but before the cards are built, so that 17 afterwards means the home
        // left the padding alone.
        home->group->padding.left = 17;
        // Long enough for the fifth of a second of delay and for the frames in which the cards are
        // measured.
        Advance(0.5);
        EXPECT_EQ(CardWidths(home), c.widths);
        EXPECT_EQ(home->group->padding.left, c.padding);
        EXPECT_FALSE(home->NoneObj->activeSelf());
        EXPECT_TRUE(home->assignmentRect->node()->activeSelf());
        EXPECT_EQ(Rockets(), 1) << "the loading screen closes once the cards are built";
        CloseHome();
    }
}

TEST_F(ClassroomHome, WithoutAssignmentsTheEmptyLookShowsAndTheLoadingScreenStillCloses) {
    const struct {
        const char* name;
        ScriptedHttpClient::Answer answer;
    } cases[] = {{"no sections", Ok(Assignments({}))},
                 {"no card in any section", Ok(Assignments({kUnknown}))},
                 {"no data", Ok("null")},
                 {"refused", Code(500)},
                 {"no answer at all", ScriptedHttpClient::Answer::ConnectionFailure()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bus().events.clear();
        // A refusal or a lost connection brings no data of its own, so data left by an earlier
        // load must not be there to be shown.
        classroom().AssignmentData.reset();
        LoadAssignments(c.answer);
        StudentMainUI* home = OpenHome();
        ASSERT_NE(home, nullptr);
        Advance(0.5);
        EXPECT_TRUE(CardWidths(home).empty());
        EXPECT_EQ(Rockets(), 1);
        CloseHome();
    }
    // The empty look itself: a class with nothing set.
    LoadAssignments(Ok(Assignments({})));
    StudentMainUI* home = OpenHome();
    Advance(0.5);
    EXPECT_TRUE(home->NoneObj->activeSelf());
    EXPECT_FALSE(home->assignmentRect->node()->activeSelf());
}

TEST_F(ClassroomHome, TheHomeWaitsForTheAssignmentsThenAFifthOfASecond) {
    // Held back beyond the 21 frames that run before the first check, one in OpenHome and twenty
    // here.
    LoadAssignments(Ok(Assignments({kCard, kPhoto})).After(30));
    StudentMainUI* home = OpenHome();
    ASSERT_NE(home, nullptr);
    RunFrames(20);
    EXPECT_FALSE(classroom().AssgmentIsGet);
    EXPECT_EQ(Rockets(), 0);
    ASSERT_TRUE(RunFramesUntil([this] { return classroom().AssgmentIsGet; }, 2));
    // The delay starts at the answer, not at the opening: 0.15 s is still short of it, and the
    // further 0.2 s brings the total to 0.35 s, with time left for measuring.
    Advance(0.15);
    EXPECT_TRUE(CardWidths(home).empty()) << "200 ms after the answer, not before";
    EXPECT_EQ(Rockets(), 0);
    Advance(0.2);
    EXPECT_EQ(CardWidths(home).size(), 2u);
    EXPECT_EQ(Rockets(), 1);
}

// A card is measured on the root canvas before it joins the row, so destroying the home does not
// by itself take that card along.
TEST_F(ClassroomHome, AHomeClosedWhileItBuildsLeavesNoCardBehind) {
    LoadAssignments(Ok(Assignments({kCard, kPhoto, kStrip})));
    ASSERT_NE(OpenHome(), nullptr);
    Advance(0.2);
    RunFrames(2);  // a card is being measured on the root canvas now
    CloseHome();
    Advance(0.5);
    // Searches the root canvas, where a card in the middle of measuring would be left, and not the
    // home, which is gone.
    for (Node* child : UIManager::Instance()->canvasRoot->Children())
        EXPECT_EQ(child->GetComponent<PageBase>(), nullptr) << child->name();
    // The build was broken off, so it must not report itself finished either.
    EXPECT_EQ(Rockets(), 0);
}

TEST_F(ClassroomHome, EveryOpeningChecksTheClassTimeAndOutsideItTheNoticeOpens) {
    LoadAssignments(Ok(Assignments({kCard})));
    ASSERT_NE(OpenHome(), nullptr);
    RunFrames(3);
    EXPECT_EQ(Requests(kClassTime), 1);
    EXPECT_EQ(NoticesOpened(), 0);
    CloseHome();

    // The same code that ends a seat login with no class opens the notice here. The request count
    // runs on across both openings, hence two below.
    http->Replace(HttpMethod::Get, kHost + std::string(kClassTime), Code(10037));
    ASSERT_NE(OpenHome(), nullptr);
    RunFrames(3);
    EXPECT_EQ(Requests(kClassTime), 2);
    EXPECT_EQ(NoticesOpened(), 1);
}

}  // namespace
