/*
 * Drives the classroom login by taps: a class code is looked up, the seat picker opens, a seat is
 * chosen and confirmed, and the answer leads to the home, back to the picker or to the no-class
 * notice. Each step is scripted with a server answer and then checked in the panels, the counted
 * bus events and the saved session. Tests that walk a table of whole flows call Reset at the start
 * of each row, because panels, login and event counts would otherwise carry over. Frames and time
 * are advanced by hand, so a check placed before or after an advance tests a different moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/ClassroomTestApp.h"
#include "accounts/classroom/NoInClassUI.h"
#include "accounts/classroom/StudentLoginUI.h"
#include "accounts/classroom/StudentSeatItem.h"
#include "accounts/classroom/StudentSeatSelectUI.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/session/UserMgr.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The order matters, since tests tap cards by index and compare whole lists. Fifteen names make
// two full rows of seven and one card over. The first two both contain "liming" once spaces and
// case are dropped, and 王小明 is the one Chinese name.
const std::vector<std::string> kFifteen = {"Li Ming",   "LIMING Z",  "王小明",     "Ava Chen",  "Ben Wu",
                                           "Chloe Sun", "Daniel Ma", "Emma Xu",    "Felix He",  "Grace Lu",
                                           "Henry Gao", "Iris Zhou", "Jack Lin",   "Kiki Song", "Leo Tang"};

// The class-code page, the seat picker and the no-class notice, driven by taps.
class ClassroomPages : public ClassroomApp {
protected:
    // The size is fixed before a panel is opened, so layout checks and snapshots do not depend on
    // the default screen.
    ClassroomPages() { Screen::SetResolution(1920, 1080); }

    template <class T>
    static T* Panel(std::string_view name) {
        // Null when the panel is not on the stack or is of another type, which is how the tests
        // check that a page is closed.
        return dynamic_cast<T*>(UIManager::Instance()->FindUIByUiStack(name));
    }
    static StudentLoginUI* CodePage() { return Panel<StudentLoginUI>(UILayoutConstants::StudentLoginUIName); }
    static StudentSeatSelectUI* Picker() { return Panel<StudentSeatSelectUI>(UILayoutConstants::StudentSeatSelectName); }
    static NoInClassUI* Notice() { return Panel<NoInClassUI>(UILayoutConstants::StudnetNoClassTipUIName); }

    // The reference is valid only while the page is open; a test that closes the page, or lets a
    // found class replace it, must not use it afterwards.
    StudentLoginUI& OpenCodePage() {
        ClassExtent::openUI(this, UILayoutConstants::StudentLoginUIPath, UILayoutConstants::StudentLoginUIName);
        RunFrames(1);
        EXPECT_NE(CodePage(), nullptr) << log.All();
        return *CodePage();
    }
    // The picker is reached through a class lookup rather than by openUI, so it has its seats from
    // the scripted class. An empty list is allowed and gives the empty-class view.
    StudentSeatSelectUI& OpenPicker(const std::vector<std::string>& names) {
        FindClass(ClassWith(names));
        RunFrames(1);
        EXPECT_NE(Picker(), nullptr) << log.All();
        return *Picker();
    }
    // Must return void for the ASSERT macros. A failed one leaves only this helper, and the test
    // goes on. The frame at the end lets the tap take effect before the caller checks it.
    void Tap(const Node& panel, const std::string& path) {
        const Node* target = panel.Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(ui::Tap(*target)) << path;
        RunFrames(1);
    }
    // Setting the text alone leaves the edit open; deactivating the field ends it, as a user
    // leaving the field would.
    static void Type(InputField& field, const std::string& text) {
        field.SetText(text);
        field.DeactivateInputField();
    }
    // The active cards of the shown rows, in row and slot order.
    static std::vector<StudentSeatItem*> Cards(const StudentSeatSelectUI& picker) {
        // Rows that the list does not currently show come back null and are skipped. The search
        // includes inactive children, so activeSelf is what drops the unused slots of a short last
        // row.
        std::vector<StudentSeatItem*> cards;
        for (int row = 0; row < picker.StudentListUI->itemTotalCount(); ++row)
            if (LoopListViewItem* item = picker.StudentListUI->GetShownItemByItemIndex(row))
                for (StudentSeatItem* card : item->node()->GetComponentsInChildren<StudentSeatItem>(true))
                    if (card->node()->activeSelf()) cards.push_back(card);
        return cards;
    }
    static std::vector<std::string> Names(const StudentSeatSelectUI& picker) {
        std::vector<std::string> names;
        // This is the text on the card, so a long name comes back clipped, not as the class record
        // has it.
        for (StudentSeatItem* card : Cards(picker)) names.push_back(card->nameText->text());
        return names;
    }
    // The hint stays active while it slides out, so this turns false only after the slide has
    // ended.
    static bool HintShown(const StudentSeatSelectUI& picker) { return picker.SelectedSeatHint->node()->activeSelf(); }
    static bool Interactable(const StudentSeatSelectUI& picker) {
        return picker.yesBtn->interactable() && picker.cancelBtn->interactable();
    }
    // Back to no login and no panel of the classroom.
    void Reset() {
        // Logging out and closing come first, then a frame to carry them out. The bus is cleared
        // last so that events raised by this clean-up are not counted for the next case.
        classroom().StudentAccountLogOut();
        for (std::string_view name : {UILayoutConstants::StudentSeatSelectName, UILayoutConstants::WaitLoadPanelUIName,
                                      UILayoutConstants::StudnetNoClassTipUIName, UILayoutConstants::StudentLoginUIName})
            ClassExtent::closeUI(this, name, false);
        RunFrames(1);
        bus() = {};
    }
};

TEST_F(ClassroomPages, TheCodePageOffersTheLastCodeAndAsksForOneBeforeSending) {
    // The code has to be saved before the page opens, because the check right after opening
    // expects it in the field.
    LocalDataMgr::Instance().SaveClassCode("K7Q2M9");
    StudentLoginUI& page = OpenCodePage();
    EXPECT_EQ(page.InputCode->text(), "K7Q2M9");
    EXPECT_FALSE(page.ErrorText->activeSelf());

    Type(*page.InputCode.get(), "");
    Tap(*page.node(), "Board/SendBtn");
    EXPECT_TRUE(page.ErrorText->activeSelf()) << "an empty code is not sent";
    EXPECT_EQ(Sent(kClassPath), 0);
    // A refused empty code must not hold the button, or the user could not try again.
    EXPECT_TRUE(page.SendBtn->interactable());
    Type(*page.InputCode.get(), "K");
    EXPECT_FALSE(page.ErrorText->activeSelf()) << "typing hides the error";

    // The event is already counted after the one frame that Tap runs; the page is checked one
    // frame later.
    Tap(*page.node(), "BackBtn");
    EXPECT_EQ(bus().Count(BrenvikEventName::RoleSelectOpen), 1);
    RunFrames(1);
    EXPECT_EQ(CodePage(), nullptr);
}

TEST_F(ClassroomPages, AFoundClassReplacesTheCodePageWithThePickerAndKeepsTheCode) {
    struct Case {
        const char* what;
        ScriptedHttpClient::Answer reply;
        bool found;
    };
    // A 200 answer is not enough to count as found: without data it is treated like an error code.
    // The failing rows expect no saved code, so they stand before the one row that saves it.
    const Case cases[] = {{"code 500", Code(500), false},
                          {"an empty answer", Empty(), false},
                          {"200 without data", Ok("null"), false},
                          {"a class", Ok(ClassWith(kFifteen)), true}};
    for (const Case& c : cases) {
        Reset();
        StudentLoginUI& page = OpenCodePage();
        Type(*page.InputCode.get(), "K7Q2M9");
        // The delay keeps the reply out past the single frame of Tap, so the held button can be
        // seen. The eight frames further down then let it arrive.
        Answer(kClassPath, c.reply.After(5), HttpMethod::Post);
        Tap(*page.node(), "Board/SendBtn");
        EXPECT_FALSE(page.SendBtn->interactable()) << c.what << ": held while the lookup runs";
        RunFrames(8);
        EXPECT_EQ(Picker() != nullptr, c.found) << c.what;
        EXPECT_EQ(CodePage() == nullptr, c.found) << c.what;
        EXPECT_EQ(LocalDataMgr::Instance().GetClassCode(), c.found ? "K7Q2M9" : "") << c.what;
        // The event marks a failed lookup here: one for each failure, none when the class is
        // found.
        EXPECT_EQ(bus().Count(BrenvikEventName::StudentLoginOver), c.found ? 0 : 1) << c.what;
        // The page is read only when the lookup failed; a found class has closed it and the
        // reference is dead.
        if (!c.found) {
            EXPECT_TRUE(page.ErrorText->activeSelf()) << c.what;
            EXPECT_TRUE(page.SendBtn->interactable()) << c.what;
        }
    }
}

TEST_F(ClassroomPages, ThePickerWelcomesToTheTeachersClassAndLaysSeatsOutInRowsOfSeven) {
    struct Case {
        int seats;
        int rows;
        int lastRowCards;
    };
    // Rows are the seats divided by seven, rounded up: 15 gives 7 + 7 + 1, so three rows with one
    // card in the last. Exactly 7 must not add an empty second row, and 8 is the first count that
    // needs one.
    const Case cases[] = {{15, 3, 1}, {7, 1, 7}, {8, 2, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        Reset();
        std::vector<std::string> names;
        for (int i = 0; i < c.seats; ++i) names.push_back(kFifteen[static_cast<std::size_t>(i)]);
        StudentSeatSelectUI& picker = OpenPicker(names);
        RunFrames(2);
        EXPECT_EQ(picker.TextClassName->text(), "Welcome to Lin Wei's class!") << c.seats;
        EXPECT_EQ(picker.NoneObj->activeSelf(), c.seats == 0) << c.seats;
        EXPECT_EQ(picker.SeatObj->activeSelf(), c.seats > 0) << c.seats;
        // Without seats there is no last row; the index below would be -1.
        if (c.seats == 0) continue;
        EXPECT_EQ(picker.StudentListUI->itemTotalCount(), c.rows) << c.seats;
        LoopListViewItem* last = picker.StudentListUI->GetShownItemByItemIndex(c.rows - 1);
        ASSERT_NE(last, nullptr) << c.seats;
        int active = 0, hidden = 0;
        // A row holds seven cards whatever its seats, so inactive ones are searched too and the
        // unused ones counted as hidden: with 15 seats the last row has 1 active and 6 hidden.
        for (StudentSeatItem* card : last->node()->GetComponentsInChildren<StudentSeatItem>(true))
            (card->node()->activeSelf() ? active : hidden)++;
        EXPECT_EQ(active, c.lastRowCards) << c.seats;
        EXPECT_EQ(hidden, 7 - c.lastRowCards) << c.seats;
    }
}

TEST_F(ClassroomPages, TheSearchFindsNamesWithoutSpacesOrCaseAndSwitchesFontsForChinese) {
    StudentSeatSelectUI& picker = OpenPicker(kFifteen);
    RunFrames(2);
    ASSERT_EQ(Names(picker).size(), 15u);
    struct Case {
        const char* typed;
        std::vector<std::string> found;
        bool chineseFont;
    };
    // "li ming" is compared as "liming", which is found in "Li Ming" as "liming" and in "LIMING Z"
    // as "limingz". The same picker serves all the rows, so the empty text after 王 shows that
    // clearing the field brings back the full list from a filtered one.
    const Case cases[] = {{"li ming", {"Li Ming", "LIMING Z"}, false},
                          {"王", {"王小明"}, true},
                          {"", kFifteen, false},
                          {"zzz", {}, false}};
    for (const Case& c : cases) {
        Type(*picker.nameinput.get(), c.typed);
        RunFrames(2);
        EXPECT_EQ(Names(picker), c.found) << c.typed;
        EXPECT_FALSE(picker.NoneObj->activeSelf()) << c.typed << ": an empty result is not an empty class";
        // With nothing typed there is no text whose font matters, so the font is checked only for
        // the other rows.
        if (*c.typed)
            EXPECT_EQ(picker.InputText->font(), c.chineseFont ? picker.ChineseFont : picker.EnglishFontRegular) << c.typed;
    }
}

TEST_F(ClassroomPages, ACardShowsTheNameClippedToTenUnits) {
    // Outer spaces are dropped and a Chinese character takes two units. "Alexandria" uses up the
    // ten, so the rest becomes "..."; six Chinese characters would be twelve units, so five are
    // kept; "Bo" fits and gets no dots.
    StudentSeatSelectUI& picker = OpenPicker({"  Alexandria Quinn ", "王小明王小明", "Bo"});
    RunFrames(2);
    EXPECT_EQ(Names(picker), (std::vector<std::string>{"Alexandria...", "王小明王小...", "Bo"}));
}

TEST_F(ClassroomPages, ATapSelectsThatSeatOnlyAndSlidesTheHintInAndCancelUndoesIt) {
    StudentSeatSelectUI& picker = OpenPicker(kFifteen);
    RunFrames(2);
    std::vector<StudentSeatItem*> cards = Cards(picker);
    ASSERT_EQ(cards.size(), 15u);
    ASSERT_TRUE(ui::Tap(*cards[3]->node()));
    RunFrames(1);
    EXPECT_TRUE(picker.Layermask->activeSelf());
    ASSERT_TRUE(picker.CurSelected().has_value());
    // The id shows that the selected record belongs to the tapped slot, which the highlight checks
    // below cannot show by themselves.
    EXPECT_EQ(picker.CurSelected()->id, 1234567890126);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->selState, i == 3) << i;
        EXPECT_EQ(cards[i]->SelectImage->node()->activeSelf(), i == 3) << i;
    }
    EXPECT_TRUE(HintShown(picker));
    // Each showing starts from below.
    picker.ShowHint();
    // Read before time moves on, so these are the starting offsets that ShowHint sets even though
    // the hint was already showing.
    EXPECT_DOUBLE_EQ(picker.SelectedSeatHint->localPosition().y, -500);
    EXPECT_DOUBLE_EQ(picker.HitBtnLayer->localPosition().y, -200);
    Advance(0.12);
    EXPECT_DOUBLE_EQ(picker.SelectedSeatHint->localPosition().y, 0) << "in within 0.1 s";
    Advance(0.6);
    EXPECT_DOUBLE_EQ(picker.HitBtnLayer->localPosition().y, 0) << "the buttons settle";

    Tap(*picker.node(), "SelectedSeatHint/HitBtnLayer/cancelBtn");
    EXPECT_FALSE(picker.CurSelected().has_value());
    for (StudentSeatItem* card : cards) EXPECT_FALSE(card->selState);
    // The selection is cleared at once, but the hint and the mask are given time to slide out
    // before they are checked.
    Advance(0.12);
    EXPECT_FALSE(HintShown(picker));
    EXPECT_FALSE(picker.Layermask->activeSelf());
}

// Every answer to a confirmed seat, one table.
TEST_F(ClassroomPages, AConfirmedSeatLogsTheChildInOrGivesTheButtonsBack) {
    enum class Outcome { Enters, Fails, NoClass };
    struct Case {
        const char* what;
        ScriptedHttpClient::Answer reply;
        Outcome outcome;
    };
    // Only an answer carrying a child logs in. The three failures share one outcome, while code
    // 10037 is kept apart because it closes the seat choice with a notice instead of a retry.
    const Case cases[] = {{"a child login", Ok(kChild), Outcome::Enters},
                          {"200 without data", Ok("null"), Outcome::Fails},
                          {"code 500", Code(500), Outcome::Fails},
                          {"an empty answer", Empty(), Outcome::Fails},
                          {"no class now", Code(10037), Outcome::NoClass}};
    for (const Case& c : cases) {
        Reset();
        StudentSeatSelectUI& picker = OpenPicker(kFifteen);
        RunFrames(2);
        ASSERT_TRUE(ui::Tap(*Cards(picker)[0]->node())) << c.what;
        // The selection test finds the hint in place after 0.12 s and its buttons at rest 0.6 s
        // later, 0.72 s in all, so after 0.8 s the yes button is in its final place for the tap.
        Advance(0.8);
        Answer(kSeatPath, c.reply, HttpMethod::Post);
        // A task request in this test gets an error, so the login is shown to succeed without a
        // task list.
        Answer(kTaskPath, Code(500));
        Tap(*picker.node(), "SelectedSeatHint/HitBtnLayer/yesBtn");
        // Confirming changes the head picture, not just the highlight; the notice test checks that
        // it goes back to the default.
        EXPECT_EQ(Cards(picker)[0]->HeadImage->sprite(), UserMgr::Instance().GetUserHeadSp()) << c.what << ": confirmed";
        RunFrames(4);
        const bool enters = c.outcome == Outcome::Enters;
        EXPECT_EQ(UserMgr::Instance().UserLoginType, enters ? LoginType::student : LoginType::none) << c.what;
        EXPECT_EQ(SavedChild().has_value(), enters) << c.what;
        EXPECT_EQ(Opened(UILayoutConstants::WaitLoadPanelUIName), enters ? 1 : 0) << c.what;
        // The events tell the outcomes apart: StudentSeatSelected for a failure, RoleSelectOpen
        // for no class, and neither for a login.
        EXPECT_EQ(bus().Count(BrenvikEventName::StudentSeatSelected), c.outcome == Outcome::Fails ? 1 : 0) << c.what;
        EXPECT_EQ(bus().Count(BrenvikEventName::RoleSelectOpen), c.outcome == Outcome::NoClass ? 1 : 0) << c.what;
        EXPECT_EQ(Notice() != nullptr, c.outcome == Outcome::NoClass) << c.what;
        if (enters) {
            // The loading screen's opening enters the classroom home, once, in place of the picker.
            for (int i = 0; i < 2; ++i) BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::WaitLoadIconIsOpen);
            RunFrames(1);
            EXPECT_EQ(Opened(UILayoutConstants::StudentAccountMainUIName), 1);
            EXPECT_EQ(Picker(), nullptr);
            // The picker is closed here, so the checks below, which read it through the reference,
            // are left to the cases where it stays open.
            continue;
        }
        // The buttons must be usable as soon as the answer is in; the hint needs the further 0.12
        // s to slide out.
        EXPECT_TRUE(Interactable(picker)) << c.what;
        Advance(0.12);
        EXPECT_FALSE(HintShown(picker)) << c.what;
    }
}

TEST_F(ClassroomPages, APickerClosedWhileItsSeatLogsInIsLeftAlone) {
    StudentSeatSelectUI& picker = OpenPicker(kFifteen);
    RunFrames(2);
    ASSERT_TRUE(ui::Tap(*Cards(picker)[0]->node()));
    Advance(0.8);
    // The delay keeps the request running while the picker is destroyed; the thirty frames then
    // bring the answer in with no panel to receive it.
    Answer(kSeatPath, Code(500).After(20), HttpMethod::Post);
    Tap(*picker.node(), "SelectedSeatHint/HitBtnLayer/yesBtn");
    picker.CloseUIDestroy();
    RunFrames(30);
    // From the close on, the picker is looked up by name, since the reference no longer points to
    // a live panel.
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_EQ(bus().Count(BrenvikEventName::StudentSeatSelected), 1) << "the answer still arrives";
}

TEST_F(ClassroomPages, TheNoticeReturnsToThePickerOrLeadsToTheParent) {
    struct Case {
        const char* control;
        bool savedRecord;
        std::string_view opens;
    };
    // Closing the notice opens no page. Continuing goes to the login page when a user record is
    // saved on the device, and to account creation when there is none.
    const Case cases[] = {{"Dialog/CloseBtn", false, ""},
                          {"Dialog/ContiuneBtn", true, UILayoutConstants::LoginOrCreatNewUIName},
                          {"Dialog/ContiuneBtn", false, UILayoutConstants::CreatAccountNewName}};
    for (const Case& c : cases) {
        Reset();
        // Reset leaves the saved record alone, so it is deleted for each row; otherwise the record
        // of the second row would still be there for the third.
        LocalDataMgr::Instance().DeleteHistoryUserInfo();
        if (c.savedRecord) {
            CreatUserInfoNew record;
            // Setting the id alone is enough for the login page to be chosen.
            record.id = 12;
            LocalDataMgr::Instance().SaveCreatUserInfoNew(&record);
        }
        StudentSeatSelectUI& picker = OpenPicker(kFifteen);
        RunFrames(2);
        ASSERT_TRUE(ui::Tap(*Cards(picker)[1]->node()));
        Advance(0.8);
        Answer(kSeatPath, Code(10037), HttpMethod::Post);
        Tap(*picker.node(), "SelectedSeatHint/HitBtnLayer/yesBtn");
        RunFrames(3);
        ASSERT_NE(Notice(), nullptr) << c.control;
        Tap(*Notice()->node(), c.control);
        RunFrames(1);
        EXPECT_EQ(Notice(), nullptr) << c.control;
        EXPECT_EQ(bus().Count(BrenvikEventName::StudentAfterClassClose), 1) << c.control;
        // The picker stays open beneath the notice, so its reference is still good, and both
        // buttons must leave it without a selection.
        EXPECT_FALSE(picker.CurSelected().has_value());
        for (StudentSeatItem* card : Cards(picker)) {
            EXPECT_EQ(card->HeadImage->sprite(), UserMgr::Instance().GetDefaultHeadSp()) << "the cancelled look";
            EXPECT_FALSE(card->SelectImage->node()->activeSelf());
        }
        Advance(0.12);
        EXPECT_FALSE(HintShown(picker)) << c.control;
        if (c.opens.empty()) continue;
        EXPECT_EQ(Opened(c.opens), 1) << c.control;
        // The source is expected only on the way to account creation; the login route does not
        // check it.
        if (!c.savedRecord)
            EXPECT_EQ(LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()->RegisterSource, "Opening page");
    }
}

TEST_F(ClassroomPages, SnapshotsInBothLanguages) {
    struct Case {
        LanguageTypeVorn language;
        const char* name;
    };
    const Case kCases[] = {{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}};
    // A label fits on one line or, wrapped, in its height.
    const auto labelsFit = [](const Node& panel) {
        // A label wider than its box is taken as wrapped, so its height is what must fit; a
        // narrower one is on one line and passes. The empty-text check catches a label left
        // without a translation.
        for (auto* label : panel.GetComponentsInChildren<LocalizationText>()) {
            const Rect box = label->node()->rectTransform().rect();
            if (label->preferredWidth() > box.width) EXPECT_LE(label->preferredHeight(), box.height) << label->text();
            EXPECT_FALSE(label->text().empty()) << label->node()->name();
        }
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Reset();
        // The language is set after Reset and before a page opens, so the panels are built with
        // the new texts.
        LocaliZationMgr::SetLanguage(c.language);
        StudentLoginUI& page = OpenCodePage();
        Type(*page.InputCode.get(), "");
        // Sending an empty code brings up the error text, so it is part of the label check and the
        // picture.
        Tap(*page.node(), "Board/SendBtn");
        Advance(0.5);
        labelsFit(*page.node());
        KeepSnapshot(DrawScreen(), std::string("classroom-code-") + c.name);
        page.CloseUIDestroy();

        StudentSeatSelectUI& picker = OpenPicker(kFifteen);
        Advance(0.5);
        labelsFit(*picker.node());
        KeepSnapshot(DrawScreen(), std::string("classroom-seats-") + c.name);
        // Each term matches in its own script: "li ming" leaves two cards and 王 leaves one.
        Type(*picker.nameinput.get(), c.language == LanguageTypeVorn::English ? "li ming" : "王");
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("classroom-seats-searched-") + c.name);
        // The search is cleared before tapping, because card 2 is the third name of the full list
        // and a filtered list of one or two cards has no such index.
        Type(*picker.nameinput.get(), "");
        RunFrames(2);
        ASSERT_TRUE(ui::Tap(*Cards(picker)[2]->node()));
        Advance(1);
        // The reply is held back long enough to draw the confirmed seat half a second after the
        // tap; the twelve frames after the picture let it in and open the notice.
        Answer(kSeatPath, Code(10037).After(40), HttpMethod::Post);
        Tap(*picker.node(), "SelectedSeatHint/HitBtnLayer/yesBtn");
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("classroom-seats-confirmed-") + c.name);
        RunFrames(12);
        ASSERT_NE(Notice(), nullptr);
        Advance(0.5);
        labelsFit(*Notice()->node());
        KeepSnapshot(DrawScreen(), std::string("classroom-no-class-") + c.name);

        // The notice and the picker are closed first, so that the last picture shows a newly
        // opened picker for a class without seats.
        Reset();
        OpenPicker({});
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("classroom-seats-empty-") + c.name);
    }
}

}  // namespace
