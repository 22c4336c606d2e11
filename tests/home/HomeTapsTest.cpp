/*
 * Button taps on the home screen are driven here and compared with what they cause: panels
 * requested on the event bus, adverts taken and analytics events recorded. The fixture registers
 * its recorder on the bus, builds a home screen from a canned reply and then empties the records,
 * so a test starts with nothing heard. Some tests tap buttons that belong to that screen; others
 * create one with Button from an Entry and call ClickEvent themselves. The records only grow until
 * cleared, so tests that run several cases clear them before each one.
 */
#include <memory>
#include <string>
#include <vector>

#include "HomeApp.h"
#include "accounts/lock/LockPanel.h"
#include "accounts/settings/ToggleTitle.h"
#include "engagement/guide/GuideManager.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/event/UIEventParams.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/ClassExtent.h"
#include "home/buttons/HomeFunBtn.h"
#include "platform/json/Json.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {
namespace {

using C = UILayoutConstants;

// What the taps sent: panels asked for and adverts taken.
struct Heard {
    std::vector<std::shared_ptr<OpenUIEventParams>> opened;
    std::vector<std::shared_ptr<HomeFunctionData>> adsTaken;
    void Open(const EventParamsPtr& p) {
        // A payload of another type, or a null one, casts to null and is left out.
        if (auto open = std::dynamic_pointer_cast<OpenUIEventParams>(p)) opened.push_back(open);
    }
    void Ad(const EventParamsPtr& p) {
        if (auto taken = std::dynamic_pointer_cast<HomeFunctionData>(p)) adsTaken.push_back(taken);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& o : opened) names.push_back(o->uiName);
        return names;
    }
    void Clear() {
        opened.clear();
        adsTaken.clear();
    }
};

// A home reply whose top bar holds a search and a check-in button.
std::string ReplyWithTopButtons() {
    json::Json buttons = json::Json::array();
    // The order matters: the sign-in button is later looked up as child 1 of the top bar.
    for (const char* relation : {"SearchName", "SignUIName"})
        buttons.push_back({{"name", relation}, {"relationType", 1}, {"relationContent", relation}});
    return json::DumpCompact(
        {{"code", 200}, {"data", {{"homeCategory", {{"categoryList", json::Json::array()}}}, {"homeFunctionList", buttons}}}});
}

// The bus is handed the address of the heard member, so the destructor has to take both
// registrations back before that member is destroyed.
class HomeTaps : public HomeApp {
protected:
    HomeTaps() {
        // A child who chose the guide language: the home screen's guides ask for nothing over the taps.
        GuideManager::Instance().SetLangType(GuideConstant::LangType::English);
        auto& bus = BrenvikEventManager::Instance();
        bus.RegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&Heard::Open>(&heard));
        bus.RegisterEventMessage(BrenvikEventName::CloseAds, BrenvikEventHandle::Of<&Heard::Ad>(&heard));
    }
    ~HomeTaps() override {
        auto& bus = BrenvikEventManager::Instance();
        // The handles are not kept; the same method and object are named again to find the
        // registration.
        bus.UnRegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&Heard::Open>(&heard));
        bus.UnRegisterEventMessage(BrenvikEventName::CloseAds, BrenvikEventHandle::Of<&Heard::Ad>(&heard));
    }
    void SetUp() override {
        home = ReadyHome(ReplyWithTopButtons());
        ASSERT_NE(home, nullptr) << log.All();
        // A test that wants the parent gate switches it on itself; each test starts with it off.
        Gated(false);
        // The recorder was listening while the home screen came up, so whatever that sent is
        // dropped here.
        heard.Clear();
        RecordedAnalytics().events.clear();
    }

    static void Gated(bool on) { BrenvikBook::Instance()->parentLockConfig = on ? 1 : 0; }
    // The value stays in the singleton and SetUp does not reset it, so a test that depends on the
    // variant sets its own.
    static void Variant(const std::string& value) { AmplitudeUtil::Instance()->SetABTestValue(value); }

    // Builds a separate button under the UI root, tied to the same home screen. Each call gives a
    // new button, which no earlier click has locked.
    HomeFunBtn* Button(HomeFunctionResult data, int btnType = 1) {
        auto* button = ResourcesMgr::Instance().CreateItem<HomeFunBtn>(C::HomeFunctionBtnPath);
        button->node()->SetParent(rt().Scene().Find("Canvas/UIRoot"), false);
        button->btnType = btnType;
        button->Init(std::move(data), home);
        return button;
    }
    // The name is fixed to "entry", the text the advert and operation events are expected to
    // carry.
    static HomeFunctionResult Entry(int relationType, std::string content, std::string alternative = "") {
        HomeFunctionResult data;
        data.name = "entry";
        data.relationType = relationType;
        data.relationContent = std::move(content);
        data.relationContentAb = std::move(alternative);
        return data;
    }

    // Null both when no lock panel is on the stack and when the panel found is of another type.
    static LockPanel* Gate() { return dynamic_cast<LockPanel*>(UIManager::Instance()->FindUIByUiStack(C::LockUIName)); }
    // Types the gate's answer on its keypad.
    bool PassGate() {
        RunFrames(1);
        LockPanel* gate = Gate();
        if (!gate) return false;
        // The answer is read from the panel and typed from its leading digit: 42 would tap Num4,
        // then Num2. A missing key or a tap that does not land ends it with false.
        for (char digit : std::to_string(gate->answer)) {
            const Node* key = gate->node()->Find(std::string("Dialog/NumBtnPar/Num") + digit);
            if (!key || !ui::Tap(*key)) return false;
        }
        // Gives the gate time to let the request through before the caller looks at what opened.
        Advance(1);
        return true;
    }
    // The web pages asked for, each as its open data.
    std::vector<std::string> WebPages() const {
        std::vector<std::string> pages;
        // A web panel whose data is not JSON is skipped, so it shows up as a missing page in the
        // comparison.
        for (const auto& o : heard.opened)
            if (o->uiName == C::WebPanelName)
                if (const auto* page = As<json::Json>(o->data)) pages.push_back(json::DumpCompact(*page));
        return pages;
    }
    static std::string Page(const std::string& url, bool landscape) {
        // Dumped by the same function as the heard pages, so equal data gives equal text.
        return json::DumpCompact({{"url", url}, {"islandscape", landscape}});
    }

    MainUI* home = nullptr;
    Heard heard;
};

TEST_F(HomeTaps, ATapLocksItsButtonForTwoSeconds) {
    const Node* signIn = home->TopHomeBtnPar->node()->Children().at(1);
    // Guards the child index above: it fails here if the top bar's order changes.
    ASSERT_EQ(signIn->GetComponent<HomeFunBtn>()->_data.relationContent, "SignUIName");
    // A tap presses in one frame and clicks in the next; a time counts from a click to the next press.
    constexpr double kTapFrame = 1.0 / 60;
    // The check-in page that opens waits for its calendar and is closed at once, so the next tap reaches the button.
    http->Route(HttpMethod::Post, std::string(kHost) + "/api/pb/checkin/user/list", ScriptedHttpClient::Answer::NoAnswer());
    // Taps twice, the given number of seconds apart, and returns how many panels were asked for: 1
    // when the second tap was locked out, 2 when it went through.
    const auto tapsAfter = [&](double seconds) {
        heard.Clear();
        RecordedAnalytics().events.clear();
        EXPECT_TRUE(ui::Tap(*signIn));
        ClassExtent::closeUI(nullptr, C::SignName, false);
        // The tap's own frame is part of the interval, so it is taken off: for 1.999 s the wait is
        // about 1.982 s. The two intervals tested lie 1 ms either side of the limit.
        Advance(seconds - kTapFrame, 0.001);
        EXPECT_TRUE(ui::Tap(*signIn));
        // Outlasts the lock of the second tap, so the next call starts with a free button.
        Advance(3);
        return heard.opened.size();
    };
    EXPECT_EQ(tapsAfter(1.999), 1u) << "the second tap is locked out";
    EXPECT_EQ(heard.Names(), std::vector<std::string>{std::string(C::SignName)});
    EXPECT_EQ(AnalyticsEventTexts(), std::vector<std::string>{"Click sign in button {}"});
    EXPECT_EQ(tapsAfter(2.001), 2u) << "free again after 2000 ms";
    EXPECT_EQ(AnalyticsEventTexts().size(), 2u);
}

TEST_F(HomeTaps, AButtonDestroyedWhileLockedIsNeverResumed) {
    HomeFunBtn* button = Button(Entry(1, "SearchName"));
    button->ClickEvent();
    // Destroyed with the two-second lock still running; the wait below goes past its end.
    Node::Destroy(button->node());
    // The sanitizer build would see the lock's end write into the freed button.
    Advance(2.5);
    EXPECT_EQ(heard.Names(), std::vector<std::string>{std::string(C::SearchName)});
}

TEST_F(HomeTaps, InAppTargetsOpenTheirPanelsByLayoutName) {
    struct Case {
        std::string content;
        std::vector<std::pair<std::string_view, std::string_view>> opens;  // (panel, layout)
        std::vector<std::string> events;
    };
    // Targets match by exact name: the lower-case "searchname", the unlisted "FreeBook" and an
    // empty name open nothing and log nothing.
    const Case kCases[] = {
        {"SearchName", {{C::SearchName, C::SearchPath}}, {}},
        {"SignUIName", {{C::SignName, C::SignUIPath}}, {"Click sign in button {}"}},
        {"MyBooksName", {{C::MyBooksUIName, C::MyBooksUIPath}}, {"Click My Favorites {}"}},
        {"RankingList", {{C::RankUIName, C::RankUIPath}}, {"Enter Top Picks {}"}},  // the rankings log their opening
        {"AtlasUIName", {{C::AtlasUIName, C::AtlasUIPath}}, {"Click pokedex button {}"}},
        {"FreeBook", {}, {}},
        {"searchname", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : kCases) {
        heard.Clear();
        RecordedAnalytics().events.clear();
        Button(Entry(1, c.content))->ClickEvent();
        // The views borrow from the events kept in heard.opened, which must not be cleared before
        // the comparison.
        std::vector<std::pair<std::string_view, std::string_view>> opens;
        for (const auto& o : heard.opened) opens.emplace_back(o->uiName, o->uiPath);
        EXPECT_EQ(opens, c.opens) << c.content;
        EXPECT_EQ(AnalyticsEventTexts(), c.events) << c.content;
    }
    heard.Clear();
    // The content is the same as in the first case, so only the relation type can be what stops
    // it.
    Button(Entry(3, "SearchName"))->ClickEvent();
    EXPECT_TRUE(heard.opened.empty()) << "relationType 3 opens nothing";
}

TEST_F(HomeTaps, TheAccountButtonOpensTheAccountTabBehindTheGatePassedOncePerRun) {
    // Looks for the settings panel among the opened ones and checks that its data selects the
    // account tab; false when it was not asked for.
    const auto settingsOpened = [&] {
        for (const auto& o : heard.opened)
            if (o->uiName == C::SettingsPanelUIName) {
                const auto* tab = dynamic_cast<const ToggleTitle*>(o->data.get());
                EXPECT_TRUE(tab && tab->togType == SettingTogTypes::Account);
                EXPECT_EQ(o->uiPath, C::SettingsPanelUIPath);
                return true;
            }
        return false;
    };
    // The gate setting is off in this test, yet the account button still leads to the lock panel
    // first. Its analytics event is logged before the gate is passed.
    Button(Entry(1, "AccountUIName"))->ClickEvent();
    EXPECT_EQ(AnalyticsEventTexts(), std::vector<std::string>{"Click User's Avatar {}"});
    EXPECT_EQ(heard.Names(), std::vector<std::string>{std::string(C::LockUIName)}) << "the gate first";
    ASSERT_TRUE(PassGate());
    EXPECT_TRUE(settingsOpened());

    ClassExtent::closeUI(this, C::SettingsPanelUIName, false);
    RunFrames(2);
    // Without this the first opening would satisfy the second check.
    heard.Clear();
    Button(Entry(1, "AccountUIName"))->ClickEvent();
    EXPECT_EQ(Gate(), nullptr) << "passed once in this run";
    EXPECT_TRUE(settingsOpened());
}

TEST_F(HomeTaps, AdvertAndOperationTapsReportAndAnAdvertIsTaken) {
    struct Case {
        int btnType;
        std::vector<std::string> events;
        bool taken;
    };
    // All three types open the same panel; they differ in the event logged, and only type 2 sends
    // the advert as taken.
    const Case kCases[] = {
        {1, {}, false},
        {2, {R"(Enter Ad Popup {"Ad Name":"entry"})"}, true},
        {3, {R"(Enter Operating Activity {"Operating Activity Name":"entry"})"}, false},
    };
    for (const Case& c : kCases) {
        heard.Clear();
        RecordedAnalytics().events.clear();
        Button(Entry(1, "SearchName"), c.btnType)->ClickEvent();
        EXPECT_EQ(heard.Names(), std::vector<std::string>{std::string(C::SearchName)}) << c.btnType;
        EXPECT_EQ(AnalyticsEventTexts(), c.events) << c.btnType;
        // Must stop the test on a mismatch, because the next line reads the first element.
        ASSERT_EQ(heard.adsTaken.size(), c.taken ? 1u : 0u) << c.btnType;
        if (c.taken) EXPECT_EQ(heard.adsTaken[0]->homeFunction->relationContent, "SearchName");
    }
}

TEST_F(HomeTaps, AWebButtonOpensTheVariantsAddressOnlyWhenItIsAWebAddress) {
    struct Case {
        std::string variant, content, alternative;
        std::string page;  // "" when refused
    };
    const std::string a = "https://a.test/1", b = "https://b.test/2";
    const Case kCases[] = {
        {"h51", a, b, a},
        {"h52", a, b, b},
        {"h52", a, "", a},
        {"", a, b, b},  // no variant known yet
        {"h51", "example.com/x", "", "https://example.com/x"},
        {"h51", "http://a.test/p", "", "http://a.test/p"},
        {"h51", "javascript:alert('http://x')", "", ""},
        {"h51", "file:///etc/passwd", "", ""},
        {"h52", a, "data:text/html,http://x", ""},
    };
    for (const Case& c : kCases) {
        const std::string name = c.variant + " " + c.content + " " + c.alternative;
        heard.Clear();
        // Makes the refusal line looked for below belong to this case.
        log.Clear();
        Variant(c.variant);
        Button(Entry(2, c.content, c.alternative))->ClickEvent();
        if (c.page.empty()) {
            EXPECT_TRUE(heard.opened.empty()) << name;
            EXPECT_TRUE(log.Contains("home button page refused")) << name;
        } else {
            EXPECT_EQ(WebPages(), std::vector<std::string>{Page(c.page, false)}) << name;
        }
        ClassExtent::closeUI(this, C::WebPanelName, false);
        RunFrames(2);
    }
}

TEST_F(HomeTaps, WithTheGateSwitchedOnAWebPageOpensOnlyOnceTheGateIsPassed) {
    Gated(true);
    Variant("h51");
    Button(Entry(2, "https://a.test/1"))->ClickEvent();
    ASSERT_NE(Gate(), nullptr);
    Gate()->CloseLock();
    Advance(1);
    EXPECT_TRUE(WebPages().empty()) << "a gate closed opens nothing";

    Advance(2);
    Button(Entry(2, "https://a.test/1"))->ClickEvent();
    ASSERT_TRUE(PassGate());
    // Exactly one page: the request dropped with the closed gate does not come back when a later
    // one passes.
    EXPECT_EQ(WebPages(), std::vector<std::string>{Page("https://a.test/1", false)});
}

TEST_F(HomeTaps, ThePromotionButtonOpensTheVariantsPageInLandscapeBehindTheGate) {
    Gated(true);
    Variant("h52");
    const Node* promote = home->node()->Find("PromoteBtn");
    ASSERT_NE(promote, nullptr);
    ASSERT_TRUE(ui::Tap(*promote));
    // Unlike the account button, the promotion button logs its event only after the gate is
    // passed.
    EXPECT_TRUE(AnalyticsEventTexts().empty()) << "nothing before the gate";
    ASSERT_TRUE(PassGate());
    EXPECT_EQ(AnalyticsEventTexts(), std::vector<std::string>{"Enter promote page {}"});
    // "h52" selects the second address, and the page is asked for in landscape, where the home
    // buttons ask for false.
    EXPECT_EQ(WebPages(), std::vector<std::string>{Page(AmplitudeUtil::Instance()->abTestURl_2, true)});
}

}  // namespace
}  // namespace folimo::test
