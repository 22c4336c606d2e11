/*
 * Runs the app's opening page inside a built scene and checks how it leads on to login, role
 * choice, settings and the loading screen. A test opens the page through the UI manager and drives
 * it with bus events, taps or clock steps. It then reads the result from the UI stack, the log,
 * the recorded analytics or the scripted HTTP client. The page uses shipped layouts, while a bare
 * panel takes the place of the loading and home screens. Login kind and the entered flag are held
 * by singletons, so table rows that depend on them restart the app and set them again. The page
 * must be open before the role-row and tap helpers are used, since they dereference it.
 */
#include "folimo/BuildPaths.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "accounts/lock/LockPanel.h"
#include "accounts/login/CreatAccountLogic.h"
#include "accounts/settings/SettingsPanelUI.h"
#include "accounts/settings/ToggleOnClick.h"
#include "accounts/start/StartPanelUI.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/UIEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/RenderTestScene.h"
#include "platform/files/Files.h"
#include "platform/http/ScriptedHttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"
#include "shell/app/AppEnterMgr.h"
#include "reading/controller/BrenvikBook.h"
#include "support/AppSceneApp.h"
#include "support/HostBridgeDouble.h"
#include "support/RecordedAnalytics.h"

namespace folimo {
// Stands in for the loading screen and the home screen, which ship with their own features.
class StandInPanel : public UIBase {};
FOLIMO_REGISTER_COMPONENT(StandInPanel);
}  // namespace folimo

using namespace folimo;
using namespace folimo::test;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStandInPath = "prefabs/UI/Test/StandIn";
// Anchors from (0,0) to (1,1) with a zero size delta stretch the panel over its whole parent.
constexpr std::string_view kStandIn =
    R"({"name": "StandIn", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "StandInPanel"}]})";

// The shipped assets, with a stand-in layout under the loading screen's path.
class StartAssets {
public:
    StartAssets() {
        const fs::path shipped = FOLIMO_SOURCE_ASSETS;
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "layouts") fs::create_symlink(entry.path(), dir_.path() / entry.path().filename());
        const fs::path ui = dir_.path() / "layouts/prefabs/UI";
        fs::create_directories(ui / "Test");
        // Of the shipped layouts, just these are linked. A test that needs another shipped panel
        // to really open must have its layout added to this list.
        for (const char* shippedLayout :
             {"StartPanel.json", "LockPanel.json", "Common/CommonPhoneInputField.json",
              "LoginRegisterUI/LoginResiterNew/CreatAccount_Phone.json", "Setting/SettingsPanel.json"}) {
            // A link cannot be created in a missing directory. For
            // "Common/CommonPhoneInputField.json" this makes Common; for "StartPanel.json" the
            // parent exists already and nothing happens.
            fs::create_directories((ui / shippedLayout).parent_path());
            fs::create_symlink(shipped / "layouts/prefabs/UI" / shippedLayout, ui / shippedLayout);
        }
        // The same JSON is written under both paths, for example
        // layouts/prefabs/UI/Test/StandIn.json for the first. That file is why the Test directory
        // is created above.
        for (const std::string_view path : {kStandInPath, UILayoutConstants::WaitLoadPanelUIPath})
            Files::WriteText(dir_.path() / "layouts" / (std::string(path) + ".json"), kStandIn);
    }
    const fs::path& root() const { return dir_.path(); }

private:
    TempDir dir_;
};

// The panels asked for on the bus.
struct OpenRecorder {
    // Shared pointers keep the parameters alive after the dispatch, so a test can inspect the name
    // and data later.
    std::vector<std::shared_ptr<OpenUIEventParams>> opened;
    // Parameters of another type fail the cast and are skipped. The handle is built from this
    // recorder's address, so a test unregisters it before the recorder goes out of scope.
    void On(const EventParamsPtr& p) {
        if (auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p)) opened.push_back(open);
    }
};

// Counts the host's variant requests.
class VariantAsks : public HostBridgeDouble {
public:
    // Keeps growing while the object lives, so a table test sets it back to zero for each row.
    int asks = 0;
    void GetExperimentVariant() override { ++asks; }
};

// The order of the base classes matters. StartAssets is constructed first, so root() is a real
// directory when AppSceneApp receives it, and it is destroyed last, so the files outlive the app
// that reads them.
class StartPage : public StartAssets, public AppSceneApp {
protected:
    StartPage() : AppSceneApp(root()) {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        ScriptRequests();
    }
    // Requests are answered by the scripted double, so the start-up loads can be counted.
    void ScriptRequests() { http = &rt().InstallService<HttpClient>(std::make_unique<ScriptedHttpClient>(rt())); }

    static UIManager& manager() { return *UIManager::Instance(); }
    // Gives null when no panel of that name is on the stack or when the panel is of another type.
    static StartPanelUI* Page() {
        return dynamic_cast<StartPanelUI*>(manager().FindUIByUiStack(UILayoutConstants::StartPanelName));
    }
    // Reads the page back from the stack instead of relying on the open call, so a page that
    // failed to open comes out as null and the caller's assertion stops the test.
    static StartPanelUI* OpenPage() {
        ClassExtent::openUI(nullptr, UILayoutConstants::StartPanelPath, UILayoutConstants::StartPanelName);
        return Page();
    }
    // A fresh app run showing the page.
    StartPanelUI* RestartOnPage() {
        // The old run ends before the new scene is built. A new scripted client is then installed,
        // which points `http` at the current run and starts its request list empty, so FanOuts()
        // counts within one restart.
        Restart();
        AppScene::Build(rt());
        ScriptRequests();
        LocaliZationMgr::Init();
        return OpenPage();
    }
    static void Send(std::string_view event) { BrenvikEventManager::Instance().SendEventMessage(event); }
    // Returns a count instead of a yes or no, so that a panel opened twice is noticed. Null
    // entries are skipped before their name is read.
    static long OnStack(std::string_view name) {
        return std::count_if(manager().uiStack.begin(), manager().uiStack.end(),
                             [name](const Ref<UIBase>& panel) { return panel && panel->uiName == name; });
    }
    // Counts lines containing the text, not occurrences: a line that holds it twice adds one.
    long Logged(std::string_view text) const {
        const auto lines = log.Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [text](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // The analytics events so far, each as its name and its properties.
    static std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        // The session start and app open events are dropped so that comparisons hold just what a
        // test's own actions recorded. An event without properties reads "App Login {}".
        for (const auto& e : RecordedAnalytics().events)
            if (e.name != "session_start" && e.name != "App Open") out.push_back(e.name + " " + json::DumpCompact(e.properties));
        return out;
    }
    static std::vector<std::string> AttributionEvents() {
        std::vector<std::string> out;
        for (const auto& e : RecordedAttribution().events)
            if (e.name != "App Open") out.push_back(e.name + " " + ValuesText(e.values));
        return out;
    }
    long LoadingScreens() const { return OnStack(UILayoutConstants::WaitLoadPanelUIName); }
    // The start-up loads begin with the home data.
    long FanOuts() const {
        // Matching the end of the URL keeps the count independent of the host part. One such
        // request stands for one round of start-up loads.
        return std::count_if(http->requests().begin(), http->requests().end(), [](const auto& r) {
            return r.url.ends_with("/api/pb/home/info/all");
        });
    }
    // True when a role choice is waiting: the ops configuration arriving shows the row the frame after.
    bool RoleChoiceWaits() {
        // This is not a pure query: it marks the ops configuration as arrived and so releases a
        // pending choice. Tests therefore call it after their other checks on the row.
        RequestUtil::Instance().SetDataOk(RequestUtil::KOpsConfigurationOk, true);
        RunFrames(2);
        return RoleRowShown();
    }
    // Not owned. The client belongs to the runtime it was installed in, and ScriptRequests()
    // replaces this pointer after a restart.
    ScriptedHttpClient* http = nullptr;

    // Reads the buttons' own active flags and answers with the parent button's. If the student
    // button differs, the test is marked as failed but still gets an answer. The page must be
    // open, as the result of Page() is not checked.
    static bool RoleRowShown() {
        StartPanelUI* page = Page();
        const bool parent = page->ParentLoginBtn->node()->activeSelf();
        EXPECT_EQ(page->StudentLoginBtn->node()->activeSelf(), parent) << "the two role buttons show together";
        return parent;
    }
    // Taps the control at path inside the page as a finger would, once a frame has shown it.
    bool TapOnPage(std::string_view path) {
        // The frame runs before the lookup, so the page and its nodes are fetched as they stand
        // after it. The result is false both for a path that does not exist and for a tap that
        // fails.
        RunFrames(1);
        const Node* node = Page()->node()->Find(path);
        return node && ui::Tap(*node);
    }

    // The book may still hold a plain pointer to variantAsks, which is a member of this fixture
    // and is destroyed before the AppSceneApp base. Clearing it here keeps the book from calling a
    // dead object during teardown. The book can be absent, hence the null check.
    ~StartPage() override {
        if (BrenvikBook* book = BrenvikBook::Instance()) book->SetSdkLogicImplement(nullptr);
    }
    // Kept in the fixture and not in the test body, so it outlives restarts between table rows and
    // is still there when the destructor detaches it.
    VariantAsks variantAsks;
};

TEST_F(StartPage, TheBookIsSmallerOnScreensNarrowerThanTwoToOne) {
    struct Case {
        int width, height;
        double scale;
    };
    constexpr Case kCases[] = {{1920, 1080, 0.8}, {2048, 1536, 0.8}, {2340, 1080, 1}, {2160, 1080, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The size is set before the page opens, so the page is built at the resolution under
        // test.
        Screen::SetResolution(c.width, c.height);
        StartPanelUI* page = OpenPage();
        ASSERT_NE(page, nullptr) << log.All();
        const Vector3 scale = page->bookAni->node()->rectTransform().localScale();
        EXPECT_DOUBLE_EQ(scale.x, c.scale);
        EXPECT_DOUBLE_EQ(scale.y, c.scale);
        EXPECT_DOUBLE_EQ(page->BgAni->node()->rectTransform().localScale().x, 1) << "the background always fills";
        // Closing the page and running a frame clears it away, so the next row gets a page built
        // at its own resolution and not this one.
        page->CloseUIDestroy();
        RunFrames(1);
    }
}

// The two skeletons are independent components, so both are checked: first on the opening
// animation without a loop, then on the idle one with a loop.
TEST_F(StartPage, BothSkeletonsPlayTheirOpeningOnceThenIdleInALoop) {
    StartPanelUI* page = OpenPage();
    ASSERT_NE(page, nullptr) << log.All();
    for (SkeletonGraphic* skeleton : {page->BgAni.get(), page->bookAni.get()}) {
        const auto track = skeleton->animationState().GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->animationName, "chuxian2");
        EXPECT_FALSE(track->loop);
    }
    // Long enough for the opening to have finished and the idle animation to have taken over on
    // both skeletons.
    Advance(1.25);
    for (SkeletonGraphic* skeleton : {page->BgAni.get(), page->bookAni.get()}) {
        const auto track = skeleton->animationState().GetCurrent(0);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->animationName, "daiji");
        EXPECT_TRUE(track->loop);
    }
}

// 0.5 s plus 0.75 s makes the same 1.25 s after which the test above finds the idle animation. The
// moment of the change thus falls after the page was closed, and a callback still aimed at it
// would show up as an error in the log.
TEST_F(StartPage, APageClosedDuringItsOpeningIsNotTouchedAgain) {
    ASSERT_NE(OpenPage(), nullptr);
    Advance(0.5);
    Page()->CloseUIDestroy();
    Advance(0.75);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

// A parent login goes on to the loading screen and the start-up loads unless the home screen is
// open. No login leads to the role choice, and a student login leads to neither.
TEST_F(StartPage, TheEndOfTheStartUpLoginLeadsOnByLoginKind) {
    struct Case {
        const char* what;
        LoginType kind;
        bool homeOpen;
        long loadingScreens, fanOuts, opsWaits;
    };
    const Case kCases[] = {
        {"parent, home screen open", LoginType::parent, true, 0, 0, 0},
        {"parent", LoginType::parent, false, 1, 1, 0},
        {"none", LoginType::none, false, 0, 0, 1},
        {"student", LoginType::student, false, 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(RestartOnPage(), nullptr) << log.All();
        if (c.homeOpen) ClassExtent::openUI(nullptr, kStandInPath, UILayoutConstants::MainUIName);
        UserMgr::Instance().UserLoginType = c.kind;
        log.Clear();
        // The event is sent twice and the expected totals stay the same, so a repeated login end
        // must not add a second loading screen or a second round of loads.
        for (int twice = 0; twice < 2; ++twice) {
            Send(BrenvikEventName::PostLoginOver);
            EXPECT_EQ(LoadingScreens(), c.loadingScreens) << "after login " << twice + 1;
            EXPECT_EQ(FanOuts(), c.fanOuts) << "after login " << twice + 1;
        }
        // Checked last, because the helper itself delivers the ops configuration and would disturb
        // the counts above.
        EXPECT_EQ(RoleChoiceWaits(), c.opsWaits > 0);
    }
}

// The ops configuration is not delivered in this test, so the timeout alone can bring up the row.
// The checks at 4.9 s and 5.0 s enclose the limit from both sides.
TEST_F(StartPage, TheRoleChoiceStopsWaitingForTheOpsConfigurationAfterFiveSeconds) {
    ASSERT_NE(OpenPage(), nullptr);
    EXPECT_FALSE(RoleRowShown()) << "hidden from the start";
    Send(BrenvikEventName::RoleSelectOpen);
    Advance(4.9);
    EXPECT_FALSE(RoleRowShown());
    Advance(0.1);
    EXPECT_TRUE(RoleRowShown());
}

TEST_F(StartPage, TheRoleRowShowsTheFrameAfterTheOpsConfigurationArrives) {
    ASSERT_NE(OpenPage(), nullptr);
    Send(BrenvikEventName::RoleSelectOpen);
    // Two seconds is well inside the five-second wait, so the row appearing afterwards is due to
    // the configuration and not to the timeout.
    Advance(2);
    EXPECT_FALSE(RoleRowShown());
    RequestUtil::Instance().SetDataOk(RequestUtil::KOpsConfigurationOk, true);
    RunFrames(1);
    RunFrames(1);
    EXPECT_TRUE(RoleRowShown()) << "the key's waiter fires at the next dispatch, the row shows the frame after";
}

// The second request arrives at 3 s and starts a new five-second wait. At 7.9 s the first wait
// would have ended long ago, at 5 s, yet the row is still hidden; it appears at 8 s.
TEST_F(StartPage, ASecondRoleChoiceReplacesThePendingOne) {
    ASSERT_NE(OpenPage(), nullptr);
    Send(BrenvikEventName::RoleSelectOpen);
    Advance(3);
    Send(BrenvikEventName::RoleSelectOpen);
    Advance(4.9);
    EXPECT_FALSE(RoleRowShown()) << "the first wait no longer shows the row";
    Advance(0.1);
    ASSERT_TRUE(RoleRowShown());
    // The buttons are hidden by hand so that a second showing could be seen. Six more seconds are
    // longer than a full wait, so a leftover timer would have fired by then.
    Page()->ParentLoginBtn->node()->SetActive(false);
    Page()->StudentLoginBtn->node()->SetActive(false);
    Advance(6);
    EXPECT_FALSE(RoleRowShown()) << "shown once";
}

// The entered flag decides whether a tap starts the login flow. The variant request, the analytics
// and the loading screen come in both cases.
TEST_F(StartPage, SkipStartsTheFlowOnlyWhenItHasNotRunAndLeadsToOneLoadingScreen) {
    struct Case {
        const char* what;
        bool enteredBefore;
        long flowStarts;
    };
    const Case kCases[] = {{"flow not run", false, 1}, {"flow run", true, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(RestartOnPage(), nullptr) << log.All();
        variantAsks.asks = 0;
        // Attached after the restart, to the book instance of the current run. The fixture's
        // destructor detaches it again.
        BrenvikBook::Instance()->SetSdkLogicImplement(&variantAsks);
        AppEnterMgr::instance().enterApp = c.enteredBefore;
        // Starts the log count at zero, so a flow line written while the app was starting is not
        // taken for one caused by the tap.
        log.Clear();
        ASSERT_TRUE(TapOnPage("SkipBtn"));
        EXPECT_EQ(Logged("automatic login: nothing saved"), c.flowStarts);
        EXPECT_TRUE(AppEnterMgr::instance().enterApp);
        EXPECT_EQ(variantAsks.asks, 1) << "the host is asked for the experiment variant";
        // The vectors are compared in order: the click is recorded before the homepage entry.
        // Attribution gets the click but not the entry.
        EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{R"(Click Skip {})",
                                                               R"(Enter Homepage {"Source":"By clicking Skip button"})"}));
        EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"Click Skip {}"}));
        // The second tap checks repetition. The first has set the entered flag, so no new flow may
        // start, and the loading screen and the home data request must stay at one.
        ASSERT_TRUE(TapOnPage("SkipBtn")) << "the page is still there under the loading screen";
        EXPECT_EQ(Logged("automatic login: nothing saved"), c.flowStarts) << "never a second flow";
        EXPECT_EQ(LoadingScreens(), 1);
        EXPECT_EQ(FanOuts(), 1);
    }
}

// Covers a role choice that is asked for after the skip, directly or through a login end, and one
// that was already waiting when the skip came.
TEST_F(StartPage, AfterTheSkipThePageNoLongerOffersTheRoleChoice) {
    struct Case {
        const char* what;
        bool pendingAtSkip;
        std::string_view laterEvent;
    };
    const Case kCases[] = {{"a later login", false, BrenvikEventName::PostLoginOver},
                           {"a later role choice", false, BrenvikEventName::RoleSelectOpen},
                           {"a role choice pending at the skip", true, ""}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(RestartOnPage(), nullptr) << log.All();
        if (c.pendingAtSkip) Send(BrenvikEventName::RoleSelectOpen);
        // The handler is called directly and not through TapOnPage(), which would run a frame
        // first. The pending choice is therefore met in the state the event left it in.
        Page()->SkipBtnEvent();
        log.Clear();
        if (!c.laterEvent.empty()) Send(c.laterEvent);
        // Six seconds outlast the five-second wait, which rules out the timeout. The last check
        // then delivers the configuration, which rules out the other way the row can appear.
        Advance(6);
        EXPECT_FALSE(RoleRowShown());
        EXPECT_FALSE(RoleChoiceWaits());
    }
}

// What decides the target page is the saved record, not the control: the plain login button and
// the parent button of the role row must behave alike.
TEST_F(StartPage, TheParentControlsLeadToLogInAgainWithASavedRecordAndToSignUpWithout) {
    struct Case {
        const char* control;
        bool savedRecord;
        std::string_view page;
    };
    const Case kCases[] = {{"LoginBtn", false, UILayoutConstants::CreatAccountNewName},
                           {"RoleRow/ParentLoginBtn", false, UILayoutConstants::CreatAccountNewName},
                           {"LoginBtn", true, UILayoutConstants::LoginOrCreatNewUIName},
                           {"RoleRow/ParentLoginBtn", true, UILayoutConstants::LoginOrCreatNewUIName}};
    ASSERT_NE(OpenPage(), nullptr);
    // The role row starts hidden, so its buttons cannot be tapped until the choice has waited out
    // its five seconds.
    Send(BrenvikEventName::RoleSelectOpen);
    Advance(5);
    OpenRecorder opens;
    // The recorder listens beside the app's own handling of the event, so a request is recorded
    // and the panel still opens.
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                         BrenvikEventHandle::Of<&OpenRecorder::On>(&opens));
    auto& signUp = *LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>();
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.control) + (c.savedRecord ? " with a record" : " without a record"));
        CreatUserInfoNew record;
        record.id = 12;
        // Saved preferences carry over from row to row, so a row without a record has to delete
        // the key instead of assuming it is absent.
        if (c.savedRecord)
            LocalDataMgr::Instance().SaveCreatUserInfoNew(&record);
        else
            PlayerPrefs::DeleteKey(LocalDataMgr::Instance().HistoryUserInfoKey);
        // A marker value that shows whether the control wrote the source. Sign-up replaces it with
        // "Opening page", while logging in again must leave it alone.
        signUp.RegisterSource = "before";
        opens.opened.clear();
        RecordedAnalytics().events.clear();
        RecordedAttribution().events.clear();
        ASSERT_TRUE(TapOnPage(c.control));
        ASSERT_EQ(opens.opened.size(), 1u);
        EXPECT_EQ(opens.opened[0]->UIName(), c.page);
        // Data that is missing or of another type gives null, which the next check reads as id 0.
        // A row with a record expects the id 12 that was saved above.
        const auto* shown = As<CreatUserInfoNew>(opens.opened[0]->Data());
        EXPECT_EQ(shown ? shown->id : 0, c.savedRecord ? 12 : 0) << "the record goes with the log-in-again page";
        EXPECT_EQ(signUp.RegisterSource, c.savedRecord ? "before" : "Opening page");
        EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"App Login {}"}));
        EXPECT_EQ(AttributionEvents(), (std::vector<std::string>{"App Login {}"}));
        if (!c.savedRecord) {
            EXPECT_EQ(OnStack(UILayoutConstants::CreatAccountNewName), 1);
            // The sign-up page really opened over the start page. It is closed and a frame is run,
            // so the next row's tap reaches the control underneath.
            ClassExtent::closeUI(nullptr, UILayoutConstants::CreatAccountNewName, false);
            RunFrames(1);
        }
    }
    opens.opened.clear();
    ASSERT_TRUE(TapOnPage("RoleRow/StudentLoginBtn"));
    ASSERT_EQ(opens.opened.size(), 1u) << "the child control opens the class-code page";
    EXPECT_EQ(opens.opened[0]->uiName, UILayoutConstants::StudentLoginUIName);
    EXPECT_EQ(opens.opened[0]->data, nullptr);
    // The handle is rebuilt from the same method and object to name the earlier registration. This
    // has to happen while the recorder is still alive.
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                           BrenvikEventHandle::Of<&OpenRecorder::On>(&opens));
}

// Passing the gate counts for the rest of the run: the first tap on the avatar brings up the gate,
// and the second goes straight to the settings.
TEST_F(StartPage, TheAvatarOpensTheSettingsOfTheLoginKindBehindTheGatePassedOncePerRun) {
    const LoginType kKinds[] = {LoginType::none, LoginType::student};
    for (const LoginType kind : kKinds) {
        const std::string_view settings = kind == LoginType::student ? UILayoutConstants::StudentSettingsPanelUIName
                                                                     : UILayoutConstants::SettingsPanelUIName;
        SCOPED_TRACE(settings);
        // Without a new run, the second login kind would find the gate already passed and the
        // check for it would fail.
        ASSERT_NE(RestartOnPage(), nullptr) << log.All();
        UserMgr::Instance().UserLoginType = kind;
        OpenRecorder opens;
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                             BrenvikEventHandle::Of<&OpenRecorder::On>(&opens));
        // Asked for on the account tab; the parent's panel is shipped here and closed again.
        const auto opened = [&] {
            // Counts over the whole recording, so the expected values rise from 0 to 1 to 2.
            // Requests for other panels, such as the gate, are passed over.
            int count = 0;
            for (const auto& o : opens.opened) {
                if (o->uiName != settings) continue;
                const auto tab = std::dynamic_pointer_cast<ToggleTitle>(o->data);
                EXPECT_TRUE(tab && tab->togType == SettingTogTypes::Account) << "on the account tab";
                ++count;
            }
            // Checks the panel itself when it is on the stack, then goes back out of it. Left
            // open, it would cover the avatar for the second tap.
            if (auto* panel = dynamic_cast<SettingsPanelUI*>(manager().FindUIByUiStack(settings))) {
                EXPECT_TRUE(panel->toggles.at(2)->Toggle_->isOn()) << "on the account tab";
                panel->BackBtnClick();
                RunFrames(1);
            }
            return count;
        };

        ASSERT_TRUE(TapOnPage("Avatar"));
        EXPECT_EQ(AnalyticsEvents(), (std::vector<std::string>{"Click User's Avatar {}"}));
        auto* gate = dynamic_cast<LockPanel*>(manager().FindUIByUiStack(UILayoutConstants::LockUIName));
        ASSERT_NE(gate, nullptr) << "the gate first";
        EXPECT_EQ(opened(), 0);
        RunFrames(1);
        // Types the gate's answer one digit at a time on its number keys: an answer of 12 taps
        // Num1 and then Num2.
        for (char digit : std::to_string(gate->answer)) {
            const Node* key = gate->node()->Find(std::string("Dialog/NumBtnPar/Num") + digit);
            ASSERT_TRUE(key && ui::Tap(*key)) << digit;
        }
        // The settings request may follow the last digit with a delay, so time is given before
        // counting.
        Advance(1);
        EXPECT_EQ(opened(), 1) << "opened once the gate is passed";

        ASSERT_TRUE(TapOnPage("Avatar"));
        EXPECT_EQ(OnStack(UILayoutConstants::LockUIName), 0) << "passed once in this run";
        RunFrames(1);
        EXPECT_EQ(opened(), 2);
        BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::OPEN_UI,
                                                               BrenvikEventHandle::Of<&OpenRecorder::On>(&opens));
    }
}

TEST_F(StartPage, ThePageListensOnceWhileActiveAndNotAtAllOnceDestroyed) {
    ASSERT_NE(OpenPage(), nullptr);
    // With no login kind set, the end of the start-up login leads to the role choice as well, so
    // both events sent below have the same goal.
    UserMgr::Instance().UserLoginType = LoginType::none;
    Send(BrenvikEventName::RoleSelectOpen);
    Send(BrenvikEventName::PostLoginOver);
    EXPECT_TRUE(RoleChoiceWaits()) << "both handlers lead to the role choice";
    Page()->CloseUIDestroy();
    RunFrames(1);  // freed here: the sanitizer build stops the run if a handler still targets it
    // The same two events go out again after the page is gone. A registration that was left behind
    // would act on a destroyed page.
    Send(BrenvikEventName::RoleSelectOpen);
    Send(BrenvikEventName::PostLoginOver);
    RunFrames(2);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

// The page at full size in both languages, kept for review; no text may be wider than its control.
TEST_F(StartPage, SnapshotsInBothLanguages) {
    struct Case {
        LanguageTypeVorn language;
        const char* name;
    };
    const Case kCases[] = {{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}};
    Screen::SetResolution(1920, 1080);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        LocaliZationMgr::SetLanguage(c.language);
        ASSERT_NE(OpenPage(), nullptr) << log.All();
        // Slightly beyond the 1.25 s after which both skeletons are idle, so the picture does not
        // catch the opening half way.
        Advance(1.3);
        KeepSnapshot(DrawScreen(), std::string("start-page-") + c.name);
        Send(BrenvikEventName::RoleSelectOpen);
        // Waits out the five seconds, as no ops configuration arrives here. The labels are
        // measured afterwards, with the role row on screen.
        Advance(5);
        ASSERT_TRUE(RoleRowShown());
        KeepSnapshot(DrawScreen(), std::string("start-page-roles-") + c.name);
        for (auto* label : Page()->node()->GetComponentsInChildren<LocalizationText>()) {
            const double width = label->node()->rectTransform().rect().width;
            // Compares the width the text asks for with the width its control has. This runs for
            // both languages, since a translation can be longer than the text the control was laid
            // out for.
            EXPECT_LE(label->preferredWidth(), width) << label->text();
            EXPECT_FALSE(label->text().empty()) << label->node()->name();
        }
        Page()->CloseUIDestroy();
        RunFrames(1);
    }
}

}  // namespace
