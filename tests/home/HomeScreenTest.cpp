/*
 * Drives the whole home screen from scripted server replies and checks its tabs, cards, function
 * buttons and header. Reply() turns short Cat lists into the JSON the catalogue reads. ReadyHome()
 * serves the tests that need a finished screen, while those that watch the build call HomeReply,
 * OpsIn and OpenHome themselves and advance the clock in small steps. Tabs and cards are placed
 * one after another over time, so many checks depend on how far the clock has run. Closing the
 * screen, logging out and assignment changes are tested against that running or finished build.
 */
#include <string>
#include <vector>

#include "HomeApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/widgets/BGControlUI.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/cards/PageBase.h"
#include "home/main/UserHeadUI.h"
#include "home/tabs/MainPageView.h"
#include "home/tabs/TabToggle.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {

// A panel that only puts its name on the stack.
class HomeNeighbourPanel : public UIBase {};
FOLIMO_REGISTER_COMPONENT(HomeNeighbourPanel);

namespace {

using E = BrenvikEventName;

// One category in short form: {"精选", "Featured", {3, 2}} stands for two book cards, the first with
// three tiles and the second with two.
struct Cat {
    std::string zh, en;
    std::vector<int> cards;  // single-book tiles per book card; no cards: no positions
};

// Book codes and sort numbers restart on each card, and tiles alternate between rows 1 and 2. A
// card of three tiles gets (row 1, sort 0), (row 2, sort 1) and (row 1, sort 2).
json::Json CategoryJson(const Cat& c, int id) {
    json::Json positions = json::Json::array();
    for (int tiles : c.cards) {
        json::Json contents = json::Json::array();
        for (int t = 0; t < tiles; ++t)
            contents.push_back(
                {{"name", c.zh + std::to_string(t)},
                 {"contentType", 3},
                 {"rowNum", 1 + t % 2},
                 {"rowNumSort", t},
                 {"pictureBookList", {{{"bookCode", "B" + std::to_string(t)}, {"customCoverType", 1}}}}});
        positions.push_back({{"positionType", 1}, {"categoryPositionContentList", contents}});
    }
    json::Json category{{"categoryId", id}, {"categoryName", c.zh}, {"categoryEnName", c.en}};
    // A category without cards lacks the key altogether rather than carrying an empty list; this
    // is the shape the screen has to leave out.
    if (!c.cards.empty()) category["categoryPositionList"] = positions;
    return category;
}

// Category ids count from 1 in list order. Function buttons are named f0, f1 and so on, so a test
// can see where each one went.
std::string Reply(const std::vector<Cat>& categories, int functions = 0) {
    json::Json list = json::Json::array();
    for (std::size_t i = 0; i < categories.size(); ++i)
        list.push_back(CategoryJson(categories[i], static_cast<int>(i) + 1));
    json::Json buttons = json::Json::array();
    for (int i = 0; i < functions; ++i)
        buttons.push_back(
            {{"id", i}, {"name", "f" + std::to_string(i)}, {"relationType", 1}, {"relationContent", "FreeBook"}});
    return json::DumpCompact(
        {{"code", 200}, {"data", {{"homeCategory", {{"categoryList", list}}}, {"homeFunctionList", buttons}}}});
}

// Makes three tabs and 2 + 1 + 2 = 5 cards; the timing test relies on these totals.
const std::vector<Cat> kThree{{"精选", "Featured", {3, 2}}, {"自然", "Nature", {2}}, {"故事", "Stories", {1, 1}}};

class HomeScreen : public HomeApp {
protected:
    // The names are those of the tab nodes, not their labels, so they show which template each tab
    // was made from.
    std::vector<std::string> TabNames(MainUI* home) { return Names(Children(home->ContenTab)); }
    // Matches the path anywhere in the address, so a host or query around it does not matter.
    std::size_t HomeRequests() const {
        std::size_t n = 0;
        for (const auto& r : http->requests()) n += r.url.find("/home/info/all") != std::string::npos;
        return n;
    }
    // Returns the recorded tab names in the order of opening. Events pile up until a test clears
    // them.
    static std::vector<std::string> OpenTabs() {
        std::vector<std::string> tabs;
        for (const auto& e : RecordedAnalytics().events)
            if (e.name == "Open Tab") tabs.push_back(e.properties["Tab Name"].get<std::string>());
        return tabs;
    }
};

// The first built tab uses the start template, the last the end template and those between the
// plain one. A single tab is both first and last, and the end template wins. Position is counted
// among the categories actually built: of 甲, 乙 and 丙 only two are built, so 丙 follows 甲 directly.
TEST_F(HomeScreen, TabTemplatesCountTheBuiltCategories) {
    struct Case {
        const char* name;
        std::vector<Cat> categories;
        std::vector<std::string> tabs;
    };
    const Case kCases[] = {
        {"three", kThree, {"ToggleTab_start", "ToggleTab", "ToggleTab_end"}},
        {"one: the end template wins", {{"精选", "Featured", {1}}}, {"ToggleTab_end"}},
        {"one without positions is left out",
         {{"甲", "A", {1}}, {"乙", "B", {}}, {"丙", "C", {1}}},
         {"ToggleTab_start", "ToggleTab_end"}},
        {"none", {}, {}},
    };
    for (const Case& c : kCases) {
        // Each case needs a fresh screen, so the previous one is closed and given two frames to go
        // before the next opens.
        if (MainUI::Instance()) ClassExtent::closeUI(this, UILayoutConstants::MainUIName, false);
        RunFrames(2);
        MainUI* home = ReadyHome(Reply(c.categories));
        ASSERT_NE(home, nullptr) << c.name;
        EXPECT_EQ(TabNames(home), c.tabs) << c.name;
        EXPECT_EQ(home->_pageBases.size(), c.tabs.size()) << c.name;
        // The first tab has to be shown as selected without a tap. With no categories there is no
        // toggle to index.
        if (!c.tabs.empty()) EXPECT_EQ(home->_tabToggles[0]->name->color, home->_tabToggles[0]->selColor) << c.name;
    }
}

// 丙 is third in the reply, but with 乙 left out its tab and its page both have index 1. Mixing the
// reply's index with the built index would report 乙 or open the wrong page.
TEST_F(HomeScreen, ATabOpensItsOwnCategoryEvenWhenOneBeforeItWasLeftOut) {
    MainUI* home = ReadyHome(Reply({{"甲", "A", {1}}, {"乙", "B", {}}, {"丙", "C", {2}}}));
    ASSERT_NE(home, nullptr);
    // Building the screen can record an opened tab of its own, so the list is emptied just before
    // the tap.
    RecordedAnalytics().events.clear();
    ASSERT_TRUE(ui::Tap(*home->_tabToggles[1]->node()));
    EXPECT_EQ(home->curPageIndex, 1);
    EXPECT_EQ(home->pageScrollView->_curPage, 1);
    EXPECT_EQ(OpenTabs(), std::vector<std::string>{"丙"}) << "the Chinese name, whatever the interface language";
}

TEST_F(HomeScreen, AShortCategorysFirstCardGrowsToOverhangTheView) {
    MainUI* home = ReadyHome(Reply({{"甲", "A", {1, 1}}}));
    ASSERT_NE(home, nullptr);
    const auto& cards = home->_pageBases.at(0).second;
    ASSERT_EQ(cards.size(), 2u);
    const double view = home->pageScrollView->GetRectWidth();
    // The second card still has the template's width, whereas the first has already been stretched
    // by now.
    const double card = cards[1]->node()->rectTransform().rect().width;  // as the first was before
    // The stretch applies only when the cards do not fill the view, so the layout must meet that
    // condition for the test to mean anything.
    ASSERT_LT(2 * card, view);
    // The first card takes up the free space plus a fifth of the view. With a view of 1000 and
    // cards of 300 it becomes 300 + 400 + 200 = 900, and the two together measure 1200. Spacing is
    // not part of the sum.
    EXPECT_NEAR(cards[0]->node()->rectTransform().rect().width, card + (view - 2 * card) + 0.2 * view, 1e-6);
}

// The split goes by the order of the reply: f0 and f1 fill the top bar, and f2 onwards keep their
// order in the column.
TEST_F(HomeScreen, TwoFunctionButtonsGoToTheTopBarAndTheRestToTheLeftColumn) {
    MainUI* home = ReadyHome(Reply(kThree, 5));
    ASSERT_NE(home, nullptr);
    const auto names = [](const Ref<RectTransform>& parent) {
        std::vector<std::string> shown;
        for (Node* n : Children(parent)) shown.push_back(n->GetComponent<HomeFunBtn>()->_data.name.value_or(""));
        return shown;
    };
    EXPECT_EQ(names(home->TopHomeBtnPar), (std::vector<std::string>{"f0", "f1"}));
    EXPECT_EQ(names(home->ContentLeft), (std::vector<std::string>{"f2", "f3", "f4"}));
}

TEST_F(HomeScreen, TabsAndCardsArePlacedOneEvery20Ms) {
    HomeReply(Reply(kThree));
    OpsIn();
    MainUI* home = OpenHome();
    std::vector<double> placedAt;
    std::size_t placed = 0;
    // Steps of 1 ms make the loop counter the clock. The bound of 2000 ends the test if the screen
    // never becomes ready.
    for (int ms = 0; ms < 2000 && !home->MainuiIsReady; ++ms) {
        RunFrames(1, 0.001);
        const std::size_t now = Children(home->ContenTab).size() + Children(home->ContentRight).size();
        // Items that appear in the same frame get the same time, so placing two at once shows up
        // as a gap of 0 and fails below.
        for (; placed < now; ++placed) placedAt.push_back(ms);
    }
    ASSERT_EQ(placedAt.size(), 3u + 5u) << "three tabs and five cards";
    // The limit is 19 rather than 20 because times are rounded to whole 1 ms frames.
    for (std::size_t i = 1; i < placedAt.size(); ++i) EXPECT_GE(placedAt[i] - placedAt[i - 1], 19) << "item " << i;
}

TEST_F(HomeScreen, OnlyARegisteredParentWaitsForAndSeesTheClassAssignments) {
    // Built by hand in the same shape as a one-tile card from CategoryJson, because assignments
    // reach the screen through the student data and not through the home reply.
    Category assignment;
    assignment.categoryName = "作业";
    assignment.categoryEnName = "Homework";
    CategoryPosition position;
    position.positionType = 1;
    position.categoryPositionContentList.resize(1);
    auto book = std::make_shared<PictureBooks>();
    book->customCoverType = 1;
    position.categoryPositionContentList[0].contentType = 3;
    position.categoryPositionContentList[0].pictureBookList = {book};
    assignment.categoryPositionList = {position};
    // Set for both cases, so the guest passes only if the screen ignores assignments that are
    // really there.
    students->AssignmentData = assignment;

    struct Case {
        const char* name;
        int status;  // 1: a registered parent
        std::vector<std::string> firstTabs;
    };
    for (const Case& c : {Case{"guest", 0, {"精选"}}, Case{"parent", 1, {"作业", "精选"}}}) {
        UserMgr::Instance().UserEntity.status = c.status;
        // Marks the assignments as not yet asked for; without the reset the parent case would
        // start with the flag left by the guest case.
        students->AssignmentIsinit = false;
        HomeReply(Reply(kThree));
        OpsIn();
        MainUI* home = OpenHome();
        // Two seconds are ample for the build, so a screen that is still not ready is waiting and
        // not merely slow.
        Advance(2, 0.01);
        EXPECT_EQ(home->MainuiIsReady, c.status == 0)
            << c.name << ": a parent waits until the assignments were asked for";
        students->AssignmentIsinit = true;
        ASSERT_TRUE(RunUntilReady()) << c.name;
        std::vector<std::string> shown;
        // Only the leading entries are compared: the homework category has to come before the
        // reply's own. Too few entries make at() throw.
        for (std::size_t i = 0; i < c.firstTabs.size(); ++i)
            shown.push_back(home->AssignmentMainData.at(i).categoryName.value_or(""));
        EXPECT_EQ(shown, c.firstTabs) << c.name;
        ClassExtent::closeUI(this, UILayoutConstants::MainUIName, false);
        RunFrames(2);
    }
}

TEST_F(HomeScreen, WithoutAHomeReplyTheScreenIsReadyAndClosesTheOpeningPages) {
    // Both opening pages must be open beforehand, or the checks that they were closed would prove
    // nothing.
    for (std::string_view name : {UILayoutConstants::StartPanelName, UILayoutConstants::LoginAccountNewName})
        ClassExtent::openUI(this, "prefabs/UI/Test/HomeNeighbour", name);
    MainUI* home = ReadyHome("");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->_tabToggles.empty());
    EXPECT_TRUE(UIManager::Instance()->CheckOpen(UILayoutConstants::MainUIName));
    for (std::string_view name : {UILayoutConstants::StartPanelName, UILayoutConstants::LoginAccountNewName}) {
        EXPECT_FALSE(UIManager::Instance()->CheckOpen(name)) << name;
        EXPECT_EQ(UIManager::Instance()->FindUIByHiddenList(name), nullptr) << name << " is destroyed, not hidden";
    }
    // The screen has already declared itself ready with no tabs, and a reply arriving now must
    // still fill it.
    HomeReply(Reply(kThree, 3));
    Advance(2, 0.01);
    EXPECT_EQ(TabNames(home).size(), 3u) << "the first reply the catalogue holds fills the screen";
    // The sum covers both places, as three buttons are shared between the top bar and the left
    // column.
    EXPECT_EQ(Children(home->TopHomeBtnPar).size() + Children(home->ContentLeft).size(), 3u);
}

// At 4.9 s nothing may be placed yet; another 1.5 s brings the clock to 6.4 s, past the
// five-second limit. The configuration then arrives late, and a second fill would leave six tabs
// instead of three.
TEST_F(HomeScreen, WithoutTheOpsConfigurationItFillsOnceFiveSecondsAfterOpening) {
    HomeReply(Reply(kThree));
    MainUI* home = OpenHome();
    Advance(4.9, 0.01);
    EXPECT_TRUE(Children(home->ContenTab).empty());
    Advance(1.5, 0.01);
    ASSERT_TRUE(RunUntilReady());
    OpsIn();
    Advance(2, 0.01);
    EXPECT_EQ(TabNames(home).size(), 3u) << "filled once";
}

TEST_F(HomeScreen, ALogoutRebuildsFromTheHeldReplyAndKeepsTheCategory) {
    MainUI* home = ReadyHome(Reply(kThree));
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(ui::Tap(*home->_tabToggles[2]->node()));
    const std::size_t requests = HomeRequests();
    // Raw pointers will do because they are read straight after the event, before a frame runs.
    // The rebuild test below lets seconds pass and holds Ref instead.
    std::vector<Node*> oldTabs = Children(home->ContenTab);
    BrenvikEventManager::Instance().SendEventMessage(E::LogOut);
    for (Node* tab : oldTabs) EXPECT_TRUE(tab->destroyed());
    EXPECT_TRUE(Children(home->ContenTab).empty()) << "gone in the same frame";
    Advance(2, 0.01);
    EXPECT_EQ(TabNames(home).size(), 3u);
    // Compared with the count taken before the logout, so an unchanged number means the rebuild
    // used the reply already held.
    EXPECT_EQ(HomeRequests(), requests) << "the home reply is not asked for again";
    EXPECT_EQ(home->curPageIndex, 2);
}

TEST_F(HomeScreen, AssignmentChangesDuringTheBuildRebuildOnceAfterIt) {
    HomeReply(Reply(kThree));
    OpsIn();
    MainUI* home = OpenHome();
    RecordedAnalytics().events.clear();
    // 50 ms into a build of eight items spaced 20 ms apart, so the events below arrive while it is
    // still running.
    RunFrames(5, 0.01);
    for (int i = 0; i < 3; ++i) BrenvikEventManager::Instance().SendEventMessage(E::UpdateStudentAssignment);
    ASSERT_TRUE(RunUntilReady());
    // A Ref turns false once its node is destroyed, so these tell after the rebuild whether the
    // first tabs were really replaced. They are taken as soon as the first build is ready, before
    // the rebuild can remove them.
    std::vector<Ref<Node>> firstBuild;
    for (Node* tab : Children(home->ContenTab)) firstBuild.emplace_back(tab);
    Advance(3, 0.01);
    for (const Ref<Node>& tab : firstBuild) EXPECT_FALSE(tab) << "rebuilt after the build";
    // Two builds laid over each other would show six tabs.
    EXPECT_EQ(TabNames(home).size(), 3u) << "never built twice over";
    EXPECT_EQ(OpenTabs().size(), 1u) << "one rebuild, whose pager opens the first tab";
}

TEST_F(HomeScreen, ReturningToTheTopTellsTheCheckInButtonFirstThenShowsTheHeader) {
    MainUI* home = ReadyHome(Reply(kThree));
    ASSERT_NE(home, nullptr);
    Text* hearts = home->UserHeadUi->XinText.get();
    // The ticket count is set to 0 below, so a 7 still showing means that the header has not been
    // refreshed yet.
    hearts->SetText("7");
    // Notes the hearts text at the moment the event arrives, which turns the order of two steps
    // inside ResumeUI into a value to compare.
    struct Probe {
        Text* hearts;
        std::string seen;
        void On(const EventParamsPtr&) { seen = hearts->text(); }
    } probe{hearts, ""};
    BrenvikEventManager::Instance().RegisterEventMessage(E::UpdateQianDaoBtnAnim,
                                                         BrenvikEventHandle::Of<&Probe::On>(&probe));
    UserMgr::Instance().Ticket = 0;
    home->ResumeUI();
    // The handler points at a local object, so it has to be removed before the test ends. No
    // ASSERT stands between registering and removing, since an early return would leave the
    // pointer behind.
    BrenvikEventManager::Instance().UnRegisterEventMessage(E::UpdateQianDaoBtnAnim,
                                                           BrenvikEventHandle::Of<&Probe::On>(&probe));
    EXPECT_EQ(probe.seen, "7") << "the event goes out before the header refresh";
    EXPECT_EQ(hearts->text(), "0");
    EXPECT_NE(home->UserHeadUi->UserHead->sprite(), nullptr) << "the head picture";
    EXPECT_TRUE(home->UserHeadUi->XinXinTabObj->activeSelf());

    // Text counts only if the whole of it is a number: "3x" gives 0, not 3.
    for (const auto& [text, value] :
         std::vector<std::pair<std::string, int>>{{"abc", 0}, {"12", 12}, {"", 0}, {"3x", 0}}) {
        hearts->SetText(text);
        EXPECT_EQ(home->Tickets(), value) << text;
    }
    home->SetTickets(41);
    EXPECT_EQ(hearts->text(), "41");
}

// Counts how often its node became active.
class EnableCounter : public Component {
public:
    int enables = 0;

protected:
    // Adding the component to an active node may already count once, so tests compare against a
    // value read after adding it.
    void OnEnable() override { ++enables; }
};
FOLIMO_REGISTER_COMPONENT(EnableCounter);

TEST_F(HomeScreen, AResizeRedrawsTheStripAndBackgroundMasksOnce) {
    MainUI* home = ReadyHome(Reply(kThree));
    ASSERT_NE(home, nullptr);
    auto* strip = home->ContenTab->node()->parent()->AddComponent<EnableCounter>();
    auto* mask = home->bgMaskControlUi->node()->AddComponent<EnableCounter>();
    // One baseline serves both counters, which holds as long as both were enabled equally often by
    // being added.
    const int before = strip->enables;
    RunFrames(3);
    EXPECT_EQ(strip->enables, before) << "no resize, no redraw";
    // The redraw shows up as a node going inactive and active again, so exactly one more enable is
    // expected on the strip and on the mask.
    Screen::SetResolution(1280, 720);
    RunFrames(3);
    EXPECT_EQ(strip->enables, before + 1);
    EXPECT_EQ(mask->enables, before + 1);
}

TEST_F(HomeScreen, AHomeScreenClosedDuringItsBuildLeavesNothingBehind) {
    HomeReply(Reply(kThree, 3));
    OpsIn();
    OpenHome();
    // 80 ms is about half of the 160 ms that three tabs and five cards need, so the screen closes
    // with items still to come.
    RunFrames(8, 0.01);
    ClassExtent::closeUI(this, UILayoutConstants::MainUIName, false);
    // Gives a build that was not stopped enough time to place its remaining items, which the
    // checks below would then find on the root canvas.
    Advance(2, 0.01);
    EXPECT_EQ(MainUI::Instance(), nullptr);
    for (Node* n : UIManager::Instance()->canvasRoot->Children())
        EXPECT_EQ(n->GetComponent<TabToggle>(), nullptr) << n->name() << " left on the root canvas";
    for (Node* n : UIManager::Instance()->canvasRoot->Children())
        EXPECT_EQ(n->GetComponent<PageBase>(), nullptr) << n->name() << " left on the root canvas";
}

}  // namespace
}  // namespace folimo::test
