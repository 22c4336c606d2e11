/*
 * Drives the password reset from the code pages to the new-password page, by taps and typing as a
 * user would, against scripted answers. The phone or e-mail page asks for a code, its next button
 * keeps the typed code and opens the password page, and done sends the reset. The pages share
 * their state through ResetPasslogic, which holds the account, code, token and password between
 * them. The tests therefore follow that order, and check the requests sent, the toasts, the button
 * locks and what is left in the shared state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/ProfileTestApp.h"
#include "accounts/input/CommonPhoneInputField.h"
#include "accounts/reset/ResetPassEmailUI.h"
#include "accounts/reset/ResetPassPhoneUI.h"
#include "accounts/reset/ResetPasslogic.h"
#include "accounts/reset/SetpasswordNewUI.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo::test {
namespace {

constexpr const char* kPhoneCode = "/api/pb/login/user/phone/verifyCode";
// Ends in a slash because the percent-encoded address is appended to the path, whereas the phone
// code takes its account in a query.
constexpr const char* kEmailCode = "/api/pb/login/user/email/verifyCode/";
constexpr const char* kPhoneReset = "/api/pb/login/user/phone/resetPassword";
constexpr const char* kEmailReset = "/api/pb/login/user/email/resetPassword";
constexpr const char* kToken = R"({"verifyToken":"vt-1","userId":5})";

class ResetPassword : public ProfileApp {
protected:
    ResetPassword() {
        LocaliZationMgr::Init();
        // The phone page takes its dialling prefix from this country: with "US" it shows "+1", so
        // it must be set before the page opens.
        BrenvikBook::Instance()->countryCodeString = "US";
        // Added to the names the base fixture already watches, because the tests count how often a
        // reset attempt reports its end.
        Watch(BrenvikEventName::SetPasswordOver);
    }

    template <class T>
    static T* Panel(std::string_view name) {
        // Looks the page up afresh on each call and gives null once it has closed, which is how
        // the tests see that a page is gone.
        return ClassExtent::getPanel<T>(nullptr, name);
    }
    static ResetPassPhoneUI* PhonePage() { return Panel<ResetPassPhoneUI>(UILayoutConstants::ResetPasswordPhoneUIName); }
    static ResetPassEmailUI* EmailPage() { return Panel<ResetPassEmailUI>(UILayoutConstants::ResetPasswordEmailUiName); }
    static SetpasswordNewUI* PasswordPage() { return Panel<SetpasswordNewUI>(UILayoutConstants::SetPasswordNewUIName); }
    ResetPasslogic& logic() { return *LogicMgr::Instance().GetLogicObjectByType<ResetPasslogic>(); }

    ResetPassPhoneUI* OpenPhonePage() {
        ClassExtent::openUI(this, UILayoutConstants::ResetPasswordPhoneUIPath, UILayoutConstants::ResetPasswordPhoneUIName);
        RunFrames(2);
        return PhonePage();
    }
    ResetPassEmailUI* OpenEmailPage() {
        ClassExtent::openUI(this, UILayoutConstants::ResetPasswordEmailUIPath, UILayoutConstants::ResetPasswordEmailUiName);
        RunFrames(2);
        return EmailPage();
    }
    SetpasswordNewUI* OpenPasswordPage() {
        ClassExtent::openUI(this, UILayoutConstants::SetPasswordNewUIPath, UILayoutConstants::SetPasswordNewUIName);
        RunFrames(2);
        return PasswordPage();
    }
    // As a user types: focus, replace the text, leave the field.
    void Type(InputField& field, const std::string& text) {
        // A failed ASSERT leaves only this helper and not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(ui::Tap(*field.node()));
        // The field is emptied first because tests type into the same one repeatedly, such as "",
        // "123" and then "1234"; without this the texts would add up.
        field.SetTextWithoutNotify("");
        field.InsertText(text);
        field.DeactivateInputField();
        RunFrames(1);
    }
    void Tap(const UIBase* page, const std::string& path) {
        ASSERT_NE(page, nullptr);
        const Node* target = page->node()->Find(path);
        ASSERT_TRUE(target) << path;
        // The namespace is needed here, since the plain name would find this member function
        // instead.
        ASSERT_TRUE(ui::Tap(*target)) << path;
        RunFrames(1);
    }
    void SendPhoneCode(const std::string& phone) {
        // The page must already be open, as its pointer is used unchecked; the tests assert that
        // right after opening it.
        Type(*PhonePage()->phoneField->inputPhone.get(), phone);
        Tap(PhonePage(), "Dialog/SendBtn");
    }
    void SendEmailCode(const std::string& email) {
        Type(*EmailPage()->InputFieldEmail.get(), email);
        Tap(EmailPage(), "Dialog/SendBtn");
    }
    // The reset in progress up to the new-password page, by phone or e-mail.
    void CodeTypedAndNext(ResetCodePageUI* page, const std::string& code) {
        ASSERT_NE(page, nullptr);
        // The input is found by its path, which the phone and e-mail pages have in common, so one
        // helper serves both.
        Type(*page->node()->Find("Dialog/CodeInput")->GetComponent<InputField>(), code);
        Tap(page, "Dialog/NextBtn");
    }
    void Done(const std::string& password) {
        ASSERT_NE(PasswordPage(), nullptr);
        Type(*PasswordPage()->passInputField.get(), password);
        Tap(PasswordPage(), "Dialog/DoneBtn");
        // Together with the frame run by Tap these give the answer time to arrive before the test
        // looks at the outcome.
        RunFrames(3);
    }
    static bool SendOn(const ResetCodePageUI* page) { return page->SendBtn->interactable(); }
    static std::string Countdown(const ResetCodePageUI* page) {
        // A hidden timer becomes a text of its own, so one comparison covers both what it shows
        // and whether it shows.
        return page->TimerText->node()->activeSelf() ? page->TimerText->text() : "(hidden)";
    }
};

TEST_F(ResetPassword, TheCountdownRunsOneSecondPerStepAndGivesTheButtonBackAfterSixtyOne) {
    Answer(HttpMethod::Get, kPhoneCode, Ok(kToken));
    ASSERT_NE(OpenPhonePage(), nullptr) << log.All();
    SendPhoneCode("2025550123");
    auto* page = PhonePage();
    EXPECT_FALSE(SendOn(page));
    EXPECT_FALSE(page->BtnText->node()->activeSelf());
    EXPECT_EQ(Countdown(page), "60s");
    struct Step {
        double at;
        const char* shows;
        bool on;
    };
    // The times lie just beside the changes. The text starts at 60s and "0s" also lasts a full
    // second, from about 60 to 61, so the button comes back after 61 seconds and not after 60.
    constexpr Step kSteps[] = {{0.5, "60s", false}, {1.05, "59s", false}, {30.05, "30s", false},
                               {60.05, "0s", false}, {60.95, "0s", false}, {61.05, "(hidden)", true}};
    double now = 0;
    for (const auto& s : kSteps) {
        // The table holds times since the start, but Advance takes a span: from 0.5 to 1.05 it
        // moves on by 0.55.
        Advance(s.at - now);
        now = s.at;
        EXPECT_EQ(Countdown(page), s.shows) << s.at;
        EXPECT_EQ(SendOn(page), s.on) << s.at;
    }
    EXPECT_TRUE(page->BtnText->node()->activeSelf());
    EXPECT_EQ(toasts, (std::vector<std::string>{"VC_SENT"}));

    // A new send starts afresh.
    SendPhoneCode("2025550123");
    // One second after the new send the timer again reads 59s, so it restarted from 60 and kept
    // nothing of the first run.
    Advance(1.05);
    EXPECT_EQ(Countdown(page), "59s");
}

TEST_F(ResetPassword, AnAnswerThatIsNoSuccessGivesTheButtonBackAtOnce) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        std::vector<std::string> toasts;
    };
    const Case kCases[] = {
        {"refused: the server's message as a text toast", Code(10014, "No such account"), {"No such account"}},
        {"empty: no toast", Empty(), {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        opened.clear();
        // The answer is held back so that the locked button can be seen first; the eight frames
        // below then let it through.
        Answer(HttpMethod::Get, kPhoneCode, c.answer.After(5));
        ASSERT_NE(OpenPhonePage(), nullptr);
        SendPhoneCode("2025550123");
        EXPECT_FALSE(SendOn(PhonePage()));
        RunFrames(8);
        EXPECT_TRUE(SendOn(PhonePage()));
        EXPECT_EQ(Countdown(PhonePage()), "(hidden)");
        EXPECT_EQ(toasts, c.toasts);
        // A refusal's message must also reach the common toast panel, while an empty answer
        // expects no toast and skips this.
        if (!c.toasts.empty()) {
            EXPECT_NE(std::ranges::find(opened, std::string(UILayoutConstants::CommonToastUIName)), opened.end());
        }
        // The next case needs a page of its own, without the text and timer of this one.
        PhonePage()->CloseUIDestroy();
        RunFrames(2);
    }
}

TEST_F(ResetPassword, AnAccountThatFailsItsRuleAsksNothingAndStartsNoCountdown) {
    ASSERT_NE(OpenPhonePage(), nullptr);
    // Five digits are one short of the phone rule, and "a@b" further down lacks a dot. Each gives
    // one toast, in this order, and since the button stays on the user can correct the entry at
    // once.
    SendPhoneCode("12345");
    EXPECT_TRUE(SendOn(PhonePage()));
    EXPECT_EQ(Countdown(PhonePage()), "(hidden)");
    PhonePage()->CloseUIDestroy();
    ASSERT_NE(OpenEmailPage(), nullptr);
    SendEmailCode("a@b");
    EXPECT_TRUE(SendOn(EmailPage()));
    EXPECT_EQ(Countdown(EmailPage()), "(hidden)");
    EXPECT_EQ(toasts, (std::vector<std::string>{"PHONE_WRONG", "EMAIL_WRONG"}));
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(ResetPassword, APageClosedDuringTheCountdownLeavesNothingRunning) {
    Answer(HttpMethod::Get, kPhoneCode, Ok(kToken));
    ASSERT_NE(OpenPhonePage(), nullptr);
    SendPhoneCode("2025550123");
    RunFrames(3);
    // Taken after the answer has come in, so that the countdown is the one task expected to end
    // when the page closes; the later check wants exactly one fewer.
    const std::size_t counting = rt().Tasks().PendingCount();
    Tap(PhonePage(), "Dialog/CloseBtn");
    RunFrames(2);
    EXPECT_EQ(PhonePage(), nullptr);
    EXPECT_EQ(rt().Tasks().PendingCount(), counting - 1) << "the countdown ended with its page";
    // Runs past the full 61 seconds, so a tick left behind would have had its turn and could show
    // up in the log.
    Advance(62);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

TEST_F(ResetPassword, NextNeedsFourCharactersAndOpensTheNewPasswordPage) {
    ASSERT_NE(OpenEmailPage(), nullptr);
    // No code was asked for in this test, so the next button judges only the length of the text:
    // none and three characters keep the page open, four let it go on.
    for (const char* shortCode : {"", "123"}) {
        toasts.clear();
        CodeTypedAndNext(EmailPage(), shortCode);
        EXPECT_EQ(toasts, (std::vector<std::string>{"VC_FORMAT_WRONG"})) << shortCode;
        ASSERT_NE(EmailPage(), nullptr) << shortCode;
        EXPECT_EQ(PasswordPage(), nullptr) << shortCode;
    }
    CodeTypedAndNext(EmailPage(), "1234");
    RunFrames(2);
    EXPECT_NE(PasswordPage(), nullptr);
    EXPECT_EQ(EmailPage(), nullptr);
    // The typed code has to be in the shared logic by now, because the page that held it has
    // closed.
    EXPECT_EQ(logic().userInputCode, "1234");
}

TEST_F(ResetPassword, TheRequestsCarryTheAccountEncodedInTheQueryAndAsShownInTheBody) {
    Answer(HttpMethod::Get, kPhoneCode, Ok(kToken));
    Answer(HttpMethod::Post, kPhoneReset, Ok("null"));
    ASSERT_NE(OpenPhonePage(), nullptr);
    EXPECT_EQ(PhonePage()->phoneField->CodeInputField->text(), "+1");
    SendPhoneCode("2025550123");
    RunFrames(3);
    ASSERT_EQ(Paths().size(), 1u);
    // The plus of "+1" travels as %2b, since a bare plus in a query is commonly read as a space;
    // the JSON body below carries it as it is.
    EXPECT_EQ(Paths()[0], std::string(kPhoneCode) + "?identify=2025550123&countryCode=%2b1");
    // The fixture has set a user token, yet the code request must go out without it.
    EXPECT_EQ(http->requests()[0].headers.Find("Authorization"), std::nullopt);
    CodeTypedAndNext(PhonePage(), "4321");
    RunFrames(2);
    Done("abcd1234");
    // The bodies are compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(BodyOf(kPhoneReset).dump(),
              R"({"identify":"2025550123","password":"abcd1234","verifyCode":"4321","verifyToken":"vt-1","countryCode":"+1"})");
}

TEST_F(ResetPassword, TheLastCodeRequestDecidesWhichResetIsSent) {
    Answer(HttpMethod::Get, kPhoneCode, Ok(kToken));
    // A different token from the phone's shows which of the two answers the reset ends up using.
    Answer(HttpMethod::Get, std::string(kEmailCode) + "a%2bb%40c.d", Ok(R"({"verifyToken":"vt-2"})"));
    Answer(HttpMethod::Post, kEmailReset, Ok("null"));
    ASSERT_NE(OpenPhonePage(), nullptr);
    SendPhoneCode("2025550123");
    // The phone request has gone out by now, so the e-mail request that follows has an earlier
    // account to replace.
    PhonePage()->CloseUIDestroy();
    ASSERT_NE(OpenEmailPage(), nullptr);
    SendEmailCode("a+b@c.d");
    RunFrames(3);
    EXPECT_EQ(Paths().back(), std::string(kEmailCode) + "a%2bb%40c.d");
    EXPECT_EQ(log.All().find("a%2bb"), std::string::npos) << "the address stays out of the log";
    EXPECT_EQ(log.All().find("2025550123"), std::string::npos) << "so does the phone number";
    CodeTypedAndNext(EmailPage(), "9999");
    RunFrames(2);
    Done("abcd1234");
    EXPECT_EQ(Sent(kPhoneReset), 0);
    // The body holds the e-mail account with vt-2 and no countryCode, so nothing of the phone
    // request is carried over.
    EXPECT_EQ(BodyOf(kEmailReset).dump(),
              R"({"identify":"a+b@c.d","password":"abcd1234","verifyCode":"9999","verifyToken":"vt-2"})");
}

TEST_F(ResetPassword, DoneWithoutAResetInProgressSendsNothingAndComesBackAfterTwoSeconds) {
    ASSERT_NE(OpenPasswordPage(), nullptr);
    // The page was opened directly, so the logic has no account to reset: a valid password sends
    // nothing, and the button stays locked with no answer to release it.
    Done("abcd1234");
    EXPECT_TRUE(http->requests().empty());
    EXPECT_FALSE(PasswordPage()->doneBtn->interactable());
    // Four frames have passed since the tap, so the lock is a little older than 1.9 seconds here;
    // the next 0.15 carries it past two.
    Advance(1.9);
    EXPECT_FALSE(PasswordPage()->doneBtn->interactable());
    Advance(0.15);
    EXPECT_TRUE(PasswordPage()->doneBtn->interactable());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ResetPassword, APasswordOutsideTheRuleIsNeitherSentNorKept) {
    Answer(HttpMethod::Get, std::string(kEmailCode) + "a%40b.c", Ok(kToken));
    ASSERT_NE(OpenEmailPage(), nullptr);
    SendEmailCode("a@b.c");
    RunFrames(3);
    CodeTypedAndNext(EmailPage(), "1234");
    RunFrames(2);
    // Drops the toast of the code request, so that only the one for the password is compared.
    toasts.clear();
    Done("abcdefgh");
    EXPECT_EQ(toasts, (std::vector<std::string>{"PWD_FORMAT_WRONG"}));
    // The end of the attempt is reported even though no request was made. Unlike an answered
    // reset, this does not give the button back, which waits out its lock.
    EXPECT_EQ(Raised(BrenvikEventName::SetPasswordOver), 1);
    EXPECT_EQ(Sent(kEmailReset), 0);
    EXPECT_EQ(logic().password, "");
    EXPECT_FALSE(PasswordPage()->doneBtn->interactable()) << "locked for its 2000 ms";
}

TEST_F(ResetPassword, TheResetAnswerClosesThePageOnlyOnSuccessAndForgetsTheSecrets) {
    struct Case {
        const char* name;
        ScriptedHttpClient::Answer answer;
        bool closes;
        std::vector<std::string> toasts;
    };
    // Refused and empty answers show the same toast, so the server's "wrong code" is not passed on
    // here, unlike a refusal of the code request. Success closes the page without a toast.
    const Case kCases[] = {
        {"refused", Code(10011, "wrong code"), false, {"RESET_PWD_FAIL"}},
        {"empty", Empty(), false, {"RESET_PWD_FAIL"}},
        {"accepted", Ok("null"), true, {}},
    };
    Answer(HttpMethod::Get, std::string(kEmailCode) + "a%40b.c", Ok(kToken));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Answer(HttpMethod::Post, kEmailReset, c.answer);
        ASSERT_NE(OpenEmailPage(), nullptr);
        SendEmailCode("a@b.c");
        RunFrames(3);
        CodeTypedAndNext(EmailPage(), "1234");
        RunFrames(2);
        // Toasts and events are cleared only now, so the counts below belong to the reset and not
        // to the code request before it.
        toasts.clear();
        events.clear();
        Done("abcd1234");
        EXPECT_EQ(Raised(BrenvikEventName::SetPasswordOver), 1);
        EXPECT_EQ(toasts, c.toasts);
        EXPECT_EQ(PasswordPage() == nullptr, c.closes);
        // The password is forgotten after every answer. The code and token go only on success, so
        // after a refusal they are still there while the page stays open.
        EXPECT_EQ(logic().password, "");
        EXPECT_EQ(logic().userInputCode.empty(), c.closes);
        EXPECT_EQ(logic().verifyToken.empty(), c.closes);
        if (PasswordPage()) {
            EXPECT_TRUE(PasswordPage()->doneBtn->interactable()) << "the answer gives done back";
            // The page is still open after a failed reset and has to go before the next case
            // starts from the e-mail page again.
            PasswordPage()->CloseUIDestroy();
            RunFrames(2);
        }
    }
}

TEST_F(ResetPassword, TheCodeInAnAnswerIsNeitherKeptNorLogged) {
    Answer(HttpMethod::Get, kPhoneCode, Ok(R"({"verifyCode":"654321","verifyToken":"vt-1","userId":5})"));
    ASSERT_NE(OpenPhonePage(), nullptr);
    SendPhoneCode("2025550123");
    RunFrames(3);
    // Finding the token proves that the answer was taken in; otherwise the searches for the code
    // below would pass without meaning anything.
    EXPECT_EQ(logic().verifyToken, "vt-1");
    for (const std::string* field : {&logic().verifyToken, &logic().userInputCode, &logic().password,
                                     &logic().countryCode, &*logic().inputPhone})
        EXPECT_EQ(field->find("654321"), std::string::npos);
    EXPECT_EQ(log.All().find("654321"), std::string::npos);
}

TEST_F(ResetPassword, ForgotPasswordOnTheLogInPageOpensTheCodePageOfTheFormShown) {
    ClassExtent::openUI(this, UILayoutConstants::LoginAccountNewPath, UILayoutConstants::LoginAccountNewName);
    RunFrames(2);
    const UIBase* loginPage = Panel<UIBase>(UILayoutConstants::LoginAccountNewName);
    ASSERT_NE(loginPage, nullptr) << log.All();
    // The log-in page starts with its phone form, so this opens the phone page; the e-mail tab has
    // to be tapped before the second try.
    Tap(loginPage, "Dialog/ForgetBtn");
    RunFrames(2);
    ASSERT_NE(PhonePage(), nullptr);
    EXPECT_EQ(EmailPage(), nullptr);
    PhonePage()->CloseUIDestroy();
    RunFrames(2);
    // The pointer from the start is used again, which relies on the log-in page staying open
    // beneath the code page.
    Tap(loginPage, "Dialog/InputBg/Tabs/EmailBtn");
    Tap(loginPage, "Dialog/ForgetBtn");
    RunFrames(2);
    EXPECT_NE(EmailPage(), nullptr);
    EXPECT_EQ(PhonePage(), nullptr);
    EXPECT_NE(Panel<UIBase>(UILayoutConstants::LoginAccountNewName), nullptr) << "the log-in page stays beneath";
}

TEST_F(ResetPassword, TheEyeShowsAndMasksThePassword) {
    ASSERT_NE(OpenPasswordPage(), nullptr);
    SetpasswordNewUI* page = PasswordPage();
    Node* yan = page->yan.get();
    EXPECT_EQ(page->passInputField->contentType, InputField::ContentType::Password);
    // Child 0 is the icon for the masked state and child 1 the one for the visible state; exactly
    // one of them is on at a time.
    EXPECT_TRUE(yan->GetChild(0)->activeSelf());
    EXPECT_FALSE(yan->GetChild(1)->activeSelf());
    Tap(page, "Dialog/yan");
    EXPECT_EQ(page->passInputField->contentType, InputField::ContentType::Standard);
    EXPECT_FALSE(yan->GetChild(0)->activeSelf());
    EXPECT_TRUE(yan->GetChild(1)->activeSelf());
    Tap(page, "Dialog/yan");
    EXPECT_EQ(page->passInputField->contentType, InputField::ContentType::Password);
    EXPECT_TRUE(yan->GetChild(0)->activeSelf());
}

}  // namespace
}  // namespace folimo::test
