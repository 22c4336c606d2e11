/*
 * Takes a signed-in parent through joining a class: type a code, confirm the class found, send the
 * seat request. The server's replies are scripted, and each must be set before the tap that sends
 * its request, with frames run afterwards so it arrives. Panels are looked up on the UI stack by
 * name, so a null result is how the tests see that one has closed. Toasts and events are read from
 * the recorded bus, which a test clears between steps to see just the new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountTabTestApp.h"
#include "accounts/account/ConnectClass.h"
#include "accounts/account/ConnectClassUI2.h"
#include "framework/localization/LocalizationText.h"
#include "platform/RenderTestScene.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The class id 501 given here is what the seat request must send back as classId.
constexpr const char* kLinWei = R"({"id":501,"name":"Sunflowers","classCode":"K7Q2M9","teacherId":301,)"
                                R"("teacherName":"Lin Wei","schoolName":"Maple Primary"})";

class ClassPanels : public AccountTabApp {
protected:
    ClassPanels() {
        SignInParent(true);
        LoadStudents(OneStudent());
    }
    // Null when the panel is not on the stack, and also when another type sits under that name.
    static ConnectClass* CodePanel() {
        return dynamic_cast<ConnectClass*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::ConnectClassUIName));
    }
    static ConnectClassUI2* ConfirmPanel() {
        return dynamic_cast<ConnectClassUI2*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::ConnectClassUI2Name));
    }
    ConnectClass* OpenCodePanel() {
        ClassExtent::openUI(nullptr, UILayoutConstants::ConnectClassUIPath, UILayoutConstants::ConnectClassUIName);
        RunFrames(1);
        return CodePanel();
    }
    // The class found through the code panel, so the confirmation panel shows it.
    ConnectClassUI2* FindLinWei() {
        // The reply is set before the tap on the yes button sends the lookup. Tap runs one frame
        // and two more follow; null comes back if the confirmation did not open.
        http->Replace(HttpMethod::Post, std::string(kHost) + kFindClass, Ok(kLinWei));
        ConnectClass* panel = OpenCodePanel();
        panel->InputText->SetText("K7Q2M9");
        Tap(panel, "Dialog/yesBtn");
        RunFrames(2);
        return ConfirmPanel();
    }
    // A key missing from the current language's table shows NONETEXT; the failure names the key.
    static void ExpectAllLabelsFound(UIBase* panel) {
        for (auto* label : panel->node()->GetComponentsInChildren<LocalizationText>(true))
            EXPECT_EQ(label->text().find(LocaliZationMgr::NONETEXT), std::string::npos) << label->KeyString;
    }
    // A null panel or an unknown path gives false and does not crash. The frame runs after the
    // tap, hit or miss, so handlers have had a frame by the time the caller checks.
    bool Tap(UIBase* panel, std::string_view path) {
        const Node* target = panel ? panel->node()->Find(path) : nullptr;
        const bool tapped = target && ui::Tap(*target);
        RunFrames(1);
        return tapped;
    }
};

TEST_F(ClassPanels, TheCodePanelAsksForACodeAndStaysWhenNoClassHasIt) {
    ConnectClass* panel = OpenCodePanel();
    ASSERT_NE(panel, nullptr);
    // Nothing has been typed yet: the panel must answer with its own toast and send no request.
    ASSERT_TRUE(Tap(panel, "Dialog/yesBtn"));
    EXPECT_EQ(KeyToasts(), std::vector<std::string>{"VC_WRONG_CLASSCODE"});
    EXPECT_EQ(Requests(kFindClass), 0);

    // Drops the first toast from the record, so the next comparison sees the new one alone.
    bus().opened.clear();
    http->Replace(HttpMethod::Post, std::string(kHost) + kFindClass, Code(10040, "no class with this code"));
    panel->InputText->SetText("ZZZZZZ");
    // Called directly because Tap would run a frame, and the answer could arrive before the held
    // buttons are checked.
    panel->Findteacher();
    EXPECT_FALSE(panel->yesBtn->interactable() || panel->closeBtn->interactable()) << "held while the request is out";
    RunFrames(2);
    EXPECT_EQ(LastBody(kFindClass), (json::Json{{"classCode", "ZZZZZZ"}}));
    // The panel shows its own text key here, not the message that came with the refusal.
    EXPECT_EQ(KeyToasts(), std::vector<std::string>{"LOOKS_LIKE"});
    EXPECT_EQ(CodePanel(), panel) << "stays for another try";
    EXPECT_TRUE(panel->yesBtn->interactable() && panel->closeBtn->interactable());
    ASSERT_TRUE(Tap(panel, "Dialog/closeBtn"));
    EXPECT_EQ(CodePanel(), nullptr);
}

TEST_F(ClassPanels, AFoundClassLeadsToItsConfirmationInTheInterfaceLanguage) {
    struct Case {
        LanguageTypeVorn language;
        const char* shown;  // the title the language shows
        bool english;
    };
    // The expected English title has the typographic apostrophe U+2019, so a plain one would not
    // compare equal.
    const Case cases[] = {{LanguageTypeVorn::English, "Lin Wei\u2019s class", true},
                          {LanguageTypeVorn::ChineseSimplified, "Lin Wei 的班级", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        LocaliZationMgr::SetLanguage(c.language);
        ConnectClassUI2* confirm = FindLinWei();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(CodePanel(), nullptr) << "the code panel makes way";
        // The panel has one title label per language; the one in use must be visible and the other
        // hidden.
        const Ref<Text>& title = c.english ? confirm->en_text : confirm->zh_text;
        const Ref<Text>& other = c.english ? confirm->zh_text : confirm->en_text;
        EXPECT_TRUE(Shown(title));
        EXPECT_EQ(title->text(), c.shown);
        EXPECT_FALSE(Shown(other));
        EXPECT_TRUE(Shown(confirm->school));
        EXPECT_EQ(confirm->school->text(), "Maple Primary");
        // Closed so that the next language finds the class from an empty start.
        confirm->CloseBtnClick();
        RunFrames(1);
    }
}

TEST_F(ClassPanels, TheSeatRequestSaysSentOnlyWhenItWasAccepted) {
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    ConnectClassUI2* confirm = FindLinWei();
    ASSERT_NE(confirm, nullptr);
    // Sent without a name: the toast asks for one and no request leaves the app.
    ASSERT_TRUE(Tap(confirm, "Dialog/SendBtn"));
    EXPECT_EQ(KeyToasts(), std::vector<std::string>{"NAME_ERROR_TOAST"});
    EXPECT_EQ(Requests(kSeatApply), 0);

    // Refused: the server's reason, and the panel stays for another try.
    http->Replace(HttpMethod::Post, std::string(kHost) + kSeatApply, Code(10041, "the class is full"));
    confirm->input->SetText("Lin's mum");
    ASSERT_TRUE(Tap(confirm, "Dialog/SendBtn"));
    RunFrames(2);
    EXPECT_EQ(LastBody(kSeatApply), (json::Json{{"parentName", "Lin's mum"}, {"classId", 501}}));
    // A refusal is shown in the server's own words, so it arrives as a plain toast and not as a
    // text key.
    EXPECT_EQ(PlainToasts(), std::vector<std::string>{"the class is full"});
    EXPECT_EQ(ConfirmPanel(), confirm);
    EXPECT_TRUE(confirm->SendBtn->interactable() && confirm->closeBtn->interactable());

    bus().opened.clear();
    http->Replace(HttpMethod::Post, std::string(kHost) + kSeatApply, Ok("null"));
    // The new student list has to be ready before the tap, because an accepted request reloads it.
    // The 3 passed here is the applyStatus checked at the end.
    Students(OneStudent(3, 2, "Lin Wei", "K7Q2M9"));
    // The name is not typed again, so this also shows that the refusal left the input as it was.
    ASSERT_TRUE(Tap(confirm, "Dialog/SendBtn"));
    // More frames than before, as two replies follow each other: the request's and the reloaded
    // list's.
    RunFrames(4);
    EXPECT_EQ(PlainToasts(), std::vector<std::string>{"Request sent to Lin Wei"});
    EXPECT_EQ(ConfirmPanel(), nullptr);
    EXPECT_EQ(bus().Count(BrenvikEventName::SeatApply), 1);
    EXPECT_EQ(profiles().GetSelStudent()->applyStatus, 3) << "the list was reloaded";
}

TEST_F(ClassPanels, ButtonsComeBackAfterFourSecondsWithoutAnAnswer) {
    ConnectClassUI2* confirm = FindLinWei();
    ASSERT_NE(confirm, nullptr);
    // With no answer at all, time alone can give the buttons back.
    http->Replace(HttpMethod::Post, std::string(kHost) + kSeatApply, ScriptedHttpClient::Answer::NoAnswer());
    confirm->input->SetText("Lin's mum");
    ASSERT_TRUE(Tap(confirm, "Dialog/SendBtn"));
    EXPECT_FALSE(confirm->SendBtn->interactable() || confirm->closeBtn->interactable());
    // Tap has already run a frame, so slightly more than 3.9 seconds have passed, still under
    // four. The next 0.2 goes past the limit.
    Advance(3.9);
    EXPECT_FALSE(confirm->SendBtn->interactable());
    Advance(0.2);
    EXPECT_TRUE(confirm->SendBtn->interactable() && confirm->closeBtn->interactable());
}

TEST_F(ClassPanels, SnapshotsOfBothPanelsInBothLanguages) {
    Screen::SetResolution(1920, 1080);
    for (const auto& [language, suffix] :
         {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        LocaliZationMgr::SetLanguage(language);
        ConnectClass* code = OpenCodePanel();
        ASSERT_NE(code, nullptr);
        code->InputText->SetText("K7Q2M9");
        Advance(0.3);
        KeepSnapshot(DrawScreen(), std::string("class-code-") + suffix);
        ExpectAllLabelsFound(code);
        // The code panel is closed first because FindLinWei opens its own.
        code->CloseBtnClick();
        RunFrames(1);
        ConnectClassUI2* confirm = FindLinWei();
        ASSERT_NE(confirm, nullptr);
        // Half a second passes before the picture, so it does not catch the panel's first frame.
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("class-confirm-") + suffix);
        ExpectAllLabelsFound(confirm);
        confirm->CloseBtnClick();
        RunFrames(1);
    }
}

}  // namespace
