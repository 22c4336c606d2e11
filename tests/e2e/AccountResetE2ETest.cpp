/*
 * Drives the forgotten-password and delete-account flows through the real pages and checks the
 * results on a local server. Taps and typed text reach nodes found by path under an open panel,
 * and the app answers them while the helpers run frames, so each action is followed by frames or a
 * wait. The reset reads its code back from a test route of the server instead of a mailbox.
 * Log-ins sent straight to the server then show which password it accepts. Both tests end by
 * searching the app's log for what was typed as a password.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "DevServerProcess.h"
#include "accounts/delete/DeleteOverUI.h"
#include "accounts/delete/DeleteUI.h"
#include "accounts/reset/ResetPassEmailUI.h"
#include "accounts/reset/SetpasswordNewUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTest.h"
#include "support/AppSceneApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Must be an account the server already holds with the password read1234, since the first test
// expects that password to stop working after the reset.
constexpr const char* kEmail = "parent@example.com";

// A parent resets a forgotten password and deletes an account on the local server, by taps.
class AccountResetE2E : public AppSceneApp {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        Point();
    }
    // Runs before the fixture's members are destroyed, so the app shuts down while the server is
    // still there.
    void TearDown() override { Shutdown(); }
    void Point() { rt().mutableSettings().Set("url_host", server.Url("")); }

    static LoginAccountLogic& login() { return *LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>(); }
    // Null means that no such panel is open. The tests use this both ways, to wait for a page to
    // appear and to see that it has closed.
    template <class T>
    static T* Panel(std::string_view name) {
        return ClassExtent::getPanel<T>(nullptr, name);
    }
    // A timeout ends only this helper, not the test that called it. The failure is recorded with
    // the app's log, and the caller goes on to its next statement.
    void RunUntil(const std::function<bool()>& done) { ASSERT_TRUE(RunFramesUntil(done)) << log.All(); }
    void Tap(const UIBase* panel, const std::string& path) {
        ASSERT_NE(panel, nullptr) << path;
        // The path is relative to the panel's own node, so the same button name on another open
        // page is not hit.
        const Node* target = panel->node()->Find(path);
        ASSERT_TRUE(target && ui::Tap(*target)) << path;
        // One frame lets the tap take effect before the next step looks at the page.
        RunFrames(1);
    }
    void Type(const UIBase* panel, const std::string& path, const std::string& text) {
        ASSERT_NE(panel, nullptr) << path;
        // The tap focuses the field as a finger would. The old content is then cleared without a
        // change event, so listeners hear of the new text alone.
        Tap(panel, path);
        auto* field = panel->node()->Find(path)->GetComponent<InputField>();
        field->SetTextWithoutNotify("");
        field->InsertText(text);
        field->DeactivateInputField();
        RunFrames(1);
    }
    // The code the server "sent": what the parent reads in the message.
    std::string LastCode(const std::string& identify) {
        auto op = rt().Service<HttpClient>().Send(HttpRequest::Get(server.Url("/test/last-code?identify=" + identify)));
        RunFramesUntil([&] { return op->isDone(); });
        // With exceptions off, a body that isn't JSON parses to a discarded value. That is not an
        // object, so the result is an empty string, which ResetByEmail takes as no code yet.
        const auto reply = nlohmann::json::parse(op->text(), nullptr, false);
        return reply.is_object() && reply["data"].is_object() ? reply["data"].value("code", "") : "";
    }
    // A log-in's answer code, asked the way the log-in page asks.
    int LoginCode(const std::string& path, const std::string& body) {
        // -1 means no answer yet. An answer without a code also leaves -1, so the wait below then
        // runs into its timeout instead of returning a made-up result.
        int code = -1;
        const auto answered = [&code](const std::string& text) {
            const auto reply = nlohmann::json::parse(text, nullptr, false);
            code = reply.is_object() ? reply.value("code", -1) : -1;
        };
        NetWorkMgr::Instance().SendDataByPost(body, path, answered, "", "").Forget();
        RunUntil([&] { return code != -1; });
        return code;
    }
    // From the e-mail code page to the new password's answer.
    void ResetByEmail(const std::function<std::string(const std::string&)>& typedCode, const std::string& password) {
        // Forgot password on the log-in page while its e-mail form shows.
        ClassExtent::openUI(this, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName);
        RunFrames(2);
        const UIBase* loginPage = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::LoginAccountNewName);
        Tap(loginPage, "Dialog/InputBg/Tabs/EmailBtn");
        Tap(loginPage, "Dialog/ForgetBtn");
        RunFrames(2);
        auto* page = Panel<ResetPassEmailUI>(UILayoutConstants::ResetPasswordEmailUiName);
        Type(page, "Dialog/EmailInput", kEmail);
        Tap(page, "Dialog/SendBtn");
        // Sending the mail is asynchronous. Each check is a request of its own that runs frames
        // until it is answered, and typing starts once the server has a code for the address.
        RunUntil([&] { return !LastCode(kEmail).empty(); });
        // The caller decides what is typed: it gets the real code and may return it or a different
        // one.
        Type(page, "Dialog/CodeInput", typedCode(LastCode(kEmail)));
        Tap(page, "Dialog/NextBtn");
        RunUntil([&] { return Panel<SetpasswordNewUI>(UILayoutConstants::SetPasswordNewUIName) != nullptr; });
        auto* newPassword = Panel<SetpasswordNewUI>(UILayoutConstants::SetPasswordNewUIName);
        Type(newPassword, "Dialog/PassInput", password);
        // Returns right after the tap without waiting for the answer, because success and refusal
        // show differently and the caller knows which to expect.
        Tap(newPassword, "Dialog/DoneBtn");
    }

    devserver::DevServerProcess server;
};

TEST_F(AccountResetE2E, AParentResetsAForgottenPasswordByEmailAndLogsInWithTheNewOne) {
    const std::string emailLogin = "/api/pb/login/user/login/email";
    const auto body = [](const std::string& password) {
        return nlohmann::json{{"identify", kEmail}, {"password", password}}.dump();
    };
    // A wrong code is refused only when the new password is sent.
    std::string sentCode;
    // Makes sure that the typed code is wrong: a sent 482913 is answered with 000000, and a sent
    // 000000 with 111111.
    ResetByEmail([&](const std::string& code) {
        sentCode = code;
        return code == "000000" ? "111111" : "000000";
    }, "fresh5678");
    RunUntil([&] { return log.Contains("password reset: no success answer"); });
    EXPECT_NE(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::CommonToastUIByKeyName), nullptr)
        << "RESET_PWD_FAIL shows";
    ASSERT_NE(Panel<SetpasswordNewUI>(UILayoutConstants::SetPasswordNewUIName), nullptr) << "the page stays";
    // A refused reset leaves its page open. Both pages are closed here so that the second
    // ResetByEmail starts from a fresh log-in page.
    Panel<SetpasswordNewUI>(UILayoutConstants::SetPasswordNewUIName)->CloseUIDestroy();
    ClassExtent::closeUI(this, UILayoutConstants::LoginAccountNewName, false);
    RunFrames(2);
    // 10003 is also what the old password gets after the real reset below, so here it shows that
    // the refused attempt did not set the new one.
    EXPECT_EQ(LoginCode(emailLogin, body("fresh5678")), 10003);

    std::string rightCode;
    // The assignment is also the return value, so the real code is kept for the log check and
    // typed unchanged.
    ResetByEmail([&](const std::string& code) { return rightCode = code; }, "fresh5678");
    RunUntil([] { return Panel<SetpasswordNewUI>(UILayoutConstants::SetPasswordNewUIName) == nullptr; });
    // Toasts aside (the code's "sent" may still show), the log-in page is on top again.
    std::string top;
    for (const auto& panel : UIManager::Instance()->uiStack)
        if (panel && panel->uiName != UILayoutConstants::CommonToastUIByKeyName) top = panel->uiName;
    EXPECT_EQ(top, UILayoutConstants::LoginAccountNewName);
    EXPECT_EQ(LoginCode(emailLogin, body("read1234")), 10003) << "the old password is gone";
    EXPECT_EQ(LoginCode(emailLogin, body("fresh5678")), 200);

    const std::string all = log.All();
    for (const std::string& secret : {std::string("fresh5678"), sentCode, rightCode})
        EXPECT_EQ(all.find(secret), std::string::npos) << "the log holds a secret";
}

TEST_F(AccountResetE2E, ADeletedPhoneAccountIsGoneFromTheServerAndTheDevice) {
    login().LoginPhone("2025550123", "pass1234", "+1");
    // Waits for the stored key as well as the log-in. Otherwise the last check for a missing key
    // could pass because it had never been written.
    RunUntil([] { return UserMgr::Instance().UserLoginType == LoginType::parent && PlayerPrefs::HasKey("historyUserInfo"); });

    ClassExtent::openUI(this, UILayoutConstants::DeletePath, UILayoutConstants::DeletePathName);
    RunFrames(2);
    Type(Panel<DeleteUI>(UILayoutConstants::DeletePathName), "Dialog/deleteInput", "DELETE");
    Tap(Panel<DeleteUI>(UILayoutConstants::DeletePathName), "Dialog/DelBtn");
    RunUntil([] { return Panel<DeleteOverUI>(UILayoutConstants::DeleteOverUIPathName) != nullptr; });
    EXPECT_EQ(Panel<DeleteUI>(UILayoutConstants::DeletePathName), nullptr);

    const std::string phoneLogin =
        nlohmann::json{{"identify", "2025550123"}, {"password", "pass1234"}, {"countryCode", "+1"}}.dump();
    EXPECT_EQ(LoginCode("/api/pb/login/user/login/phone", phoneLogin), 10014);
    // The app is restarted before the stored key is looked up, so the check covers what the next
    // start would find.
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("historyUserInfo"));
    EXPECT_EQ(log.All().find("pass1234"), std::string::npos);
}

}  // namespace
