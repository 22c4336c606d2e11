/*
 * The shared fixture for account page tests: it starts the app scene in English, opens the pages
 * and offers short ways to fill, tap and read them. Openers run a frame before they look the page
 * up, so a test gets a page that is ready or null. Tests script an answer, act on the page, then
 * read the outcome from the recorded bus, the analytics or the HTTP requests. The state of one
 * test ends with its fixture, through Shutdown in the destructor.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/login/CreatAccountLogic.h"
#include "accounts/login/CreatLoginAccountPhoneUI.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "net/LoginTestApp.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTest.h"
#include "support/HomeStandInAssets.h"
#include "support/RecordedAnalytics.h"

namespace folimo::test {

// The sign-up and log-in pages in the app scene, with scripted answers and a recorded bus.
class AccountPagesApp : public StandInAssets, public LoginApp {
protected:
    // Opened under the names of panels that ship with other features (the home screen, ...).
    static constexpr std::string_view kStandInPath = "prefabs/UI/Test/AccountStandIn";

    // Paths without host or query, the form Requests compares with; LastBody puts the host in
    // front.
    static constexpr const char* kCheckPhone = "/api/pb/login/user/checkUser/phone";
    static constexpr const char* kCheckEmail = "/api/pb/login/user/checkUser/email";
    static constexpr const char* kRegisterPhone = "/api/pb/login/user/register/phone";
    static constexpr const char* kRegisterEmail = "/api/pb/login/user/register/email";
    static constexpr const char* kLoginPhone = "/api/pb/login/user/login/phone";
    static constexpr const char* kLoginEmail = "/api/pb/login/user/login/email";

    // StandInAssets is the first base and so is built before root() is evaluated for LoginApp.
    AccountPagesApp() : StandInAssets({"Test/AccountStandIn.json"}), LoginApp(root()) {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        // Adds these names to the events being followed; tests that compare event lists depend on
        // them.
        for (std::string_view name :
             {BrenvikEventName::CreatAccountFailed, BrenvikEventName::OpenGuid, BrenvikEventName::CloseSignOrCreate})
            Watch(name);
    }
    ~AccountPagesApp() override { Shutdown(); }

    static CreatAccountLogic& signUp() { return *LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>(); }
    static CreatLoginAccountPhoneUI* Page(std::string_view name) {
        return dynamic_cast<CreatLoginAccountPhoneUI*>(UIManager::Instance()->FindUIByUiStack(name));
    }
    static CreatLoginAccountPhoneUI* SignUpPage() { return Page(UILayoutConstants::CreatAccountNewName); }
    static CreatLoginAccountPhoneUI* LogInPage() { return Page(UILayoutConstants::LoginAccountNewName); }
    CreatLoginAccountPhoneUI* OpenSignUp(ObjectPtr data = nullptr) {
        ClassExtent::openUI(nullptr, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName, data);
        RunFrames(1);
        return SignUpPage();
    }
    CreatLoginAccountPhoneUI* OpenLogIn(ObjectPtr data = nullptr) {
        ClassExtent::openUI(nullptr, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName, data);
        RunFrames(1);
        return LogInPage();
    }
    // Lets a test put a plain panel under the name of a screen it does not need for real.
    void OpenStandIn(std::string_view name) {
        ClassExtent::openUI(nullptr, kStandInPath, name);
        RunFrames(1);
    }
    static bool IsOpen(std::string_view name) { return UIManager::Instance()->CheckOpen(name); }

    // Taps a control of the page as a finger would.
    bool TapOn(CreatLoginAccountPhoneUI* page, std::string_view path) {
        // One frame before the lookup lets earlier changes settle and one after lets the tap take
        // effect, so each call moves time on by two frames. A null page or an unknown path gives
        // false.
        RunFrames(1);
        const Node* target = page ? page->node()->Find(path) : nullptr;
        const bool tapped = target && ui::Tap(*target);
        RunFrames(1);
        return tapped;
    }
    // Sets the whole text at once on any input type that has SetText, without focusing the field.
    template <class Input>
    static void Fill(const Ref<Input>& input, const std::string& text) {
        input->SetText(text);
    }
    // Fills the phone form of the page.
    static void FillPhone(CreatLoginAccountPhoneUI* page, const std::string& phone, const std::string& pass) {
        Fill(page->InputFieldPhone, phone);
        Fill(page->InputFieldPhonePass, pass);
    }
    // Writes to the fields without changing the tab, so a test taps the email tab itself before it
    // submits.
    static void FillEmail(CreatLoginAccountPhoneUI* page, const std::string& email, const std::string& pass) {
        Fill(page->InputFieldEmail, email);
        Fill(page->InputFieldEmailPass, pass);
    }
    // Calls the page's handler directly, which spares tests about other things a tap on the tick.
    static void Agree(CreatLoginAccountPhoneUI* page, bool on) { page->ToggleClickAgree(on); }

    // Analytics events of the accounts flows, each as its name and its properties.
    static std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> out;
        // The two events of the app's own start are left out, so lists hold what the flow sent, in
        // the form: Click Agree {"Source":"Create account"}.
        for (const auto& e : RecordedAnalytics().events)
            if (e.name != "session_start" && e.name != "App Open") out.push_back(e.name + " " + json::DumpCompact(e.properties));
        return out;
    }
    std::vector<std::string> KeyToasts() const {
        // The cast is there because bus() is reached through a non-const object; the toasts are
        // only read.
        return const_cast<AccountPagesApp*>(this)->bus().Toasts(UILayoutConstants::CommonToastUIByKeyName);
    }
    int Requests(std::string_view path) const {
        int n = 0;
        // The query is cut off first, so kCheckPhone also counts
        // "/api/pb/login/user/checkUser/phone?identify=123". A path without "?" is compared whole.
        for (const auto& p : Paths())
            if (p.substr(0, p.find('?')) == path) ++n;
        return n;
    }
    json::Json LastBody(std::string_view path) const {
        // Searches from the newest request back. The address has to match in full, so one sent
        // with a query is not found, and no match gives a null JSON value.
        for (auto it = http->requests().rbegin(); it != http->requests().rend(); ++it)
            if (it->url == kHost + std::string(path)) return json::Json::parse(it->body);
        return nullptr;
    }
};

}  // namespace folimo::test
