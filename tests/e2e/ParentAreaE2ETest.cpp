/*
 * Plays a parent's visit to the account tab against a local server: log-in, the gate, choosing a
 * child, linking a class, withdrawing, approval and log-out. The helpers find panels by name on
 * the UI stack and tap controls by their path, so a control that is covered or missing fails the
 * test. Answers arrive over many frames, so nearly every tap is followed by a RunUntil on what the
 * screen should show next. The state lives in the server and the single test builds on it from
 * step to step, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DevServerProcess.h"
#include "accounts/account/AccountUI.h"
#include "accounts/account/ConnectClass.h"
#include "accounts/account/ConnectClassUI2.h"
#include "accounts/lock/LockPanel.h"
#include "accounts/profile/StudentLogic.h"
#include "accounts/profile/ui/SelStudentUI.h"
#include "accounts/profile/ui/StudentBtnItem.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "platform/http/HttpClient.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A parent goes through the gate into the account tab on the local server, links a child to
// a class and logs out, all by taps.
class ParentAreaE2E : public AppSceneApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    }

    // The default argument is evaluated where the call stands, so the message names the waiting
    // line in the test and not this one.
    void RunUntil(const std::function<bool()>& done, int line = __builtin_LINE()) {
        ASSERT_TRUE(RunFramesUntil(done)) << "waiting at line " << line << "\n" << log.All();
    }
    template <class T>
    static T* Panel(std::string_view name) {
        // Null both when no such panel is open and when it is of another type, so one check covers
        // both.
        return dynamic_cast<T*>(UIManager::Instance()->FindUIByUiStack(name));
    }
    // Found anew on each call, because the settings panel is closed and reopened during the test.
    // A tab that exists but is hidden counts as absent.
    static AccountUI* Tab() {
        auto* panel = Panel<UIBase>(UILayoutConstants::SettingsPanelUIName);
        auto* tab = panel ? panel->node()->GetComponentInChildren<AccountUI>() : nullptr;
        return tab && tab->node()->activeInHierarchy() ? tab : nullptr;
    }
    // Demands that the text is visible as well as equal, since a hidden label may still hold an
    // old value.
    static bool Shows(const Ref<Text>& text, const std::string& value) {
        return text && text->node()->activeInHierarchy() && text->text() == value;
    }
    void Tap(const UIBase& panel, const std::string& path) {
        const Node* target = panel.node()->Find(path);
        // Gathered before the tap, so that a failure can name the open panels.
        std::string open;  // what may lie over the control
        for (const auto& shown : UIManager::Instance()->uiStack)
            if (shown) open += shown->uiName + " ";
        ASSERT_TRUE(target && ui::Tap(*target)) << path << "; open panels: " << open;
        // One frame lets the tap take effect before the caller looks at the screen.
        RunFrames(1);
    }
    // The tap puts the field into use as a user would; DeactivateInputField then ends the editing,
    // so the next tap meets a finished entry.
    void Type(InputField& field, const std::string& text) {
        ASSERT_TRUE(ui::Tap(*field.node()));
        field.InsertText(text);
        field.DeactivateInputField();
        RunFrames(1);
    }
    // The home screen's account button, once the log-in's loading screen has given way to the
    // home screen (which closes the opening page); the gate is asked only until it was passed
    // once. The button's tap comes with the home buttons' own feature: its target is asked here.
    void OpenAccountTab() {
        // Ready alone isn't enough: the loading panel and a toast could still lie over the home
        // screen, so both must be gone.
        RunUntil([] {
            return MainUI::Instance() && MainUI::Instance()->MainuiIsReady && !Panel<UIBase>(UILayoutConstants::WaitLoadPanelUIName) &&
                   !Panel<UIBase>(UILayoutConstants::CommonToastUIName);
        });
        Advance(0.5);
        MainUI::Instance()->OpenAccount();
        RunFrames(2);
        // The gate is optional here, as it doesn't come back once passed. Its own answer is read
        // and tapped digit by digit: 42 would tap Num4 and then Num2.
        if (auto* gate = Panel<LockPanel>(UILayoutConstants::LockUIName))
            for (const char digit : std::to_string(gate->answer)) Tap(*gate, std::string("Dialog/NumBtnPar/Num") + digit);
        RunUntil([] { return Tab() != nullptr; });
        Advance(0.5);
    }
    // Plays the teacher's part through a test address of the server. The request uses the app's
    // own HTTP client, so frames must run until it is done.
    void ApproveSeat(std::int64_t studentId) {
        auto op = rt().Service<HttpClient>().Send(
            HttpRequest::Post(server.Url("/test/approve-seat"), R"({"studentId":)" + std::to_string(studentId) + "}"));
        RunUntil([&] { return op->isDone(); });
        ASSERT_EQ(op->responseCode(), 200);
    }
    // Needs the account tab open with its connect button in reach. It goes through two panels, the
    // class code and then the confirmation with the parent's name, and returns once the second has
    // closed; the new state of the tab is left to the caller to wait for.
    void LinkClass(const std::string& code, const std::string& parent) {
        Tap(*Tab(), "profile/ClassCard/connectBtn");
        RunUntil([] { return Panel<ConnectClass>(UILayoutConstants::ConnectClassUIName) != nullptr; });
        auto* codePanel = Panel<ConnectClass>(UILayoutConstants::ConnectClassUIName);
        Type(*codePanel->InputText.get(), code);
        Tap(*codePanel, "Dialog/yesBtn");
        RunUntil([] { return Panel<ConnectClassUI2>(UILayoutConstants::ConnectClassUI2Name) != nullptr; });
        auto* confirm = Panel<ConnectClassUI2>(UILayoutConstants::ConnectClassUI2Name);
        // The curly apostrophe is part of the expected text here, while the texts in the account
        // tab use a straight one.
        EXPECT_EQ(confirm->en_text->text(), "Lin Wei\u2019s class");
        Type(*confirm->input.get(), parent);
        Tap(*confirm, "Dialog/SendBtn");
        RunUntil([] { return Panel<ConnectClassUI2>(UILayoutConstants::ConnectClassUI2Name) == nullptr; });
    }

    devserver::DevServerProcess server;
};

TEST_F(ParentAreaE2E, AParentSwitchesChildLinksAClassAndLogsOut) {
    static const std::string kPending = "Pending approval to connect to\r\n Lin Wei's class";
    int loginsOver = 0;
    // Registered before the log-in, so the first PostLoginOver is counted too.
    BrenvikEventManager::Instance().RegisterEventMessage(
        BrenvikEventName::PostLoginOver,
        BrenvikEventHandle::Anonymous([&loginsOver](const EventParamsPtr&) { ++loginsOver; }));
    // The parent logs in from the opening page, which then loads the app behind its loading screen.
    ClassExtent::openUI(this, UILayoutConstants::StartPanelPath, UILayoutConstants::StartPanelName);
    auto& login = *LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>();
    login.LoginPhone("13800000001", "abcd1234", "+86");
    // Both are needed: the event shows that a log-in ended, and the user check that it was the
    // parent's and not a guest's.
    RunUntil([&] { return loginsOver > 0 && UserMgr::Instance().IsAccountUser(); });
    OpenAccountTab();
    RunUntil([] { return Tab()->nameText->text() == "Mia"; });
    RunUntil([] { return Shows(Tab()->connectedText, "Connected to Lin Wei's class\r\nClass code: K7Q2M9"); });

    // The other child, from the chooser.
    Tap(*Tab(), "CreatBtn");
    // Waits for both children to be listed, because the second one is taken by index below.
    RunUntil([] {
        auto* chooser = Panel<SelStudentUI>(UILayoutConstants::StudentSelUIName);
        return chooser && chooser->creatStus.size() == 2;
    });
    auto* chooser = Panel<SelStudentUI>(UILayoutConstants::StudentSelUIName);
    ASSERT_TRUE(ui::Tap(*chooser->creatStus[1]->node()));
    // Tab() is checked again, as the tab may be hidden while the chooser is up.
    RunUntil([] { return Tab() && Tab()->nameText->text() == "小宝"; });
    // The chooser may have closed by itself after the choice; it is closed here only if it is
    // still on the stack.
    if (auto* open = Panel<SelStudentUI>(UILayoutConstants::StudentSelUIName)) open->CloseDestroy();
    // The newly chosen child has no class yet, so the connect button must be shown and usable
    // before LinkClass taps it.
    RunUntil([] { return Tab()->connectBtn->node()->activeInHierarchy() && Tab()->connectBtn->interactable(); });

    // Linked, withdrawn, linked again: each state from the server's list.
    LinkClass("K7Q2M9", "Lin's dad");
    RunUntil([] { return Shows(Tab()->classExplain, kPending); });
    Advance(2.1);
    Tap(*Tab(), "profile/ClassCard/cancelBtn");
    // A withdrawn request brings back the connect button and hides the pending text; either alone
    // could be a half-updated card.
    RunUntil([] { return Tab()->connectBtn->node()->activeInHierarchy() && !Tab()->classExplain->node()->activeSelf(); });
    Advance(2.1);
    LinkClass("K7Q2M9", "Lin's dad");
    RunUntil([] { return Shows(Tab()->classExplain, kPending); });

    // The teacher approves; the parent comes back to the tab.
    ApproveSeat(8);
    // The tab is left and opened again, so the approved state is seen on a newly opened tab, as a
    // returning parent would see it.
    Tap(*Panel<UIBase>(UILayoutConstants::SettingsPanelUIName), "Panel/BackBtn");
    RunUntil([] { return Panel<UIBase>(UILayoutConstants::SettingsPanelUIName) == nullptr; });
    OpenAccountTab();
    // OpenAccountTab would have answered a gate without a word, so its absence is checked here.
    EXPECT_EQ(Panel<LockPanel>(UILayoutConstants::LockUIName), nullptr) << "passed once this run";
    RunUntil([] { return Shows(Tab()->connectedText, "Connected to Lin Wei's class\r\nClass code: K7Q2M9"); });
    EXPECT_EQ(Tab()->nameText->text(), "小宝");

    // Remembered because the counter already stands above zero from the log-in; only a rise past
    // this value belongs to the log-out.
    const int loginsBefore = loginsOver;
    Tap(*Tab(), "UserInfo_/LogoutBtn");
    // Logging out takes two taps: the button and then the confirmation box.
    Tap(*Tab(), "confirmQuit/Box/YesBtn");
    RunUntil([] { return Panel<UIBase>(UILayoutConstants::SettingsPanelUIName) == nullptr; });
    EXPECT_NE(Panel<UIBase>(UILayoutConstants::StartPanelName), nullptr);
    EXPECT_FALSE(UserMgr::Instance().IsAccountUser());
    EXPECT_GT(loginsOver, loginsBefore);
    // The guest session the log-out asked for.
    RunUntil([] { return UserMgr::Instance().UserEntity.UserID != "4294967301"; });
}

}  // namespace
