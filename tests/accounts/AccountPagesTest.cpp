/*
 * Drives the sign-up and log-in pages through taps and scripted server answers, then checks what a
 * user or the server would notice: toasts, opened panels, analytics, requests and button states.
 * Both pages are the same class opened under two names, so several tests run one body over a table
 * of page and form. Recorded lists are cleared just before the step under test, which lets the
 * checks compare whole lists. Tests that open several pages close each one before the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/input/CommonPhoneInputField.h"
#include "accounts/input/InputBgUI.h"
#include "accounts/input/PhoneCodeItemInfo.h"
#include "accounts/AccountPagesTestApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/localization/LocalizationText.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "net/session/UserMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace folimo {
// Stands in for the panels of other features that the account pages look for.
class AccountStandInPanel : public UIBase {};
FOLIMO_REGISTER_COMPONENT(AccountStandInPanel);
}  // namespace folimo

using namespace folimo;
using namespace folimo::test;

namespace {

// Paths start at the page's own node, where TapOn looks them up.
constexpr const char* kPhoneSubmit = "Dialog/InputBg/PhoneForm/btn_phoneCreatLogin";
constexpr const char* kEmailSubmit = "Dialog/InputBg/EmailForm/btn_emailCreatLogin";
constexpr const char* kEmailTab = "Dialog/InputBg/Tabs/EmailBtn";

// Adds to the shared app scene what only these tests need: choosing a page by a flag, closing
// both, and reading a button's state or the text a field displays.
class AccountPages : public AccountPagesApp {
protected:
    CreatLoginAccountPhoneUI* OpenPage(bool logIn) { return logIn ? OpenLogIn() : OpenSignUp(); }
    // Closes both names whichever is open, then runs a frame so that the next case starts without
    // the old page.
    void CloseAll() {
        for (std::string_view name : {UILayoutConstants::CreatAccountNewName, UILayoutConstants::LoginAccountNewName})
            ClassExtent::closeUI(nullptr, name, false);
        RunFrames(1);
    }
    static bool Interactable(const Ref<Button>& button) { return button->interactable(); }
    // Reads the text drawn on screen, so a masked password comes back as asterisks rather than as
    // typed.
    static std::string Label(const Ref<UpdateLabelImputField>& input) { return input->textComponent->text(); }
};

// Each case spoils one field and leaves the other valid, so the expected toast can have one cause.
// The tapped button then has to stay off for two seconds even though nothing was sent.
TEST_F(AccountPages, ARejectedInputSendsNothingAndHoldsTheTappedButtonForTheWholeLock) {
    struct Case {
        const char* what;
        bool logIn, email;
        std::string account, pass, toast;
    };
    // The faults in turn: five digits are too few for a phone, "a.b@c" has its dot before the @
    // instead of after it, "abc1" has four characters, and "abcdefgh" has the length but no digit.
    const Case kCases[] = {{"sign-up with five digits", false, false, "12345", "abcd1234", "PHONE_WRONG"},
                           {"sign-up with no dot after the @", false, true, "a.b@c", "abcd1234", "EMAIL_WRONG"},
                           {"log-in with a short password", true, false, "5551234", "abc1", "PWD_SHORT"},
                           {"log-in with letters only", true, true, "a@b.c", "abcdefgh", "PWD_FORMAT_WRONG"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CreatLoginAccountPhoneUI* page = OpenPage(c.logIn);
        ASSERT_NE(page, nullptr) << log.All();
        if (c.email) {
            ASSERT_TRUE(TapOn(page, kEmailTab));
        }
        c.email ? FillEmail(page, c.account, c.pass) : FillPhone(page, c.account, c.pass);
        // Consent is given beforehand, since without it the tap would bring up the consent prompt
        // instead of the input's toast.
        Agree(page, true);
        // Drops the page's own opening from the record, leaving what the tap opens.
        bus().opened.clear();
        ASSERT_TRUE(TapOn(page, c.email ? kEmailSubmit : kPhoneSubmit));
        EXPECT_EQ(KeyToasts(), std::vector<std::string>{c.toast});
        EXPECT_TRUE(http->requests().empty());
        const Ref<Button>& tapped = c.email ? page->btn_emailCreatLogin : page->btn_phoneCreatLogin;
        EXPECT_FALSE(Interactable(tapped));
        // 197 steps of 10 ms add 1970 ms to the frame TapOn already ran after the tap, which stops
        // just short of the lock's end; the two steps further down cross it.
        RunFrames(197, 0.01);
        EXPECT_FALSE(Interactable(tapped)) << "still locked at 1990 ms";
        RunFrames(2, 0.01);
        EXPECT_TRUE(Interactable(tapped)) << "free again at 2000 ms";
        CloseAll();
    }
}

// The waiting action is kept as a number: 1 and 2 for sign-up by phone and by email, 3 and 4 for
// log-in by phone and by email. The inputs are valid, so missing consent is the one thing that
// holds the request back.
TEST_F(AccountPages, WithoutConsentTheTappedActionWaitsForTheConsentPrompt) {
    struct Case {
        bool logIn, email;
        int code;
    };
    for (const Case c : {Case{false, false, 1}, {false, true, 2}, {true, false, 3}, {true, true, 4}}) {
        SCOPED_TRACE(c.code);
        CreatLoginAccountPhoneUI* page = OpenPage(c.logIn);
        ASSERT_NE(page, nullptr);
        if (c.email) {
            ASSERT_TRUE(TapOn(page, kEmailTab));
        }
        c.email ? FillEmail(page, "a@b.c", "abcd1234") : FillPhone(page, "5551234", "abcd1234");
        bus().opened.clear();
        RecordedAnalytics().events.clear();
        ASSERT_TRUE(TapOn(page, c.email ? kEmailSubmit : kPhoneSubmit));
        ASSERT_FALSE(bus().opened.empty());
        EXPECT_EQ(bus().opened.back()->UIName(), UILayoutConstants::AgreementTipUIName);
        // The prompt's data is a boxed string. A null pointer, from other data or none, becomes ""
        // so that the check fails with a message instead of crashing. The expected source is the
        // same text on the log-in page as on the sign-up page.
        const auto* source = As<std::string>(bus().opened.back()->Data());
        EXPECT_EQ(source ? *source : "", "Create account");
        EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{R"(Close Privacy Policy Popup {"Source":"Create account"})"});
        EXPECT_EQ(page->AgreeActionCode, c.code);
        EXPECT_TRUE(http->requests().empty());
        CloseAll();
    }
}

// Follows one waiting action through a cancel, a change of the inputs, the consent and a second
// consent. The events are sent straight on the bus, in place of taps on the prompt's buttons.
TEST_F(AccountPages, ConsentRunsTheWaitingActionOnceOnTheInputsAsTheyAreThen) {
    CreatLoginAccountPhoneUI* page = OpenSignUp();
    ASSERT_NE(page, nullptr);
    FillPhone(page, "5551234", "abcd1234");
    ASSERT_TRUE(TapOn(page, kPhoneSubmit));
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::AgreementBtnCloseClick);
    EXPECT_EQ(page->AgreeActionCode, 1) << "a cancel keeps the waiting action";

    // A phone of three digits and a password of one letter would be rejected by a normal submit.
    // The request that still goes out with 123 shows that consent reads the fields at that moment
    // and skips the input test.
    FillPhone(page, "123", "x");
    RecordedAnalytics().events.clear();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::AgreementBtnLoginClick);
    // %2b is the plus sign percent-encoded, so countryCode carries "+1".
    EXPECT_EQ(Paths(), std::vector<std::string>{std::string(kCheckPhone) + "?identify=123&countryCode=%2b1"})
        << "the new inputs, not tested again";
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{R"(Click Agree {"Source":"Create account"})"});
    EXPECT_TRUE(page->AgreeToggleEN->isOn());
    EXPECT_TRUE(page->AgreeToggleZH->isOn());
    EXPECT_EQ(page->AgreeActionCode, 0);

    // The code went back to 0 when the action ran, so a repeated consent finds nothing waiting and
    // the count stays at the one request from before.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::AgreementBtnLoginClick);
    EXPECT_EQ(http->requests().size(), 1u) << "code 0 runs nothing";
}

// The page has one tick per language. Only the English one is tapped, and the Chinese one has to
// follow it both on and off.
TEST_F(AccountPages, TheConsentTicksAlwaysAgree) {
    CreatLoginAccountPhoneUI* page = OpenSignUp();
    ASSERT_NE(page, nullptr) << log.All();
    ASSERT_TRUE(TapOn(page, "Dialog/Agree/EnText/AgreeToggleEN"));
    EXPECT_TRUE(page->AgreeToggleEN->isOn());
    EXPECT_TRUE(page->AgreeToggleZH->isOn());
    ASSERT_TRUE(TapOn(page, "Dialog/Agree/EnText/AgreeToggleEN"));
    EXPECT_FALSE(page->AgreeToggleZH->isOn());
}

// Two refusals of the same log-in, told apart by the server's code. 10014 opens the sign-up offer
// and lets the button's lock run out, while 10003 sends LoginError, which frees the buttons before
// the lock would have ended.
TEST_F(AccountPages, ALogInWithoutAccountOffersSignUpWhileAWrongPasswordFreesTheButtonsAtOnce) {
    CreatLoginAccountPhoneUI* page = OpenLogIn();
    ASSERT_NE(page, nullptr);
    FillPhone(page, "5551234", "abcd1234");
    Agree(page, true);
    Answer(kLoginPhone, Code(10014, "no such account"), HttpMethod::Post);
    ASSERT_TRUE(TapOn(page, kPhoneSubmit));
    RunFrames(3);
    EXPECT_EQ(bus().OpenedNames().back(), UILayoutConstants::CreatAccountTipUIName);
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginError), 0);
    // Three frames are not enough for the lock to end, so a button that is still off here shows
    // that this answer does not free it early.
    EXPECT_FALSE(Interactable(page->btn_phoneCreatLogin));
    Advance(2);
    EXPECT_TRUE(Interactable(page->btn_phoneCreatLogin)) << "back with the lock's end";
    // The prompt covers the page until it is answered.
    const UIBase* prompt = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::CreatAccountTipUIName);
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(ui::Tap(*prompt->node()->Find("Dialog/QuitBtn")));
    RunFrames(1);

    // Takes the place of the 10014 answer for the same address, and comes with a delay so that the
    // test can act while the request is pending.
    http->Replace(HttpMethod::Post, kHost + std::string(kLoginPhone), Code(10003, "wrong password").After(2));
    ASSERT_TRUE(TapOn(page, kPhoneSubmit));
    // Turned off by hand during the wait. Finding it on again afterwards shows that the error
    // frees both submit buttons, not just the tapped one.
    page->btn_emailCreatLogin->SetInteractable(false);
    RunFrames(4);
    EXPECT_EQ(bus().Count(BrenvikEventName::LoginError), 1);
    EXPECT_TRUE(Interactable(page->btn_phoneCreatLogin));
    EXPECT_TRUE(Interactable(page->btn_emailCreatLogin));
    EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIName), std::vector<std::string>{"wrong password"});
}

// The same event is sent twice and only the session's login type changes in between, so that type
// alone explains why the page stays the first time and closes the second.
TEST_F(AccountPages, LoginOverClosesThePageOnlyForAParent) {
    ASSERT_NE(OpenLogIn(), nullptr);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LoginOver);
    RunFrames(1);
    EXPECT_NE(LogInPage(), nullptr) << "a guest's chain closes nothing";
    UserMgr::Instance().UserLoginType = LoginType::parent;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LoginOver);
    RunFrames(1);
    EXPECT_EQ(LogInPage(), nullptr);
}

// The first part taps the eye twice and checks the password's display and the eye's picture
// together. The second part ends editing in a phone and an email field and looks at where the page
// stands.
TEST_F(AccountPages, TheEyeSwapsMaskingAndLooksAndTheEndOfEditingPutsThePageBack) {
    CreatLoginAccountPhoneUI* page = OpenSignUp();
    ASSERT_NE(page, nullptr);
    FillPhone(page, "5551234", "abcd1234");
    // Eight characters were typed, so eight asterisks are expected before the eye is touched.
    EXPECT_EQ(Label(page->InputFieldPhonePass), "********");
    const char* eye = "Dialog/InputBg/PhoneForm/PassBg/passStarPhone";
    struct Step {
        std::string label;
        bool shownLook;
    };
    // The first tap reveals the password and the second masks it again; exactly one of the two
    // pictures is active after each.
    for (const Step& s : {Step{"abcd1234", true}, {"********", false}}) {
        ASSERT_TRUE(TapOn(page, eye));
        EXPECT_EQ(Label(page->InputFieldPhonePass), s.label);
        EXPECT_EQ(page->passStarPhone->Find("Shown")->activeSelf(), s.shownLook);
        EXPECT_EQ(page->passStarPhone->Find("Hidden")->activeSelf(), !s.shownLook);
    }

    for (InputField* input : {page->InputFieldPhone.get(), page->InputFieldEmail.get()}) {
        // The email field sits on the other form, so that form is brought up before its field is
        // activated.
        if (input == page->InputFieldEmail.get()) page->mInputBgUi->BtnClickEmailToggle();
        // Moves the page up by hand, as if it had made room for a keyboard, so that the return to
        // 0 can be seen.
        page->node()->rectTransform().SetLocalPosition({0, 240, 0});
        input->ActivateInputField();
        input->DeactivateInputField();
        const Vector3 at = page->node()->rectTransform().localPosition();
        EXPECT_EQ(at.x, 0);
        EXPECT_EQ(at.y, 0) << input->node()->name();
    }
}

// Goes from the default dial code through the picker to the request, so that the code shown on the
// page and the one sent are checked against the same choice.
TEST_F(AccountPages, ThePickerChoosesTheDialCodeTheSignUpSends) {
    CreatLoginAccountPhoneUI* page = OpenSignUp();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CodeText->text(), "+1") << "the device's country";
    ASSERT_TRUE(TapOn(page, "Dialog/InputBg/PhoneForm/PhoneField/CommonPhoneInputField/CodeBtn"));
    ASSERT_TRUE(page->codeScroll->activeInHierarchy());
    Node* china = nullptr;
    // Cells that are not active are passed over, so a hidden cell's text cannot be taken for the
    // visible row.
    for (Node* cell : page->codeListView->node()->Find("Content")->Children())
        if (cell->activeSelf() && cell->Find("CodeText")->GetComponent<Text>()->text() == "China(+86)") china = cell;
    ASSERT_NE(china, nullptr);
    ASSERT_TRUE(ui::Tap(*china));
    RunFrames(1);
    EXPECT_EQ(page->CodeText->text(), "+86");
    EXPECT_TRUE(page->codeScroll->activeInHierarchy()) << "the picker stays open";
    ASSERT_TRUE(TapOn(page, "Dialog/InputBg/PhoneForm/PhoneField/CommonPhoneInputField/CodeUIObj/Title/CloseBtn"));
    EXPECT_FALSE(page->codeScroll->activeInHierarchy());

    FillPhone(page, "13800000002", "abcd1234");
    ASSERT_TRUE(TapOn(page, "Dialog/InputBg/PhoneForm/PhoneField/CommonPhoneInputField/PhoneBg/ClearBtn"));
    EXPECT_EQ(page->InputFieldPhone->text(), "");
    EXPECT_TRUE(page->InputFieldPhone->isFocused()) << "cleared and ready to type";
    // Just the phone is typed again after the clear; the password entered above is left alone.
    Fill(page->InputFieldPhone, "13800000002");
    Agree(page, true);
    ASSERT_TRUE(TapOn(page, kPhoneSubmit));
    EXPECT_EQ(Paths(), std::vector<std::string>{std::string(kCheckPhone) + "?identify=13800000002&countryCode=%2b86"});
}

// The log-in page can be opened with an account in hand. A phone account has to fill the number
// and dial code and show the phone form, an email account has to fill the address and switch both
// the form and the tab.
TEST_F(AccountPages, AKnownAccountPrefillsTheLogInPage) {
    CreatLoginAccountPhoneUI* page = OpenLogIn(MakeBox(CreatUserInfoNew::ForPhone("13800000001", "+86")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->InputFieldPhone->text(), "13800000001");
    EXPECT_EQ(page->CodeText->text(), "+86");
    ASSERT_NE(page->currentPhoneInfo(), nullptr);
    // Given just "+86", the page has to find the whole country entry, not merely display the code.
    EXPECT_EQ(page->currentPhoneInfo()->code, "CN");
    EXPECT_TRUE(page->mInputBgUi->PhoneCreatPanel->activeSelf());
    CloseAll();

    page = OpenLogIn(MakeBox(CreatUserInfoNew::ForEmail("parent@example.com")));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->InputFieldEmail->text(), "parent@example.com");
    EXPECT_TRUE(page->mInputBgUi->EnailCreatPanel->activeSelf());
    EXPECT_FALSE(page->mInputBgUi->PhoneCreatPanel->activeSelf());
    EXPECT_TRUE(page->node()->Find(std::string(kEmailTab) + "/Selected")->activeSelf());
}

TEST_F(AccountPages, TheSignUpPageLeadsToTheLogInPageOrBack) {
    CreatLoginAccountPhoneUI* page = OpenSignUp();
    ASSERT_NE(page, nullptr);
    RecordedAnalytics().events.clear();
    ASSERT_TRUE(TapOn(page, "Dialog/AlreadyBtn"));
    EXPECT_EQ(SignUpPage(), nullptr);
    ASSERT_NE(LogInPage(), nullptr);
    EXPECT_EQ(AnalyticsEvents(), std::vector<std::string>{"Click Already have one {}"});

    // The order matters: the log-in page opened by the step above is still there and is closed
    // first, and only then is a fresh sign-up page opened.
    for (bool logIn : {true, false}) {
        SCOPED_TRACE(logIn ? "log-in page" : "sign-up page");
        page = logIn ? LogInPage() : OpenSignUp();
        // Emptied before the tap so that the list below checks the exact events and their order.
        bus().events.clear();
        ASSERT_TRUE(TapOn(page, "Dialog/CloseBtn"));
        EXPECT_EQ(bus().events, (std::vector<std::string>{"OpenGuid", "CloseSignOrCreate"}));
        EXPECT_EQ(logIn ? LogInPage() : SignUpPage(), nullptr);
    }
}

// Both pages, the sign-up page also with its picker open, in both languages, kept for review.
TEST_F(AccountPages, SnapshotsInBothLanguages) {
    struct Case {
        LanguageTypeVorn language;
        const char* name;
    };
    // A fixed size keeps the pictures comparable between runs and gives the width checks below a
    // known layout.
    Screen::SetResolution(1920, 1080);
    for (const Case c : {Case{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        // Set before the page opens, so that its texts are built in this language.
        LocaliZationMgr::SetLanguage(c.language);
        CreatLoginAccountPhoneUI* page = OpenSignUp();
        ASSERT_NE(page, nullptr);
        FillPhone(page, "2025550199", "abcd1234");
        RunFrames(2);
        KeepSnapshot(DrawScreen(), std::string("signup-page-") + c.name);
        page->BtnClickOpenCodeScroll();
        RunFrames(2);
        KeepSnapshot(DrawScreen(), std::string("signup-picker-") + c.name);
        for (auto* label : page->node()->GetComponentsInChildren<LocalizationText>()) {
            // A label's natural width may pass its box by at most one unit, which leaves room for
            // rounding but catches a translation too long for its place.
            EXPECT_LE(label->preferredWidth(), label->node()->rectTransform().rect().width + 1) << label->text();
            EXPECT_FALSE(label->text().empty()) << label->node()->name();
        }
        CloseAll();
        page = OpenLogIn(MakeBox(CreatUserInfoNew::ForEmail("parent@example.com")));
        ASSERT_NE(page, nullptr);
        RunFrames(2);
        KeepSnapshot(DrawScreen(), std::string("login-page-") + c.name);
        CloseAll();
    }
}

}  // namespace
