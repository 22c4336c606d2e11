/*
 * Checks the classroom settings panel: how it is reached, which tab it starts on, and what
 * switching the seat or leaving the class does to the rest of the app. The data given when the
 * panel opens picks the tab and decides whether the account name is filled. Both account buttons
 * reach beyond the panel: they close the home, and they change or keep the child login and the
 * stored class code. The tests therefore open the home or the opening page underneath first, then
 * act on the panel, then run frames so that requests and closings can finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ClassroomPagesApp.h"
#include "accounts/classroom/StudentAccountItem.h"
#include "accounts/classroom/StudentAccountUI.h"
#include "accounts/classroom/StudentMainUI.h"
#include "accounts/classroom/StudentSettingsUI.h"
#include "accounts/lock/LockPanel.h"
#include "accounts/settings/ToggleOnClick.h"
#include "accounts/settings/ToggleTitle.h"
#include "accounts/start/StartPanelUI.h"
#include "framework/event/UIEventParams.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The class id comes as a number on the class and as text on the seat, so reading this answer
// needs both forms accepted.
constexpr const char* kClassOfLinWei =
    R"({"classId":501,"teacherId":301,"teacherName":"Lin Wei","seatInfoList":[{"id":1234567890123,"classId":"501","name":"Li Ming"}]})";

// Starts with a seated child and a stored class code, because switching the seat looks the class
// up by that code and not by anything typed.
class ClassroomSettings : public ClassroomPagesApp {
protected:
    ClassroomSettings() {
        SeatChild("Li Ming");
        LocalDataMgr::Instance().SaveClassCode("K7Q2M9");
    }

    // Gives null when the panel is not there, so callers check the result. The open data is passed
    // through unchanged, null included.
    StudentSettingsUI* Open(ObjectPtr data) {
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentSettingsPanelUIPath,
                            UILayoutConstants::StudentSettingsPanelUIName, std::move(data));
        RunFrames(1);
        return Settings();
    }
    StudentSettingsUI* OpenOnAccount() { return Open(std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Account))); }
    static StudentSettingsUI* Settings() { return Find<StudentSettingsUI>(UILayoutConstants::StudentSettingsPanelUIName); }
    void OpenHome() {
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentAccountMainUI, UILayoutConstants::StudentAccountMainUIName);
        RunFrames(1);
    }
    // Index 0 is the settings tab and index 1 the account tab, so {false, true} means the account
    // is showing.
    static std::vector<bool> TogglesOn(StudentSettingsUI* panel) {
        std::vector<bool> on;
        for (const auto& tab : panel->toggles) on.push_back(tab->Toggle_->isOn());
        return on;
    }
    static std::string ShownName(StudentSettingsUI* panel) { return panel->AccountUI->StudentItem->nameText->text(); }
    // False for a missing node as well as for a tap that did not land, so an ASSERT_TRUE around it
    // covers both.
    static bool Tap(StudentSettingsUI* panel, std::string_view path) {
        const Node* node = panel->node()->Find(path);
        return node && ui::Tap(*node);
    }
    static constexpr std::string_view kSwitch = "Panel/Contents/AccountContent/SwitchButton";
    static constexpr std::string_view kLeave = "Panel/Contents/AccountContent/LogoutButton";
};

// The tap is recorded and the gate opens at once, but the panel must not exist until the gate has
// its answer.
TEST_F(ClassroomSettings, TheAvatarAsksTheGateThenOpensTheAccountTab) {
    OpenHome();
    auto* home = Find<StudentMainUI>(UILayoutConstants::StudentAccountMainUIName);
    ASSERT_NE(home, nullptr) << log.All();
    // Opening the home may record events of its own; the exact list below is meant for the tap
    // alone.
    RecordedAnalytics().events.clear();
    ASSERT_TRUE(ui::Tap(*home->node()->Find("Header/Avatar")));
    EXPECT_EQ(AnalyticsEventTexts(), (std::vector<std::string>{"Click User's Avatar {}"}));
    auto* gate = Find<LockPanel>(UILayoutConstants::LockUIName);
    ASSERT_NE(gate, nullptr) << "the gate first";
    EXPECT_EQ(Settings(), nullptr);
    RunFrames(1);
    // The answer is typed one key at a time from the left: 42 would press Num4, then Num2.
    for (char digit : std::to_string(gate->answer)) {
        const Node* key = gate->node()->Find(std::string("Dialog/NumBtnPar/Num") + digit);
        ASSERT_TRUE(key && ui::Tap(*key)) << digit;
    }
    // Passing the gate does not open the panel in the same moment, so time has to run first.
    Advance(1);
    StudentSettingsUI* panel = Settings();
    ASSERT_NE(panel, nullptr) << "opened once the gate is passed";
    EXPECT_EQ(TogglesOn(panel), (std::vector<bool>{false, true}));
    EXPECT_TRUE(panel->AccountUI->node()->activeInHierarchy());
    EXPECT_EQ(ShownName(panel), "Li Ming");
}

// Without a ToggleTitle the panel falls back to the settings tab and leaves the name empty. A
// boxed number is no substitute for one, even though a ToggleTitle is itself built from a number.
TEST_F(ClassroomSettings, TheOpenDataChoosesTheTabAndOnlyATabTitleFillsTheAccount) {
    const struct {
        const char* name;
        ObjectPtr data;
        std::vector<bool> on;
        const char* shown;
    } cases[] = {
        {"account", std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Account)), {false, true}, "Li Ming"},
        {"settings", std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Settings)), {true, false}, "Li Ming"},
        {"no open data", nullptr, {true, false}, ""},
        {"other open data", MakeBox(1), {true, false}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StudentSettingsUI* panel = Open(c.data);
        ASSERT_NE(panel, nullptr) << log.All();
        EXPECT_EQ(TogglesOn(panel), c.on);
        EXPECT_EQ(ShownName(panel), c.shown);
        // In the account row this changes the tab; in the other rows it is already on. The version
        // must show either way.
        panel->toggles.at(0)->Toggle_->SetIsOn(true);
        RunFrames(1);
        EXPECT_EQ(panel->node()->Find("Panel/Contents/VersionContent/VersionRow/Version")->GetComponent<Text>()->text(),
                  Runtime::Require().version)
            << "the version tab shows the app's version";
        ASSERT_TRUE(Tap(panel, "Panel/BackBtn"));
        RunFrames(1);
        // The panel is really gone, so the next row cannot inherit a name or a tab from this one.
        EXPECT_EQ(Settings(), nullptr) << "closed and destroyed";
    }
}

// The outer spaces go first. Then "Alexandrina" takes 11 units, the space 1 and "Montgom" 7, which
// makes 19, and dots stand for the rest.
TEST_F(ClassroomSettings, TheAccountTabClipsTheChildsNameAtNineteenUnits) {
    SeatChild(" Alexandrina Montgomery-Smith ");
    StudentSettingsUI* panel = OpenOnAccount();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(ShownName(panel), "Alexandrina Montgom...");
}

// The lookup has to succeed before anything closes. The child login is kept, so a picker left
// without a choice does not log the child out.
TEST_F(ClassroomSettings, SwitchingSeatOpensThePickerOfTheStoredClassAndClosesTheClassroom) {
    // The delay keeps the request open, so the buttons can be seen switched off while it runs.
    Answer(kClassLookup, Ok(kClassOfLinWei).After(10), HttpMethod::Post);
    OpenHome();
    StudentSettingsUI* panel = OpenOnAccount();
    ASSERT_NE(panel, nullptr);
    Button* switchButton = panel->AccountUI->SwitchButton.get();
    Button* leaveButton = panel->AccountUI->LogoutButton.get();
    // What the buttons show as the panel closes (it is freed at the end of that frame).
    std::vector<bool> atClose;
    // Close_UI is also sent for other pages such as the home, so the watcher picks out the
    // settings panel by name. It captures locals by reference and so must not stay registered
    // beyond this test.
    const auto watch = BrenvikEventHandle::Anonymous([&](const EventParamsPtr& p) {
        auto* close = dynamic_cast<const CloseUIEventParams*>(p.get());
        if (close && close->uiName == UILayoutConstants::StudentSettingsPanelUIName)
            atClose = {switchButton->interactable(), leaveButton->interactable()};
    });
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::Close_UI, watch);

    ASSERT_TRUE(Tap(panel, kSwitch));
    // Both buttons go off in the same tap, so neither a second switch nor leaving can start while
    // the lookup runs.
    EXPECT_FALSE(switchButton->interactable());
    EXPECT_FALSE(leaveButton->interactable());
    RunFrames(15);

    ASSERT_EQ(Requests(kClassLookup), 1);
    // Compared as parsed JSON, so spacing and field order do not matter.
    EXPECT_EQ(json::Json::parse(http->requests().back().body), (json::Json{{"classCode", "K7Q2M9"}}));
    const auto opened = bus().OpenedNames();
    EXPECT_EQ(std::ranges::count(opened, UILayoutConstants::StudentSeatSelectName), 1);
    // Taken off the manager, which outlives this test, while the captured locals still exist.
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::Close_UI, watch);
    EXPECT_EQ(atClose, (std::vector<bool>{true, true})) << "the buttons come back before the panel goes";
    EXPECT_EQ(Settings(), nullptr);
    EXPECT_FALSE(IsOpen(UILayoutConstants::StudentAccountMainUIName));
    EXPECT_FALSE(IsOpen(UILayoutConstants::StudnetNoClassTipUIName));
    EXPECT_TRUE(UserMgr::Instance().IsStudentExist()) << "the child login stays until a new seat replaces it";
}

// A failed lookup closes nothing and opens no picker, and it does not switch the buttons back on;
// that happens only on the way to closing the panel.
TEST_F(ClassroomSettings, ASwitchThatFindsNoClassLeavesBothButtonsOff) {
    Answer(kClassLookup, Code(10040, "no such class"), HttpMethod::Post);
    OpenHome();
    StudentSettingsUI* panel = OpenOnAccount();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Tap(panel, kSwitch));
    RunFrames(4);
    EXPECT_EQ(Requests(kClassLookup), 1);
    // The same pointer shows that the panel stayed open and was not replaced.
    ASSERT_EQ(Settings(), panel) << "the settings stay";
    EXPECT_FALSE(panel->AccountUI->SwitchButton->interactable());
    EXPECT_FALSE(panel->AccountUI->LogoutButton->interactable());
    EXPECT_TRUE(IsOpen(UILayoutConstants::StudentAccountMainUIName));
    EXPECT_EQ(std::ranges::count(bus().OpenedNames(), UILayoutConstants::StudentSeatSelectName), 0);
}

// Leaving ends the child session and hands over to the opening page, which answers by showing its
// role buttons again.
TEST_F(ClassroomSettings, LeavingTheClassReturnsToTheRoleChoiceOfTheOpeningPage) {
    // Opened first and left open, because it is this page that has to react when the child leaves.
    ClassExtent::openUI(nullptr, UILayoutConstants::StartPanelPath, UILayoutConstants::StartPanelName);
    RunFrames(1);
    auto* opening = Find<StartPanelUI>(UILayoutConstants::StartPanelName);
    ASSERT_NE(opening, nullptr);
    RequestUtil::Instance().SetDataOk(RequestUtil::KOpsConfigurationOk, true);
    OpenHome();
    StudentSettingsUI* panel = OpenOnAccount();
    ASSERT_NE(panel, nullptr);
    // The student button is hidden at this point, so finding it active at the end shows that
    // leaving brought it back.
    EXPECT_FALSE(opening->StudentLoginBtn->node()->activeSelf());
    // Only the PostLoginOver sent by leaving is to be counted.
    bus().events.clear();

    ASSERT_TRUE(Tap(panel, kLeave));
    RunFrames(3);
    EXPECT_EQ(Settings(), nullptr);
    EXPECT_FALSE(IsOpen(UILayoutConstants::StudentAccountMainUIName));
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none);
    EXPECT_FALSE(UserMgr::Instance().IsStudentExist());
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 1);
    EXPECT_EQ(LocalDataMgr::Instance().GetClassCode(), "K7Q2M9") << "the class code is offered again";
    EXPECT_TRUE(opening->StudentLoginBtn->node()->activeSelf());
    EXPECT_TRUE(opening->ParentLoginBtn->node()->activeSelf());
}

}  // namespace
