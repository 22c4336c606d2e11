/*
 * Drives the home screen's pop-up chain with simulated time and checks what opens, in which order
 * and when. On later runs the chain waits two seconds, then goes through the big advert window,
 * the small one, the check-in step and the guides, while side adverts rotate on their own timers.
 * The fixture puts in a counting guide engine and listens on the event bus for opened pages,
 * check-in steps and guide requests. Tests fill the advert lists before the chain starts. The
 * shared cursor, a window type and an advert index, decides where the chain resumes.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HomeApp.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/rewards/HomePromptsContinue.h"
#include "engagement/sign/SignManager.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/event/UIEventParams.h"
#include "framework/storage/LocalDataMgr.h"
#include "home/adv/AdvWindowsUI.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/liuzi/LiuziShowLogic.h"
#include "home/liuzi/LiwuHeLiuZi.h"
#include "platform/json/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {
namespace {

using C = UILayoutConstants;
using Cursor = std::pair<int, int>;

// Stands in for the guide engine: counts its starts.
class CountingGuide : public GuideManager {
public:
    int starts = 0;
    // The base method is not called, so a start leaves no trace but the count.
    void StartGuide() override { ++starts; }
};

AdvListData Advert(std::string name, std::int64_t seconds, int jumpType = 1, std::string target = "RankingList") {
    AdvListData advert;
    advert.advName = std::move(name);
    // The picture address is built from the name, so a test that knows an advert's name can also
    // name its picture.
    advert.picUrl = "http://s/" + *advert.advName + ".png";
    advert.displayTime = seconds;
    advert.jumpType = jumpType;
    advert.jumpUrl = target;
    return advert;
}

std::vector<AdvListData> Adverts(const std::string& prefix, std::vector<std::int64_t> seconds) {
    std::vector<AdvListData> list;
    // The index goes into the name: prefix "big" with {3, 5} gives big0 for three seconds and big1
    // for five.
    for (std::size_t i = 0; i < seconds.size(); ++i) list.push_back(Advert(prefix + std::to_string(i), seconds[i]));
    return list;
}

// A home reply with one category of nothing and the given function buttons.
std::string Reply(const std::vector<std::string>& functions) {
    // The array is made explicitly so that a reply without functions still carries an empty list
    // and not a null.
    json::Json buttons = json::Json::array();
    for (const std::string& relation : functions)
        buttons.push_back({{"name", relation}, {"relationType", 1}, {"relationContent", relation}});
    return json::DumpCompact(
        {{"code", 200}, {"data", {{"homeCategory", {{"categoryList", json::Json::array()}}}, {"homeFunctionList", buttons}}}});
}

class HomeChain : public HomeApp {
protected:
    HomeChain() {
        // The factory runs only if no guide manager exists yet. With one already made, the cast
        // gives null and SetUp fails the test.
        guide = dynamic_cast<CountingGuide*>(
            &rt().Singletons().GetOrCreate<GuideManager>([] { return std::make_unique<CountingGuide>(); }));
        auto& bus = BrenvikEventManager::Instance();
        bus.RegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&HomeChain::Opened>(this));
        bus.RegisterEventMessage(BrenvikEventName::OpenGuid, BrenvikEventHandle::Of<&HomeChain::GuidesAsked>(this));
        bus.RegisterEventMessage(BrenvikEventName::OpenSign, BrenvikEventHandle::Of<&HomeChain::SignAsked>(this));
        // A later run is the default; a test of the first run has to call FirstRun() before the
        // home screen opens.
        LaterRun();
    }
    ~HomeChain() override {
        // The handles point at this object, so the same three are taken off again before it is
        // gone.
        auto& bus = BrenvikEventManager::Instance();
        bus.UnRegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&HomeChain::Opened>(this));
        bus.UnRegisterEventMessage(BrenvikEventName::OpenGuid, BrenvikEventHandle::Of<&HomeChain::GuidesAsked>(this));
        bus.UnRegisterEventMessage(BrenvikEventName::OpenSign, BrenvikEventHandle::Of<&HomeChain::SignAsked>(this));
    }
    // The check sits here because a fatal assertion returns from its function, which a constructor
    // does not allow.
    void SetUp() override { ASSERT_NE(guide, nullptr) << "the guide engine was made before the test could stand in"; }

    void Opened(const EventParamsPtr& p) {
        if (auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p)) opened.push_back(open->uiName);
    }
    void GuidesAsked(const EventParamsPtr&) {
        ++guideEvents;
        // The cursor is read inside the event, because a later return to the home screen can move
        // it on, for example from (1, 2) to (2, 0).
        cursorAtGuides = CursorNow();
    }
    void SignAsked(const EventParamsPtr&) { ++signEvents; }

    static void FirstRun() { LocalDataMgr::Instance().SetFirstOpenApp("true"); }
    static void LaterRun() { LocalDataMgr::Instance().SetFirstOpenApp("false"); }
    // All three lists are replaced on each call, so leaving out the last argument clears the side
    // adverts.
    static void Lists(std::vector<AdvListData> big, std::vector<AdvListData> small, std::vector<AdvListData> side = {}) {
        auto& catalogue = LoadBookDataMgr::Instance();
        catalogue.adsListForBig = std::move(big);
        catalogue.adsListForSmal = std::move(small);
        catalogue.adsListForSuspension = std::move(side);
    }
    static Cursor CursorNow() {
        const BrenvikBook* book = BrenvikBook::Instance();
        // Type 1 is the big window and 2 the small one; the index counts from 0 within that
        // window's list.
        return {book->popWindowType, book->popWindowIndex};
    }
    static void SetCursorTo(Cursor c) { AdvWindowsUI::SetCursor(c.first, c.second); }

    // The home screen filled and ready; the pop-ups start in this frame.
    MainUI* Ready(const std::vector<std::string>& functions = {}) {
        // The replies are set up before the home screen opens. Callers check the result for null,
        // which means that it did not become ready.
        HomeReply(Reply(functions));
        OpsIn();
        MainUI* home = OpenHome();
        return RunUntilReady() ? home : nullptr;
    }

    static AdvWindowsUI* Window(std::string_view name) {
        // Null stands for a window that is not on the stack, which lets tests use this both to
        // find a window and to check that it is gone.
        return dynamic_cast<AdvWindowsUI*>(UIManager::Instance()->FindUIByUiStack(name));
    }
    static AdvWindowsUI* Big() { return Window(C::AdsForBigWindowName); }
    static AdvWindowsUI* Small() { return Window(C::AdsForSmallWindowName); }
    static int WindowsOpen() {
        int count = 0;
        for (const auto& panel : UIManager::Instance()->uiStack)
            if (panel && (panel->uiName == C::AdsForBigWindowName || panel->uiName == C::AdsForSmallWindowName)) ++count;
        return count;
    }
    // The advert the window's picture shows.
    static std::string Showing(const AdvWindowsUI* window) {
        // No window, no button and a nameless advert all read as an empty string, so check the
        // window itself where the difference matters.
        return window && window->HomeFunBtn ? window->HomeFunBtn->_data.name.value_or("") : "";
    }
    static std::string SideShowing(const MainUI* home) {
        const HomeFunBtn* right = home->advRight.get();
        // A hidden slot reads as empty even if its button still holds the last advert's data. The
        // left slot is not looked at.
        return right && right->node()->activeSelf() ? right->_data.name.value_or("") : "";
    }
    static void AdvertTaken(std::string name) {
        // The event carries nothing but the name, which is what the current side advert is matched
        // by.
        auto taken = std::make_shared<HomeFunctionData>();
        taken->homeFunction = std::make_shared<HomeFunctionResult>();
        taken->homeFunction->name = std::move(name);
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseAds, taken);
    }
    static void CloseWindowQuietly(std::string_view name) {
        SetCursorTo({0, 0});  // so that the home screen's return opens nothing
        // The cursor stays at (0, 0) afterwards, so a loop has to set it again for its next case.
        ClassExtent::closeUI(nullptr, name, false);
    }

    CountingGuide* guide = nullptr;
    std::vector<std::string> opened;
    int guideEvents = 0;
    int signEvents = 0;
    // Empty until the guides are asked for, so comparing it with a cursor also fails if the event
    // did not come.
    std::optional<Cursor> cursorAtGuides;
};

TEST_F(HomeChain, TheFirstRunShowsTheGuideTipAndStartsTheGuidesOnceWithoutAdverts) {
    FirstRun();
    Lists(Adverts("big", {3}), Adverts("small", {4}));
    MainUI* home = Ready();
    ASSERT_NE(home, nullptr) << log.All();
    EXPECT_EQ(LogicMgr::Instance().GetLogicObjectByType<LiuziShowLogic>()->OpenPath, 1);
    EXPECT_FALSE(LiuziShowLogic::ShowLiuzi());
    EXPECT_FALSE(home->mLiwuHeLiuZi->LiwuObj->activeSelf()) << "the gift box stays hidden";

    // The two steps bracket the delay: nothing at 1.98 seconds, the event by 2.02.
    Advance(1.98, 0.01);
    EXPECT_EQ(guideEvents, 0);
    Advance(0.04, 0.01);
    EXPECT_EQ(guideEvents, 1) << "the tip's \"OpenGuid\" 2000 ms on";
    EXPECT_EQ(guide->starts, 1);
    // The fixture's handler counts this second event as well, but the engine's own count has to
    // stay at 1.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenGuid);
    EXPECT_EQ(guide->starts, 1) << "once per home screen";
    EXPECT_TRUE(home->openGuid);
    Advance(10);
    EXPECT_EQ(WindowsOpen(), 0) << "no advert window in the first run";
}

struct FirstWindowCase {
    const char* name;
    bool big, small;
    std::string_view window;  // "" for none
    Cursor cursor;
};
// With both lists filled the big window wins. With none, no window opens and the cursor stays at
// (0, 0).
const FirstWindowCase kFirstWindowCases[] = {
    {"BigBeforeSmall", true, true, C::AdsForBigWindowName, {1, 0}},
    {"SmallWithoutBig", false, true, C::AdsForSmallWindowName, {2, 0}},
    {"NoneGoesToTheCheckIn", false, false, "", {0, 0}},
};

class HomeChainFirstWindow : public HomeChain, public testing::WithParamInterface<FirstWindowCase> {};

TEST_P(HomeChainFirstWindow, LaterRunsOpenItTwoSecondsAfterTheHomeScreenIsReady) {
    const FirstWindowCase& c = GetParam();
    // Thirty seconds is far longer than the test runs, so the window is still at index 0 when it
    // is checked.
    Lists(c.big ? Adverts("big", {30}) : std::vector<AdvListData>{},
          c.small ? Adverts("small", {30}) : std::vector<AdvListData>{});
    ASSERT_NE(Ready(), nullptr) << log.All();
    Advance(1.98, 0.01);
    EXPECT_EQ(WindowsOpen(), 0) << "not yet";
    EXPECT_EQ(signEvents, 0);
    Advance(0.04, 0.01);
    if (c.window.empty()) {
        EXPECT_EQ(WindowsOpen(), 0);
        EXPECT_EQ(signEvents, 1) << "straight to the check-in step";
    } else {
        ASSERT_NE(Window(c.window), nullptr);
        EXPECT_EQ(Window(c.window)->index, 0);
        EXPECT_EQ(signEvents, 0);
    }
    EXPECT_EQ(CursorNow(), c.cursor);
}

// The case name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, HomeChainFirstWindow, testing::ValuesIn(kFirstWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeChain, TheCheckInStepOpensTheCheckInPageOnlyWhenARewardWaits) {
    MainUI* home = Ready({"SearchName"});
    ASSERT_NE(home, nullptr) << log.All();
    // Waiting out the two seconds keeps the chain's own check-in event from falling into the cases
    // below.
    Advance(2.1);  // the chain's own run is over
    struct Case {
        std::vector<std::string> functions;
        int config, status;
        bool guides, signPage;
    };
    // The page needs a button whose relation is exactly "SignUIName", config 1 and status 1 or 3.
    // Without the button or with config 0 the guides follow instead; status 2 gives neither.
    const Case kCases[] = {
        {{"SearchName"}, 1, 1, true, false},
        {{"SignUIName"}, 0, 1, true, false},
        {{"SearchName", "SignUIName"}, 1, 1, false, true},
        {{"SignUIName"}, 1, 3, false, true},
        {{"SignUIName"}, 1, 2, false, false},
        {{"signuiname"}, 1, 1, true, false},
    };
    for (const Case& c : kCases) {
        const std::string what = c.functions.back() + " config " + std::to_string(c.config) + " status " +
                                 std::to_string(c.status);
        // The button list is rewritten in place, so one home screen serves all cases without a new
        // reply.
        home->_mainData.homeFunctionList.clear();
        for (const std::string& relation : c.functions) {
            HomeFunctionResult function;
            function.relationContent = relation;
            home->_mainData.homeFunctionList.push_back(function);
        }
        BrenvikBook::Instance()->checkinPopupConfig = c.config;
        SignManager::Instance().checkinStatus = c.status;
        // Each case sends its own event on the same screen, so what the last one left has to be
        // cleared first.
        guideEvents = 0;
        opened.clear();
        RecordedAnalytics().events.clear();
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenSign);
        EXPECT_EQ(guideEvents, c.guides ? 1 : 0) << what;
        EXPECT_EQ(opened, c.signPage ? std::vector<std::string>{std::string(C::SignName)} : std::vector<std::string>{})
            << what;
        EXPECT_EQ(AnalyticsEventTexts(), c.signPage ? std::vector<std::string>{"Click sign in button {}"}
                                                    : std::vector<std::string>{})
            << what;
    }
}

TEST_F(HomeChain, AWindowRunsThroughItsListAndThenEndsTheChain) {
    Lists(Adverts("big", {3, 5}), {});
    ASSERT_NE(Ready(), nullptr) << log.All();
    Advance(2.01, 0.01);
    ASSERT_NE(Big(), nullptr);
    EXPECT_EQ(Showing(Big()), "big0");
    // The window opened within the first 2.01 seconds, so 2.98 more stays just short of its three
    // seconds and the next 0.04 crosses them. The 4.96 further down brackets the second advert in
    // the same way.
    Advance(2.98, 0.01);
    EXPECT_EQ(Showing(Big()), "big0") << "three seconds";
    Advance(0.04, 0.01);
    EXPECT_EQ(Showing(Big()), "big1");
    Advance(4.96, 0.01);
    EXPECT_EQ(Showing(Big()), "big1") << "five seconds";
    EXPECT_EQ(guideEvents, 0);
    Advance(0.04, 0.01);
    EXPECT_EQ(Big(), nullptr) << "destroyed at its end";
    EXPECT_EQ(guideEvents, 1) << "no check-in function: the guides";
    // The index ends one past the two adverts, at 2, and that value is what keeps the big window
    // from reopening on the return.
    EXPECT_EQ(cursorAtGuides, Cursor(1, 2)) << "past the list's end";
    RunFrames(2);
    EXPECT_EQ(WindowsOpen(), 0) << "the return to the top shows none again";
}

TEST_F(HomeChain, TheBigWindowsEndHandsOverToTheSmallWindowAtItsFirstAdvert) {
    Lists(Adverts("big", {3, 5}), Adverts("small", {4}));
    ASSERT_NE(Ready(), nullptr) << log.All();
    // The chain's wait of two seconds plus the adverts' 3 + 5, with a little to spare.
    Advance(2.01 + 8.02, 0.01);
    EXPECT_EQ(Big(), nullptr);
    ASSERT_NE(Small(), nullptr) << "handed over";
    EXPECT_EQ(Showing(Small()), "small0");
    // Running out moves the cursor on to the small list; closing the window by hand leaves it in
    // the big one, as the next test shows.
    EXPECT_EQ(CursorNow(), Cursor(2, 0));
    EXPECT_EQ(guideEvents, 0) << "the chain goes on in the small window";
}

TEST_F(HomeChain, ClosingTheBigWindowHandsOverAndStoresThePositionAfterItsAdvert) {
    Lists(Adverts("big", {3, 3, 3, 3}), Adverts("small", {4, 4}));
    ASSERT_NE(Ready(), nullptr) << log.All();
    // Six seconds use up two adverts of three seconds each, so the third, big2, is on show.
    Advance(2.01 + 6.02, 0.01);
    ASSERT_EQ(Showing(Big()), "big2");
    ASSERT_TRUE(ui::Tap(*Big()->node()->Find("Card/CloseBtn")));
    RunFrames(1);
    EXPECT_EQ(Big(), nullptr);
    ASSERT_NE(Small(), nullptr);
    EXPECT_EQ(Showing(Small()), "small0") << "the small window at its first advert";
    // The advert at index 2 was closed, so 3 is stored. It still names the big list although the
    // small window is already open.
    EXPECT_EQ(CursorNow(), Cursor(1, 3));
    EXPECT_EQ(guideEvents, 0);

    // Closing the small one ends the chain; back on top, the home screen goes on at its next advert.
    ASSERT_TRUE(ui::Tap(*Small()->node()->Find("Card/CloseBtn")));
    RunFrames(1);
    EXPECT_EQ(guideEvents, 1);
    // Closing small0 leaves the cursor at the small list's next advert, and the home screen coming
    // back on top opens the window there.
    ASSERT_NE(Small(), nullptr);
    EXPECT_EQ(Showing(Small()), "small1");
}

TEST_F(HomeChain, ATakenAdvertClosesTheWindowAndTheChainGoesOnOnceTheHomeScreenIsOnTop) {
    // With this setting the web target opens the lock page first. That page covers the home screen
    // and so holds the chain back.
    BrenvikBook::Instance()->parentLockConfig = 1;
    std::vector<AdvListData> big{Advert("web", 5, 2, "https://example.test/a"), Advert("next", 5)};
    Lists(std::move(big), Adverts("small", {4}));
    ASSERT_NE(Ready(), nullptr) << log.All();
    Advance(2.01, 0.01);
    ASSERT_NE(Big(), nullptr);
    // The advert window's own opening may be in the list, and the check below is for the tap
    // alone.
    opened.clear();
    ASSERT_TRUE(ui::Tap(*Big()->node()->Find("Card/Picture")));
    RunFrames(1);
    EXPECT_EQ(opened, std::vector<std::string>{std::string(C::LockUIName)}) << "the web page's gate";
    EXPECT_EQ(WindowsOpen(), 0) << "closed, without the small one";
    // The cursor moves past the taken advert before the window goes, so that the return shows
    // "next" and not "web" again.
    EXPECT_EQ(CursorNow(), Cursor(1, 1));
    EXPECT_EQ(guideEvents, 0) << "the chain waits";
    EXPECT_EQ(AnalyticsEventTexts().back(), R"(Enter Ad Popup {"Ad Name":"web"})");

    // Closing the lock page brings the home screen back on top, and that return is what resumes
    // the chain.
    ClassExtent::closeUI(nullptr, C::LockUIName, false);
    RunFrames(1);
    ASSERT_NE(Big(), nullptr) << "reopened once the home screen is on top";
    EXPECT_EQ(Showing(Big()), "next");
}

TEST_F(HomeChain, TheReturnToTheTopOpensTheWindowOfTheStoredCursor) {
    MainUI* home = Ready();
    ASSERT_NE(home, nullptr) << log.All();
    Advance(2.1);
    struct Case {
        Cursor cursor;
        int big, small;
        std::string_view window;
        int index;
        Cursor after;
    };
    // An index inside its list opens that window there. Past the big list's end the cursor moves
    // to (2, 0) and the small window opens if it has adverts; past the small list's end nothing
    // opens and the cursor stays. At (0, 0) nothing opens, even with both lists filled.
    const Case kCases[] = {
        {{2, 1}, 0, 3, C::AdsForSmallWindowName, 1, {2, 1}},  {{2, 3}, 0, 3, "", 0, {2, 3}},
        {{1, 1}, 2, 0, C::AdsForBigWindowName, 1, {1, 1}},    {{1, 2}, 2, 0, "", 0, {2, 0}},
        {{1, 2}, 2, 1, C::AdsForSmallWindowName, 0, {2, 0}},  {{0, 0}, 2, 1, "", 0, {0, 0}},
    };
    for (const Case& c : kCases) {
        const std::string what = std::to_string(c.cursor.first) + "," + std::to_string(c.cursor.second) + " big " +
                                 std::to_string(c.big) + " small " + std::to_string(c.small);
        Lists(Adverts("big", std::vector<std::int64_t>(c.big, 30)), Adverts("small", std::vector<std::int64_t>(c.small, 30)));
        SetCursorTo(c.cursor);
        home->showAdsWindow();
        EXPECT_EQ(CursorNow(), c.after) << what;
        if (c.window.empty()) {
            EXPECT_EQ(WindowsOpen(), 0) << what;
            continue;
        }
        ASSERT_NE(Window(c.window), nullptr) << what;
        EXPECT_EQ(Window(c.window)->index, c.index) << what;
        EXPECT_EQ(WindowsOpen(), 1) << what;
        // The window has to be gone before the next case, which counts the open ones.
        CloseWindowQuietly(c.window);
    }
}

TEST_F(HomeChain, SideAdvertsRotateByTheirDisplayTimesOnceHoweverOftenTheChainRuns) {
    // Sixty seconds keeps the big window up through the whole rotation of 5 + 8 seconds, so the
    // count of one below is not disturbed by its end.
    Lists(Adverts("big", {60}), {}, Adverts("side", {5, 8}));
    MainUI* home = Ready();
    ASSERT_NE(home, nullptr) << log.All();
    Advance(2.01, 0.01);  // t = 0 of the rotation
    EXPECT_EQ(SideShowing(home), "side0");
    EXPECT_FALSE(home->advLeft->node()->activeSelf()) << "the gift box is hidden: the right slot";
    // Runs the chain a second time. The 2.5 seconds after it cover that run's wait, so a second
    // window or rotation would show by then.
    home->ToaseCheck();
    Advance(2.5, 0.01);
    EXPECT_EQ(WindowsOpen(), 1) << "no second window";
    // Together with the 2.5 above this makes 4.97 seconds, just under side0's five.
    Advance(2.47, 0.01);
    EXPECT_EQ(SideShowing(home), "side0") << "five seconds";
    Advance(0.04, 0.01);
    EXPECT_EQ(SideShowing(home), "side1");
    Advance(7.96, 0.01);
    EXPECT_EQ(SideShowing(home), "side1") << "eight seconds, one rotation";
    Advance(0.04, 0.01);
    EXPECT_FALSE(home->advLeft->node()->activeSelf());
    EXPECT_FALSE(home->advRight->node()->activeSelf());
    // Long enough for two more rounds of 13 seconds, so a rotation that started over would be
    // seen.
    Advance(30);
    EXPECT_FALSE(home->advRight->node()->activeSelf()) << "hidden for good";
}

TEST_F(HomeChain, TakingTheCurrentSideAdvertMovesOnAtOnce) {
    Lists({}, {}, Adverts("side", {5, 8}));
    MainUI* home = Ready();
    ASSERT_NE(home, nullptr) << log.All();
    // The first picture is in before its advert is shown, so the slot has it at once. The second
    // is left out at first to show the slot empty in between.
    const auto firstPicture = Loaded("http://s/side0.png");
    Advance(2.01, 0.01);
    EXPECT_EQ(home->advRight->image->sprite(), firstPicture);
    AdvertTaken("other");
    EXPECT_EQ(SideShowing(home), "side0") << "another advert changes nothing";
    AdvertTaken("side0");
    EXPECT_EQ(SideShowing(home), "side1");
    EXPECT_EQ(home->advRight->image->sprite(), nullptr) << "not the last advert's picture";
    const auto secondPicture = Loaded("http://s/side1.png");
    Downloaded("http://s/side1.png");
    EXPECT_EQ(home->advRight->image->sprite(), secondPicture) << "the new one once it is in";
    // The first timer still comes due and moves on again.
    Advance(5.0, 0.01);
    // side1 had eight seconds, but side0's timer of five was not cancelled by the early move, so
    // it goes past the list's end here.
    EXPECT_FALSE(home->advRight->node()->activeSelf());
    AdvertTaken("side1");
    // The index stays at 2, the list's size: a late event for an advert that has ended must not
    // move it further.
    EXPECT_EQ(home->advIndex, 2) << "none is current any more";
}

TEST_F(HomeChain, TheSideSlotsShownFollowTheGiftBox) {
    Lists({}, {}, Adverts("side", {5}));
    MainUI* home = Ready();
    ASSERT_NE(home, nullptr) << log.All();
    // Laid out hidden and kept hidden by the chain: shown only by hand here.
    home->mLiwuHeLiuZi->LiwuObj->SetActive(true);
    Advance(2.01, 0.01);
    // With the gift box visible the left slot takes the advert, the reverse of the rotation test,
    // where the box is hidden.
    EXPECT_TRUE(home->advLeft->node()->activeSelf());
    EXPECT_FALSE(home->advRight->node()->activeSelf());
    home->CloseLiuzi();
    EXPECT_FALSE(home->mLiwuHeLiuZi->LiwuObj->activeSelf());
}

TEST_F(HomeChain, TheChainsFirstWaitEndsWithTheHomeScreen) {
    Lists(Adverts("big", {3}), {}, Adverts("side", {5}));
    ASSERT_NE(Ready(), nullptr) << log.All();
    // The screen closes while the two-second wait is still running, and the ten seconds that
    // follow would let it come due.
    ClassExtent::closeUI(nullptr, C::MainUIName, false);
    Advance(10);
    EXPECT_EQ(WindowsOpen(), 0);
}

TEST_F(HomeChain, NoSideAdvertOrWindowStepCallsIntoAGoneHomeScreen) {
    Lists(Adverts("big", {3}), {}, Adverts("side", {5}));
    ASSERT_NE(Ready(), nullptr) << log.All();
    Advance(2.01, 0.01);
    ASSERT_NE(Big(), nullptr);
    // Here the window is already open, so its own timer of three seconds outlives the home screen
    // and has to end without it.
    ClassExtent::closeUI(nullptr, C::MainUIName, false);
    Advance(10);
    EXPECT_EQ(Big(), nullptr) << "the window still ends";
    EXPECT_EQ(guideEvents, 0) << "without a home screen to hand the chain to";
}

TEST_F(HomeChain, ANoticeHandsTheChainBackOnlyFromTheHomePrompts) {
    Lists({}, {});
    ASSERT_NE(Ready(), nullptr) << log.All();
    // With no adverts the chain goes straight to the check-in step, which gives the first of the
    // two events counted here.
    Advance(2.1);
    ASSERT_EQ(signEvents, 1);
    // Path 2 must leave the chain alone, and the wait after the call is long enough for a wrongly
    // started run to show. Path 1 then starts one.
    LogicMgr::Instance().GetLogicObjectByType<LiuziShowLogic>()->OpenPath = 2;
    ContinueHomePrompts();
    Advance(2.1);
    EXPECT_EQ(signEvents, 1) << "from the child-profile form";
    LogicMgr::Instance().GetLogicObjectByType<LiuziShowLogic>()->OpenPath = 1;
    ContinueHomePrompts();
    Advance(2.1);
    EXPECT_EQ(signEvents, 2);
}

TEST_F(HomeChain, AWindowWithoutAnAdvertAtItsCursorEndsAtOnce) {
    MainUI* home = Ready();
    ASSERT_NE(home, nullptr);
    Advance(2.1);
    guideEvents = 0;
    Lists(Adverts("big", {3}), {});
    // Index 5 lies outside a list of one. The window still opens, shows nothing and ends within
    // two frames, which carries the chain on to the guides.
    SetCursorTo({1, 5});
    AdvWindowsUI::Open(AdvWindowsUI::BigWindow);
    ASSERT_NE(Big(), nullptr);
    EXPECT_EQ(Showing(Big()), "");
    RunFrames(2);
    EXPECT_EQ(Big(), nullptr);
    EXPECT_EQ(guideEvents, 1);

    // A display time below 0 counts as none.
    Lists(std::vector<AdvListData>{Advert("past", -5), Advert("then", 3)}, {});
    SetCursorTo({1, 0});
    AdvWindowsUI::Open(AdvWindowsUI::BigWindow);
    RunFrames(2);
    // The first advert is passed over within the two frames, so the window is already at the one
    // with three seconds.
    EXPECT_EQ(Showing(Big()), "then");
}

}  // namespace
}  // namespace folimo::test
