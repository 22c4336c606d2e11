/*
 * Tests the account tab of the settings panel from the outside: a session and a student list are
 * set up, the tab is opened, its controls are tapped by node path, and visible areas, texts,
 * opened pages, requests and analytics are compared. What the tab shows depends on the session
 * kind and on the selected child, so that state is put in place before the tab opens. A sign-in
 * outlasts the panel, which is why the case tables put guests first and why a test that needs a
 * guest again resets the user. Closing the panel between cases makes the next one start from a
 * newly opened tab.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountTabTestApp.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/storage/LocalDataMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Runtime.h"
#include "platform/screen/ScreenOrientation.h"
#include "platform/securestore/SecureStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kGuestLogin = "/api/pb/login/user/info/start/app";
constexpr const char* kVerify = "/api/pb/sys/phone/verify";

class AccountTab : public AccountTabApp {
protected:
    // Runs a frame after the close so that the old panel is gone before a test changes the session
    // and opens the tab again.
    void ClosePanel() {
        ClassExtent::closeUI(nullptr, UILayoutConstants::SettingsPanelUIName, false);
        RunFrames(1);
    }
    // Goes over the event manager and not to the tab directly, so the code arrives only where
    // something listens. The test of the hidden tab depends on that.
    void SendDialCode(const std::string& dialCode) {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::SetCodeText,
                                                         std::make_shared<CommonStringDataEventParams>(dialCode));
    }
    bool Opened(std::string_view name) const {
        const auto names = const_cast<AccountTab*>(this)->bus().OpenedNames();
        return std::ranges::find(names, name) != names.end();
    }
};

// Guests and parents see opposite areas: tourist and Information for the one, profile, CreatBtn
// and UserInfo_ for the other. Among parents the kind of account picks the phone row or the e-mail
// row, never both.
TEST_F(AccountTab, TheTabShowsTheAreasOfItsSessionKind) {
    struct Case {
        const char* name;
        bool registered;
        bool phoneAccount;
    };
    const Case cases[] = {{"guest", false, false}, {"phone parent", true, true}, {"e-mail parent", true, false}};
    Students(OneStudent());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing in the loop signs out again, so the guest case has to stay first in the table.
        if (c.registered) SignInParent(c.phoneAccount);
        AccountUI* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->uiName, UILayoutConstants::SettingsPanelUIName);
        EXPECT_EQ(Shown(tab->tourist), !c.registered);
        EXPECT_EQ(Shown(tab->Information), !c.registered);
        EXPECT_EQ(Shown(tab->profile), c.registered);
        EXPECT_EQ(Shown(tab->CreatBtn), c.registered);
        EXPECT_EQ(Shown(tab->UserInfo_), c.registered);
        EXPECT_FALSE(Shown(tab->integral)) << "the points tip starts hidden";
        if (c.registered) {
            EXPECT_EQ(tab->pointNum->text(), "12");
            EXPECT_EQ(Shown(tab->phone), c.phoneAccount);
            EXPECT_EQ(Shown(tab->email), !c.phoneAccount);
            if (c.phoneAccount)
                EXPECT_EQ(tab->phoneText->text(), "+86 13800000001");
            else
                EXPECT_EQ(tab->emailText->text(), "parent@example.com");
        }
        ClosePanel();
    }
}

TEST_F(AccountTab, TheProfileCardNamesTheGenderInTheInterfaceLanguage) {
    struct Case {
        LanguageTypeVorn language;
        int gender;
        const char* shown;
    };
    // 1 reads as boy and 2 as girl. Values outside these, here 7 and -1, must fall back to the
    // neutral text of the language and not leave the card empty.
    const Case cases[] = {{LanguageTypeVorn::English, 1, "boy"},
                          {LanguageTypeVorn::English, 7, "not set"},
                          {LanguageTypeVorn::ChineseSimplified, 2, "女孩"},
                          {LanguageTypeVorn::ChineseSimplified, -1, "保密"}};
    SignInParent(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gender);
        LocaliZationMgr::SetLanguage(c.language);
        LoadStudents(OneStudent(1, c.gender));
        AccountUI* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->nameText->text(), "Mia");
        EXPECT_EQ(tab->gendText->text(), c.shown);
        // Compares with the string the selected profile gives, so this checks that the card shows
        // it and not how an age is worked out.
        EXPECT_EQ(tab->ageText->text(), profiles().GetSelStudent()->GetAgeString());
        EXPECT_NE(tab->headPic->sprite(), nullptr);
        ClosePanel();
    }
}

TEST_F(AccountTab, TheProfileButtonAddsWithOneProfileAndSwitchesWithTwo) {
    SignInParent(false);
    const std::pair<std::string, const char*> cases[] = {{OneStudent(), "ADD_PROFILE"}, {TwoStudents(), "SWITCH_PROFILE"}};
    for (const auto& [list, key] : cases) {
        SCOPED_TRACE(key);
        LoadStudents(list);
        AccountUI* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        // The key is compared and not the text, which keeps the check independent of the language.
        // One profile gives ADD_PROFILE, two give SWITCH_PROFILE.
        EXPECT_EQ(tab->creatText->KeyString, key);
        ClosePanel();
    }
}

TEST_F(AccountTab, AnotherSelectedChildRefreshesTheCardAndTheClassCard) {
    SignInParent(true);
    LoadStudents(TwoStudents());
    AccountUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    // The answer for the next list request is replaced while the tab is already open. It now
    // selects child 8, with a pending class request.
    Students(R"([{"id":7,"name":"Mia","selected":false,"applyStatus":1},)"
             R"({"id":8,"name":"小宝","gender":1,"selected":true,"applyStatus":3,"teacherName":"Lin Wei"}])");
    // Only the id is filled in. The name, gender and class state checked below can therefore not
    // come from this object and have to come from the new list.
    StudentInfo baby;
    baby.id = 8;
    profiles().ChangeStudent(baby);
    RunFrames(3);
    EXPECT_EQ(tab->nameText->text(), "小宝");
    EXPECT_EQ(tab->gendText->text(), "boy");
    // The new child's applyStatus is 3, the state in which the card shows its pending text.
    EXPECT_TRUE(Shown(tab->classExplain)) << "the class card follows the new child";
}

// The state number decides the whole card. 0 and 1 offer the link button, 2 shows the teacher and
// the class code, and 3 shows the pending text with the withdraw button.
TEST_F(AccountTab, TheClassCardShowsTheLinkStateOfTheSelectedChild) {
    struct Case {
        int applyStatus;
        LanguageTypeVorn language;
        bool link, withdraw;
        const char* pending;   // null: hidden
        const char* approved;  // null: hidden
    };
    const Case cases[] = {
        {1, LanguageTypeVorn::English, true, false, nullptr, nullptr},
        {0, LanguageTypeVorn::English, true, false, nullptr, nullptr},
        {2, LanguageTypeVorn::English, false, false, nullptr, "Connected to Lin Wei's class\r\nClass code: K7Q2M9"},
        {3, LanguageTypeVorn::English, false, true, "Pending approval to connect to\r\n Lin Wei's class", nullptr},
        {2, LanguageTypeVorn::ChineseSimplified, false, false, nullptr, "已关联到 Lin Wei 的班级\r\n班级码: K7Q2M9"},
        {3, LanguageTypeVorn::ChineseSimplified, false, true, "等待关联到\r\n Lin Wei 的班级", nullptr},
    };
    SignInParent(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.applyStatus);
        LocaliZationMgr::SetLanguage(c.language);
        // The list is set anew for each case and the tab is opened after it, because the card is
        // expected to take its state from the list when it opens.
        Students(OneStudent(c.applyStatus, 2, "Lin Wei", "K7Q2M9"));
        AccountUI* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(Shown(tab->connectBtn), c.link);
        EXPECT_EQ(Shown(tab->cancelBtn), c.withdraw);
        EXPECT_EQ(Shown(tab->classExplain), c.pending != nullptr);
        EXPECT_EQ(Shown(tab->connectedText), c.approved != nullptr);
        // The text is compared only where the case expects one; a null case has been settled by
        // the visibility check above.
        if (c.pending) EXPECT_EQ(tab->classExplain->text(), c.pending);
        if (c.approved) EXPECT_EQ(tab->connectedText->text(), c.approved);
        // Both buttons have to start enabled, including the one that is hidden in this state,
        // because the two are disabled and enabled together.
        EXPECT_TRUE(tab->connectBtn->interactable() && tab->cancelBtn->interactable());
        ClosePanel();
    }
}

TEST_F(AccountTab, LinkAndWithdrawHoldBothClassButtonsForTwoSeconds) {
    struct Case {
        int applyStatus;
        const char* button;
        const char* opens;  // the panel the tap opens, or null
    };
    // The state has to match the button: at 1 the card shows connectBtn and at 3 cancelBtn, and
    // the other one would be hidden from the tap.
    const Case cases[] = {{1, "profile/ClassCard/connectBtn", UILayoutConstants::ConnectClassUIName.data()},
                          {3, "profile/ClassCard/cancelBtn", nullptr}};
    SignInParent(true);
    // A refused withdrawal changes nothing and says nothing.
    http->Replace(HttpMethod::Post, std::string(kHost) + kCancelClass, Code(500, "busy"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Students(OneStudent(c.applyStatus, 2, "Lin Wei", "K7Q2M9"));
        AccountUI* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        bus().opened.clear();
        ASSERT_TRUE(TapTab(c.button));
        if (c.opens) EXPECT_TRUE(IsOpen(c.opens));
        // A tap on either button disables both, so a link and a withdrawal cannot be sent one
        // after the other within the hold.
        EXPECT_FALSE(tab->connectBtn->interactable());
        EXPECT_FALSE(tab->cancelBtn->interactable());
        // The two steps lie on both sides of the limit: after 1.9 seconds the buttons are still
        // held, and after 2.1 they are free again.
        Advance(1.9);
        EXPECT_FALSE(tab->connectBtn->interactable()) << "still held";
        Advance(0.2);
        EXPECT_TRUE(tab->connectBtn->interactable() && tab->cancelBtn->interactable());
        EXPECT_TRUE(PlainToasts().empty());
        if (c.opens) ClassExtent::closeUI(nullptr, c.opens, false);
        ClosePanel();
    }
    // Counted over both cases. The link tap opens its page and sends no withdrawal, so the single
    // request belongs to the second case, and the refusal did not lead to another try.
    EXPECT_EQ(Requests(kCancelClass), 1);
}

TEST_F(AccountTab, TheTabsEntriesOpenTheirPages) {
    struct Case {
        const char* name;
        bool registered;
        const char* control;
        std::string_view opens;
        bool closesTab;
    };
    // The two sign-in entries of the guest replace the settings panel. The others leave it open,
    // among them AlreadyBtn, which without a saved record leads to the plain log-in page.
    const Case cases[] = {
        {"log in", false, "tourist/LoginBtn", UILayoutConstants::LoginAccountNewName, true},
        {"sign up", false, "tourist/CreateBtn", UILayoutConstants::CreatAccountNewName, true},
        {"no saved record", false, "tourist/AlreadyBtn", UILayoutConstants::LoginAccountNewName, false},
        {"edit", true, "profile/Card/EditBtn", UILayoutConstants::AccountDataName, false},
        {"add or switch", true, "CreatBtn", UILayoutConstants::StudentSelUIName, false},
        {"e-mail password", true, "UserInfo_/email/ChangePwdBtn", UILayoutConstants::ResetPasswordEmailUiName, false},
        {"delete", true, "UserInfo_/DeleteBtn", UILayoutConstants::DeletePathName, false},
    };
    Students(OneStudent());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An e-mail parent, because the password entry tested here sits in the e-mail row, which a
        // phone parent does not see.
        if (c.registered) SignInParent(false);
        ASSERT_NE(OpenTab(), nullptr);
        ASSERT_TRUE(TapTab(c.control));
        RunFrames(1);
        EXPECT_TRUE(IsOpen(c.opens));
        EXPECT_EQ(IsOpen(UILayoutConstants::SettingsPanelUIName), !c.closesTab);
        // The opened page is closed by its name before the panel, so that two cases with the same
        // target, such as the two that lead to the log-in page, do not vouch for each other.
        ClassExtent::closeUI(nullptr, c.opens, false);
        ClosePanel();
    }
    // With a saved account record the log-in entry offers that account again.
    const auto record = CreatUserInfoNew::ForEmail("parent@example.com");
    // The same AlreadyBtn as in the table now finds a record and has to offer that account instead
    // of an empty log-in page.
    LocalDataMgr::Instance().SaveCreatUserInfoNew(&record);
    // The loop ended with a signed-in parent, and the tourist area with AlreadyBtn is shown to
    // guests alone.
    UserMgr::Instance().ResetUserInfo();
    ASSERT_NE(OpenTab(), nullptr);
    ASSERT_TRUE(TapTab("tourist/AlreadyBtn"));
    EXPECT_TRUE(IsOpen(UILayoutConstants::LoginOrCreatNewUIName));
}

// Follows one sign-up through its gates in order: the number is checked first, then the consent,
// and only then does a request go out.
TEST_F(AccountTab, AGuestSignsUpFromTheTabOnceConsentIsGiven) {
    Students(OneStudent());
    AccountUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    // The list compared near the end is complete, so whatever was recorded while the tab opened is
    // removed first.
    RecordedAnalytics().events.clear();
    // The number is too short while the password is good enough: it is not touched again and
    // passes in the later attempt. The toast therefore concerns the number alone.
    tab->InputFieldPhone->SetText("12345");
    tab->InputFieldPhonePass->SetText("abcd1234");
    ASSERT_TRUE(TapTab("tourist/PhoneForm/CreatPhoneBtn"));
    EXPECT_EQ(KeyToasts(), std::vector<std::string>{"PHONE_WRONG"});

    SendDialCode("+44");
    EXPECT_EQ(tab->CodeText->text(), "+44");
    tab->InputFieldPhone->SetText("2025550123");
    ASSERT_TRUE(TapTab("tourist/PhoneForm/CreatPhoneBtn"));
    EXPECT_TRUE(IsOpen(UILayoutConstants::AgreementTipUIName)) << "no consent yet";
    EXPECT_EQ(Requests(kCheckPhone), 0);
    // The tab remembers which sign-up was asked for while the prompt is up. That is what lets the
    // agreement event, which carries no data, resume the right form.
    EXPECT_EQ(tab->AgreeActionCode, AccountUI::CreatPhone);
    // The number changes while the prompt is up: the sign-up takes it as it is now.
    tab->InputFieldPhone->SetText("2025550199");
    // The event is sent by hand instead of by a tap on the prompt's button. The button would also
    // close the prompt, so the test does that itself on the next line.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::AgreementBtnLoginClick);
    ClassExtent::closeUI(nullptr, UILayoutConstants::AgreementTipUIName, false);
    RunFrames(1);
    ASSERT_EQ(Requests(kCheckPhone), 1);
    // The request must carry 2025550199 and not the 2025550123 that was typed when the prompt
    // opened. The plus of +44 is escaped as %2b, since a bare plus in a query is read as a space.
    EXPECT_NE(Paths().back().find("identify=2025550199&countryCode=%2b44"), std::string::npos) << Paths().back();
    EXPECT_EQ(signUp().RegisterSource, "Account");
    // The consent line has one toggle for each language. Both are ticked together, so a change of
    // language does not ask for the consent again.
    EXPECT_TRUE(tab->AgreeToggleEN->isOn() && tab->AgreeToggleZH->isOn());
    // Back to None once the sign-up has run, so that the remembered action is not left waiting for
    // a later agreement.
    EXPECT_EQ(tab->AgreeActionCode, AccountUI::None);
    // The source is the form's own, recorded when the agreement reaches the tab. The closing of
    // the popup comes before the agreement, and the comparison keeps that order.
    const std::vector<std::string> consent = {R"(Close Privacy Policy Popup {"Source":"Create account"})",
                                              R"(Click Agree {"Source":"Create account"})"};
    EXPECT_EQ(AnalyticsEvents(), consent);

    // With consent ticked the e-mail sign-up goes at once (the phone check's answer is up on the screen).
    tab->InputFieldEmail->SetText("new@example.com");
    tab->InputFieldEmailPass->SetText("abcd1234");
    tab->BtnClickCreatEmail();
    EXPECT_EQ(Requests(kCheckEmail), 1);
}

// Each form has an eye of its own. The first tap turns the field to plain text and the second
// turns it back to a password.
TEST_F(AccountTab, ThePasswordEyesShowAndMaskTheirPasswords) {
    Students(OneStudent());
    AccountUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    for (const auto& [eye, input] : {std::pair{"tourist/PhoneForm/PassBg/passStarPhone", tab->InputFieldPhonePass.get()},
                                     {"tourist/EmailForm/PassBg/passStarEmail", tab->InputFieldEmailPass.get()}}) {
        SCOPED_TRACE(eye);
        const Node* looks = tab->node()->Find(eye);
        for (const bool shown : {true, false}) {
            ASSERT_TRUE(TapTab(eye));
            EXPECT_EQ(input->contentType, shown ? InputField::ContentType::Standard : InputField::ContentType::Password);
            // The two looks of the eye are told apart by their place: child 0 is active while the
            // password is masked and child 1 while it is shown. Reordering them in the prefab
            // would break this check.
            EXPECT_EQ(looks->Children()[0]->activeSelf(), !shown);
            EXPECT_EQ(looks->Children()[1]->activeSelf(), shown);
        }
    }
}

TEST_F(AccountTab, TheFreeClassFormChecksTheNumberAndSendsItWithItsDialCode) {
    struct Case {
        const char* name;
        bool registered;
        const char* control;  // the form's button
        const char* lead;
    };
    const Case cases[] = {{"guest", false, "Information/FreeClass/GetBtn", "Account page_visitor"},
                          {"parent", true, "profile/FreeClass/GetBtn", "Aaccount page_register"}};
    // The list is set once, and the loop goes from the guest form to the parent form, which sit in
    // different areas of the tab.
    Students(OneStudent());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.registered) SignInParent(true);
        AccountUI* tab = OpenTab();
        ASSERT_NE(tab, nullptr);
        // The two forms have separate number and code fields, so the test has to fill the one that
        // belongs to the button it taps.
        InputField* number = (c.registered ? tab->userPhoneNumber : tab->PhoneNumber).get();
        // The second case expects no verify request before its valid number, so the request the
        // first case made must not be counted.
        http->Clear();
        bus().opened.clear();
        RecordedAnalytics().events.clear();
        number->SetText("12345");
        ASSERT_TRUE(TapTab(c.control));
        EXPECT_EQ(KeyToasts(), std::vector<std::string>{"PHONE_WRONG"});
        // The short number is refused on the device, before a request is sent.
        EXPECT_EQ(Requests(kVerify), 0);

        SendDialCode("+44");
        EXPECT_EQ((c.registered ? tab->userPhoneCode : tab->phoneCode)->text(), "+44");
        number->SetText("2025550123");
        ASSERT_TRUE(TapTab(c.control));
        ASSERT_EQ(Requests(kVerify), 1);
        EXPECT_EQ(Paths().back(), std::string(kVerify) + "?identify=2025550123&countryCode=%2b44");
        // Two taps but one event: the refused number leaves no trace in the analytics, and the
        // lead text tells the guest form from the parent form.
        EXPECT_EQ(AnalyticsEvents(),
                  std::vector<std::string>{std::string(R"(Click get 1v1 live class_leads {"Source":")") + c.lead + "\"}"});
        ClosePanel();
    }
}

TEST_F(AccountTab, LoggingOutLeavesAGuestSessionOnTheOpeningPage) {
    SignInParent(false);
    // Puts an account into the store so that its removal can be seen after the log-out. Without it
    // the check for an empty entry would pass whatever the tab did.
    Runtime::Require().Service<SecureStore>().Set("account", R"({"userID":"4294967301","token":"t"})");
    Students(OneStudent());
    // The home screen has to be open beforehand, since its closing is part of what is checked
    // below.
    OpenStandIn(UILayoutConstants::MainUIName);
    AccountUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(TapTab("UserInfo_/LogoutBtn"));
    EXPECT_TRUE(Shown(tab->confirmQuit));
    // NoBtn only hides the question. The tab stays open, which the next tap on LogoutBtn relies
    // on.
    ASSERT_TRUE(TapTab("confirmQuit/Box/NoBtn"));
    EXPECT_FALSE(Shown(tab->confirmQuit)) << "no changes nothing";
    ASSERT_TRUE(TapTab("UserInfo_/LogoutBtn"));
    // From here on the requests belong to the confirmed log-out, which must ask for a guest
    // session exactly once.
    http->Clear();
    ASSERT_TRUE(TapTab("confirmQuit/Box/YesBtn"));
    RunFrames(1);
    EXPECT_FALSE(Runtime::Require().Service<SecureStore>().Get("account").has_value());
    EXPECT_FALSE(UserMgr::Instance().IsAccountUser());
    // A guest session has no login type, so this has to be cleared along with the account itself.
    EXPECT_EQ(UserMgr::Instance().UserLoginType, LoginType::none);
    EXPECT_EQ(Requests(kGuestLogin), 1);
    EXPECT_TRUE(IsOpen(UILayoutConstants::StartPanelName));
    EXPECT_FALSE(IsOpen(UILayoutConstants::MainUIName));
    EXPECT_FALSE(IsOpen(UILayoutConstants::SettingsPanelUIName));
    EXPECT_EQ(bus().Count(BrenvikEventName::PostLoginOver), 1);
}

// Differs from the log-out button in where it leaves the user. Both end in one guest login and a
// closed settings panel, but here the LogOut event goes out, the home screen stays and the opening
// page does not appear.
TEST_F(AccountTab, ADeletedAccountLogsOutAndClosesTheTab) {
    SignInParent(true);
    Students(OneStudent());
    OpenStandIn(UILayoutConstants::MainUIName);
    ASSERT_NE(OpenTab(), nullptr);
    http->Clear();
    // The event is sent without the delete page, so the test covers how the tab answers a deletion
    // and not how one is carried out.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DeleteEvent);
    RunFrames(1);
    EXPECT_FALSE(UserMgr::Instance().IsAccountUser());
    EXPECT_EQ(Requests(kGuestLogin), 1);
    EXPECT_EQ(bus().Count(BrenvikEventName::LogOut), 1);
    EXPECT_FALSE(IsOpen(UILayoutConstants::SettingsPanelUIName));
    EXPECT_TRUE(IsOpen(UILayoutConstants::MainUIName)) << "the home screen resets itself on the log-out event";
    EXPECT_FALSE(IsOpen(UILayoutConstants::StartPanelName));
}

TEST_F(AccountTab, AHiddenTabHearsNothing) {
    Students(OneStudent());
    AccountUI* tab = OpenTab();
    ASSERT_NE(tab, nullptr);
    auto* panel = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettingsPanelUIName);
    // Switching to the settings tab hides the account tab while the panel around it stays open.
    // The tab object is still there, so its text can be read below.
    panel->node()->Find("Panel/Tabs/SettingsTab")->GetComponent<Toggle>()->SetIsOn(true);
    RunFrames(1);
    SendDialCode("+44");
    EXPECT_NE(tab->CodeText->text(), "+44");
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::DeleteEvent);
    // A listening tab would log out and close the panel on this event, as the test before shows.
    // That the panel is still open means the event was not heard.
    EXPECT_TRUE(IsOpen(UILayoutConstants::SettingsPanelUIName));
}

TEST_F(AccountTab, SnapshotsOfBothSessionKindsAndTheFeedbackPageInBothLanguages) {
    const std::pair<LanguageTypeVorn, const char*> languages[] = {{LanguageTypeVorn::English, "en"},
                                                                  {LanguageTypeVorn::ChineseSimplified, "zh"}};
    for (const auto& [language, suffix] : languages) {
        // Set again for each language so that both sets of pictures are taken in the same
        // landscape size.
        Orientation::Set(ScreenOrientation::LandscapeRight);
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::SetLanguage(language);
        // The first language ends with a signed-in parent, and without this the second would draw
        // its guest picture with the parent's areas.
        UserMgr::Instance().ResetUserInfo();
        for (const bool registered : {false, true}) {
            if (registered) SignInParent(false);
            // The parent gets a child with a pending class request, so the picture includes the
            // pending text and the withdraw button. The guest gets the plain list.
            Students(registered ? OneStudent(3, 2, "Lin Wei", "K7Q2M9") : OneStudent());
            AccountUI* tab = OpenTab();
            ASSERT_NE(tab, nullptr);
            Advance(0.5);
            KeepSnapshot(DrawScreen(), std::string("account-tab-") + (registered ? "parent-" : "guest-") + suffix);
            for (auto* label : tab->node()->GetComponentsInChildren<LocalizationText>(true))
                EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
            ClosePanel();
        }
    }
    // The feedback page is the server's own and speaks one language; its opening turns the screen.
    for (const auto& [language, suffix] : languages) {
        // The feedback page of the previous language has turned the screen, so orientation and
        // size are put back before the next picture.
        Orientation::Set(ScreenOrientation::LandscapeRight);
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::SetLanguage(language);
        // Opens the panel on its settings tab, since the feedback button lies in SettingsContent
        // and not in the account tab.
        ClassExtent::openUI(nullptr, UILayoutConstants::SettingsPanelUIPath, UILayoutConstants::SettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Settings)));
        RunFrames(1);
        auto* panel = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SettingsPanelUIName);
        ASSERT_TRUE(ui::Tap(*panel->node()->Find("Panel/Contents/SettingsContent/PrivacyRow/FeedbackBtn")));
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("feedback-page-") + suffix);
        // Leaves the feedback page by the back key and gives it half a second to go before the
        // panel beneath it is closed.
        ui::PressBack();
        Advance(0.5);
        ClosePanel();
    }
}

}  // namespace
