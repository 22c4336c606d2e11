/*
 * Drives the profile form and the profile chooser through real taps, with scripted server answers
 * and recorded requests, toasts, events and opened panels. The tests follow one path: a list is
 * loaded, a panel opens with data that sets its mode, the user edits or chooses, and the server's
 * answer decides what is kept on the device. Several tests go on to what happens after a save or
 * close, on the home screen or in the login follow-up. Much of this spans frames or timers, so the
 * number of frames run and the time advanced are part of each check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/ProfileTestApp.h"
#include "support/HomeStandInAssets.h"
#include "accounts/profile/ui/AccountDataUI.h"
#include "accounts/profile/ui/SelStudentUI.h"
#include "accounts/profile/ui/SpinDatePickerScript.h"
#include "accounts/profile/ui/StudentBtnItem.h"
#include "accounts/login/CreatAccountLogic.h"
#include "framework/records/PictureBooks.h"
#include "home/liuzi/LiuziShowLogic.h"
#include "net/entities/UserRightData.h"
#include "platform/prefs/PlayerPrefs.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoopListView.h"
#include "platform/ui/LoopListViewItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

using EnterType = AccountData::EnterType;
// The paths serve both to script an answer and to look up what was sent, so a test names the same
// constant on both sides.
constexpr const char* kUpdate = "/api/pb/user/student/update";
constexpr const char* kCreate = "/api/pb/user/student/create";
constexpr const char* kList = "/api/pb/user/student/list";
constexpr const char* kChange = "/api/pb/user/student/default/update";

class ProfileScreens : public ProfileApp {
protected:
    explicit ProfileScreens(std::filesystem::path assetsPath = {}) : ProfileApp(std::move(assetsPath)) {
        LocaliZationMgr::Init();
    }

    // Null when the form is not on the panel stack, which is how the tests see that it has closed.
    // The cast also gives null if another panel type holds that name.
    static AccountDataUI* Form() {
        return dynamic_cast<AccountDataUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::AccountDataName));
    }
    static SelStudentUI* Chooser() {
        return dynamic_cast<SelStudentUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::StudentSelUIName));
    }
    AccountDataUI* OpenForm(EnterType type) {
        // The entry type travels in the event data and sets the form's mode: first profile, new
        // profile or edit. Half a second passes before the form is returned, so that it has
        // settled for taps.
        ClassExtent::openUI(this, UILayoutConstants::AccountDataUIPath, UILayoutConstants::AccountDataName,
                            std::make_shared<AccountData>(type));
        Advance(0.5);
        return Form();
    }
    SelStudentUI* OpenChooser(bool canClose) {
        auto open = std::make_shared<OpenStudentSelUIEventData>();
        // Decides more than the close button: without it the chooser also leaves the selected
        // profile unmarked.
        open->canClose = canClose;
        ClassExtent::openUI(this, UILayoutConstants::StudentSelUIPath, UILayoutConstants::StudentSelUIName, open);
        RunFrames(4);
        return Chooser();
    }
    void Tap(const std::string& path) {
        // The path is resolved in the topmost panel only, so with the form open over the chooser
        // it names nodes of the form. At least one panel must be open, since back() on an empty
        // stack is undefined.
        const Node* target = UIManager::Instance()->uiStack.back()->node()->Find(path);
        ASSERT_TRUE(target) << path;
        ASSERT_TRUE(ui::Tap(*target)) << path;
        RunFrames(1);
    }
    // Types into the name field as a user does: focus, replace the text, leave the field.
    void TypeName(const std::string& text) {
        InputField& field = *Form()->inputName.get();
        // The tap gives the field focus, which brings back the whole name if a shortened one was
        // on show; the text is replaced only after that.
        Tap("Dialog/NameBg/inputName");
        field.SetTextWithoutNotify("");
        field.InsertText(text);
        field.DeactivateInputField();
        RunFrames(1);
    }
    void SetAge(int age) {
        Form()->age->MoveToAge(age);
        // Gives the picker time to spin and snap, because the chosen age is read from the snapped
        // item.
        Advance(2);
    }
    void SwitchGendersOff() {
        // Taps only a toggle that is on, since tapping one that is off would select it. With none
        // left on, the saved gender is an empty string.
        for (Node* child : Form()->gender->Children())
            if (auto* toggle = child->GetComponent<Toggle>(); toggle && toggle->isOn()) Tap("Dialog/gender/" + child->name());
    }
    static std::vector<std::string> ButtonNames() {
        std::vector<std::string> names;
        // Skips empty entries, so a position in the returned list equals an index into creatStus
        // only when no earlier entry is empty. The same holds for Marks, while TapProfile takes
        // the raw index.
        for (const auto& item : Chooser()->creatStus)
            if (item) names.push_back(item->NameText->text());
        return names;
    }
    static std::vector<bool> Marks() {
        std::vector<bool> marks;
        for (const auto& item : Chooser()->creatStus)
            if (item) marks.push_back(item->IsSelected());
        return marks;
    }
    void TapProfile(std::size_t index) {
        ASSERT_LT(index, Chooser()->creatStus.size());
        ASSERT_TRUE(ui::Tap(*Chooser()->creatStus[index]->node()));
        RunFrames(1);
    }
};

TEST_F(ProfileScreens, TheFirstProfileCannotBeSkippedAndIsSavedOnlyWhenTheServerTakesIt) {
    students().SetUserBabyToNormal();
    CreatUserInfoNew record;
    // A marker value: as long as it is still there, nothing has written the new profile to the
    // user record.
    record.babyName = "before";
    UserMgr::Instance().UserInfoNew = record;
    ASSERT_NE(OpenForm(EnterType::Register), nullptr) << log.All();
    EXPECT_FALSE(Form()->close_->interactable());
    // Age 5 is sent as a birthday of 2021-1-1, which fits a current year of 2026: 2026 - 5 = 2021.
    SetAge(5);
    SwitchGendersOff();

    Answer(HttpMethod::Post, kUpdate, Code(500));
    Tap("Dialog/save");
    RunFrames(3);
    EXPECT_EQ(BodyOf(kUpdate).dump(),
              R"({"name":"Vorn kid","avatar":"","birthday":"2021-1-1T00:00:00.000Z","gender":""})");
    EXPECT_EQ(toasts, (std::vector<std::string>{"CreatStudentError"}));
    ASSERT_NE(Form(), nullptr) << "a refused save leaves the form open";
    // The refused save has not touched the local student, who still has the default birthday and
    // not the 2021 one that was sent.
    EXPECT_EQ(students().GetSelStudent()->birthday, "2023-1-1");
    EXPECT_EQ(UserMgr::Instance().UserInfoNew->babyName, "before");
    EXPECT_EQ(Raised(BrenvikEventName::UpdataUserInfo), 0);
    EXPECT_FALSE(Form()->save->interactable());
    // The button is off right after the tap, and even the server's refusal does not bring it back
    // early; 3.1 s is just past the lock.
    Advance(3.1);
    EXPECT_TRUE(Form()->save->interactable()) << "save works again 3 seconds after the tap";

    Answer(HttpMethod::Post, kUpdate, Ok("null"));
    Answer(HttpMethod::Get, kList, Ok("[]"));
    // Counted just before the tap, because earlier steps may already have asked for the list; only
    // the difference matters.
    const int listsBefore = Sent(kList);
    Tap("Dialog/save");
    RunFrames(4);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Sent(kList), listsBefore + 2) << "the save's own reload, then the sign-up follow-up's";
    EXPECT_EQ(students().GetSelStudent()->birthday, "2021-1-1");
    EXPECT_EQ(UserMgr::Instance().UserInfoNew->babyName, "Vorn kid");
    // Read back from the device's storage, to show that the save reached the stored record and not
    // just the objects in memory.
    const auto stored = LocalDataMgr::Instance().GetHistoryUserInfoData();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->birthday, "2021-1-1");
    EXPECT_EQ(Raised(BrenvikEventName::UpdataUserInfo), 1);
}

TEST_F(ProfileScreens, ALongNameIsShownShortAndSavedWhole) {
    struct Case { std::string typed, shown; };
    const std::string letters20 = "abcdefghijklmnopqrst";
    const std::string cjk10 = "一二三四五六七八九十";
    // The first name has 20 + 10 = 30 letters and is shown as its first 20 followed by dots, while
    // "Mia" is short enough to stay as it is.
    for (const Case& c : {Case{letters20 + "uvwxyzabcd", letters20 + "..."}, {cjk10, cjk10 + "..."},
                          {"Mia", "Mia"}}) {
        // Loaded again for each name, so each pass edits the same stored profile and not the
        // result of the last save.
        LoadList(R"([{"id":7,"name":"Mia","selected":true,"birthday":"2020-1-1"}])");
        ASSERT_NE(OpenForm(EnterType::UpdateStudent), nullptr);
        TypeName(c.typed);
        EXPECT_EQ(Form()->inputName->text(), c.shown) << c.typed;
        // Focusing the field swaps the short form for the full text. Without this, an edit would
        // start from the dots and the save could send them.
        Tap("Dialog/NameBg/inputName");
        EXPECT_EQ(Form()->inputName->text(), c.typed) << c.typed << ": focus shows the whole name";
        Form()->inputName->DeactivateInputField();
        RunFrames(1);
        Answer(HttpMethod::Post, kUpdate, Ok("null"));
        Tap("Dialog/save");
        RunFrames(3);
        // The request carries the typed name even though the field was showing the shortened one
        // when save was tapped.
        EXPECT_EQ(BodyOf(kUpdate)["name"], c.typed);
        EXPECT_EQ(Form(), nullptr) << c.typed;
    }
}

TEST_F(ProfileScreens, TheAvatarsOfTheSecondGroupFollowTheFirstGroups) {
    LoadList(R"([{"id":7,"name":"Mia","selected":true}])");
    ASSERT_NE(OpenForm(EnterType::UpdateStudent), nullptr);
    Tap("Dialog/headPor");
    EXPECT_TRUE(Form()->headPorGame->activeSelf());
    Tap("Dialog/headPorGame/headPorList1/Head3");
    // The ids start at 0 and run on across the groups: Head3 is position 2 of the second group,
    // and 6 + 2 = 8, so the first group takes up the ids 0 to 5.
    EXPECT_EQ(AccountDataUI::headPhtoSelID(), 8);
    EXPECT_EQ(Form()->headPor->sprite(), UserMgr::Instance().headSprs[8]);
    EXPECT_FALSE(Form()->headPorGame->activeSelf());
    // Choosing a head has closed the list, so it must be opened again before the next choice.
    Tap("Dialog/headPor");
    Tap("Dialog/headPorGame/headPorList/Head2");
    EXPECT_EQ(AccountDataUI::headPhtoSelID(), 1);
}

TEST_F(ProfileScreens, TheAgePickerSpinsThroughThreeToTwentyAndSnapsTheAgeRed) {
    LoadList(R"([{"id":7,"name":"Mia","selected":true,"birthday":"2020-1-1"}])");
    ASSERT_NE(OpenForm(EnterType::UpdateStudent), nullptr);
    SpinDatePickerScript& picker = *Form()->age.get();
    // The 18 ages from 3 to 20 form a ring: the value is the wrapped index plus 3. Index 17 gives
    // 20, 18 wraps to 0 and gives 3, and -1 wraps to 17 and gives 20.
    for (const auto& [index, shown] : {std::pair{-1, 20}, {0, 3}, {17, 20}, {18, 3}})
        EXPECT_EQ(picker.ItemValue(index), shown) << index;
    EXPECT_EQ(picker.ageText, "6") << "opened on the profile's age";
    for (const int age : {5, 10, 11, 18}) {
        SetAge(age);
        EXPECT_EQ(picker.ageText, std::to_string(age));
        // The colour is compared by item index, so exactly the snapped item must be red and each
        // other shown item must not be.
        const int snapped = picker.mListViewAge->CurSnapNearestItemIndex();
        for (LoopListViewItem* item : picker.mListViewAge->ShownItems()) {
            Text* label = item->node()->GetComponentInChildren<Text>(true);
            // Red is tested by limits on two channels, so a slightly different shade still passes.
            const bool red = label->color.r > 0.8 && label->color.g < 0.3;
            EXPECT_EQ(red, item->itemIndex == snapped) << age << " item " << item->itemIndex;
            if (item->itemIndex == snapped) {
                EXPECT_EQ(label->text(), std::to_string(age));
            }
        }
    }
}

TEST_F(ProfileScreens, ANewProfileIsAnnouncedHalfASecondAfterTheServerTookIt) {
    LoadList(TwoStudents());
    ASSERT_NE(OpenForm(EnterType::CreatRole), nullptr);
    EXPECT_TRUE(Form()->close_->interactable());
    EXPECT_TRUE(Form()->AddProfileTitle->activeSelf());
    EXPECT_EQ(Form()->inputName->text(), "Vorn kid") << "a new profile starts as the default one";
    Answer(HttpMethod::Post, kCreate, Ok(R"({"id":9})"));
    Tap("Dialog/save");
    RunFrames(3);
    // The server has answered by now, but the announcement waits; 0.6 s then takes the test past
    // the half second.
    EXPECT_EQ(Raised(BrenvikEventName::CreatStudentSuccess), 0);
    Advance(0.6);
    EXPECT_EQ(Raised(BrenvikEventName::CreatStudentSuccess), 1);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_EQ(Raised(BrenvikEventName::UpdataUserInfo), 0) << "nothing else changes on the device";
}

TEST_F(ProfileScreens, ClosingAnEditJustClosesIt) {
    LoadList(TwoStudents());
    // The chooser is opened first so that the form lies on top of it, and closing the form can be
    // seen to leave the panel beneath alone.
    ASSERT_NE(OpenChooser(true), nullptr);
    ASSERT_NE(OpenForm(EnterType::UpdateStudent), nullptr);
    EXPECT_FALSE(Form()->AddProfileTitle->activeSelf());
    toasts.clear();
    // The chooser has already loaded the list, so the check compares with this count and not with
    // zero.
    const int listsBefore = Sent(kList);
    Tap("Dialog/close_");
    RunFrames(2);
    EXPECT_EQ(Form(), nullptr);
    EXPECT_NE(Chooser(), nullptr) << "the panel beneath stays";
    EXPECT_EQ(Raised(BrenvikEventName::LikeToSignSuc), 0);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(Sent(kList), listsBefore) << "no sign-up follow-up";
}

// The home screen beneath the profile form, as after a sign-up.
class FavouriteSignUp : public ProfileScreens {};

// A sign-up that began from the favourite button of the end-of-book page likes the book
// being read once the profile form closes; from any other page the page itself does.
TEST_F(FavouriteSignUp, ClosingTheFormLikesTheBookBeingReadOnlyFromTheEndOfBookPage) {
    struct Case {
        const char* page;
        int likes, likeToSign;
    };
    // Opened once for both cases and kept beneath the form, because the behaviour after closing
    // belongs to a sign-up made from the home screen.
    ClassExtent::openUI(this, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
    for (const Case& c : {Case{"Complete Reading Page", 1, 0}, Case{"Home Page", 0, 1}}) {
        SCOPED_TRACE(c.page);
        // Requests and events are cleared for each case, since the second one expects no like
        // request at all and would otherwise find the first one's.
        http->Clear();
        events.clear();
        LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()->RegisterSource =
            std::string(AmplitudeEventName::RegisterSource5);
        // The source is the same in both cases, so the current page alone decides between liking
        // the book and raising the event.
        LoadBookDataMgr::Instance().CurrentPage = c.page;
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = "B7";
        // Puts the app into the reading state with book B7, which is where the like request gets
        // its book code from.
        RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, book);
        ASSERT_NE(OpenForm(EnterType::Default), nullptr);
        Answer(HttpMethod::Post, "/api/pb/mybooks/user/like", Ok("null"));
        Tap("Dialog/close_");
        RunFrames(3);
        EXPECT_EQ(Form(), nullptr);
        EXPECT_EQ(Sent("/api/pb/mybooks/user/like"), c.likes);
        if (c.likes) EXPECT_EQ(BodyOf("/api/pb/mybooks/user/like"), json::Json({{"bookCode", "B7"}}));
        // Exactly one of the two outcomes happens in each case: a like request without the event,
        // or the event without a request.
        EXPECT_EQ(Raised(BrenvikEventName::LikeToSignSuc), c.likeToSign);
    }
}

// The first profile saved after a sign-up ends the registration on the home screen: the
// new-registration reward shows once, unless it was shown before.
TEST_F(FavouriteSignUp, TheEndOfARegistrationShowsTheNewRegistrationRewardOnce) {
    struct Case {
        const char* what;
        std::optional<UserRightData> rights;
        int shownBefore;  // the stored "isShowIncentive"
        int rewardPanels;
    };
    // The cases differ in one input at a time from the first: the stored flag in the second, the
    // missing rights in the third. Either change alone keeps the reward from showing.
    const Case cases[] = {
        {"hearts due", UserRightData{true, 2, 5}, 0, 1},
        {"the reward shown before", UserRightData{true, 2, 5}, 1, 0},
        {"no rights", std::nullopt, 0, 0},
    };
    ClassExtent::openUI(this, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
    Answer(HttpMethod::Post, kUpdate, Ok("null"));
    Answer(HttpMethod::Get, kList, Ok("[]"));
    // A reference into the shared logic object, so the value read after the save is the one the
    // app changed.
    auto& path = LogicMgr::Instance().GetLogicObjectByType<LiuziShowLogic>()->OpenPath;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set back for each case because a finished registration leaves 2 here; without the reset
        // the later checks would pass on the old value.
        path = 1;
        UserMgr::Instance().newRegisterRights = c.rights;
        PlayerPrefs::SetInt(LocalDataMgr::Instance().ShowIncentiveKey, c.shownBefore);
        ASSERT_NE(OpenForm(EnterType::Register), nullptr);
        // Cleared after the form has opened, so the count covers only panels opened by the save
        // and what follows it.
        opened.clear();
        Tap("Dialog/save");
        RunFrames(4);
        EXPECT_EQ(Form(), nullptr);
        EXPECT_EQ(path, 2);
        EXPECT_EQ(std::ranges::count(opened, UILayoutConstants::HeartAwardName), c.rewardPanels);
        // Closed even where none was shown, so a reward left open cannot affect the next case.
        ClassExtent::closeUI(this, UILayoutConstants::HeartAwardName, false);
        RunFrames(2);
    }
}

// Builds a list with ids from 1 to count and marks the second profile as selected. Profiles(3)
// gives Kid 1, Kid 2 and Kid 3 with Kid 2 selected; Profiles(1) has no selected profile, and
// Profiles(0) is an empty list.
std::string Profiles(int count) {
    std::string list;
    for (int i = 1; i <= count; ++i)
        list += (list.empty() ? "" : ",") + std::string(R"({"id":)") + std::to_string(i) + R"(,"name":"Kid )" +
                std::to_string(i) + R"(","selected":)" + (i == 2 ? "true" : "false") + "}";
    return "[" + list + "]";
}

TEST_F(ProfileScreens, TheChooserShowsTheProfilesAndMarksTheSelectedOneOnlyWithItsCloseButton) {
    LoadList(R"([{"id":7,"name":"  Maximiliana  ","selected":false},{"id":8,"name":"小宝贝贝","selected":true}])");
    ASSERT_NE(OpenChooser(true), nullptr);
    // The spaces around the name are dropped first, then its 11 letters are cut to 9 and dots are
    // added. The four-character name fits whole.
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Maximilia...", "小宝贝贝"}));
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(Chooser()->CreatBtn->interactable());
    Chooser()->CloseUIDestroy();
    RunFrames(1);

    ASSERT_NE(OpenChooser(false), nullptr);
    EXPECT_FALSE(Chooser()->closeBtn->node()->activeSelf());
    // The loaded list still has a selected profile; it goes unmarked only because the chooser
    // cannot be closed.
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false}));
    Chooser()->CloseUIDestroy();
    RunFrames(1);

    // Exactly 20 profiles: all of them are still shown, but the add button is already off.
    LoadList(Profiles(20));
    ASSERT_NE(OpenChooser(true), nullptr);
    EXPECT_EQ(ButtonNames().size(), 20u);
    EXPECT_FALSE(Chooser()->CreatBtn->interactable()) << "at most 20 profiles";
}

TEST_F(ProfileScreens, AChooserWhoseListFailsOffersOnlyTheAddButton) {
    Answer(HttpMethod::Get, kList, Code(500));
    ASSERT_NE(OpenChooser(true), nullptr);
    EXPECT_TRUE(ButtonNames().empty());
    EXPECT_TRUE(Chooser()->CreatBtn->interactable());
    Tap("Dialog/CreatBtn");
    // The tap has put the form on top of the chooser, and the entry type shows that it opened to
    // create a profile, not to edit one.
    RunFrames(2);
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->accountData->enterType, EnterType::CreatRole);
}

TEST_F(ProfileScreens, AChoiceLocksTheChooserUntilTheServerAnswersOrTheLockEnds) {
    UserMgr::Instance().UserEntity.status = 1;
    LoadList(Profiles(3));
    ASSERT_NE(OpenChooser(false), nullptr);

    // The server refuses: a second tap within the lock is ignored; after it the same button works.
    Answer(HttpMethod::Post, kChange, Code(500));
    TapProfile(0);
    // Falls within the lock set by the tap before, so only one request may go out even though
    // another profile was tapped.
    TapProfile(1);
    RunFrames(3);
    EXPECT_EQ(Sent(kChange), 1);
    // The mark follows the tap at once and stays during the lock, although the server has already
    // refused; it is taken away when the lock ends.
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false}));
    Advance(1.5);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false})) << "no choice was made";
    TapProfile(0);
    RunFrames(3);
    EXPECT_EQ(Sent(kChange), 2);

    // The server takes it: the login goes on and the chooser closes.
    Advance(1.5);
    // The answer is changed only after the lock has run out, so the next tap is accepted and gets
    // the success.
    Answer(HttpMethod::Post, kChange, Ok(R"({"jwtToken":"t2","seatId":0})"));
    TapProfile(2);
    RunFrames(4);
    EXPECT_EQ(Raised(BrenvikEventName::ChangeStudent), 1);
    EXPECT_EQ(Chooser(), nullptr);
    // The login goes on after the chooser has closed, so its final event needs a few more frames.
    RunFrames(4);
    EXPECT_EQ(Raised(BrenvikEventName::PostLoginOver), 1) << "the login follow-up ran";
}

TEST_F(ProfileScreens, ANewProfileRebuildsTheChooser) {
    LoadList(Profiles(2));
    ASSERT_NE(OpenChooser(true), nullptr);
    // The new answer must be in place before the event is sent, because the chooser fetches the
    // list again in response.
    Answer(HttpMethod::Get, kList, Ok(Profiles(3)));
    // Sent directly instead of saving a form, which keeps the test to the chooser's own reaction.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CreatStudentSuccess);
    RunFrames(4);
    EXPECT_EQ(ButtonNames(), (std::vector<std::string>{"Kid 1", "Kid 2", "Kid 3"}));
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
}

// Both screens at full size in both languages, kept for review.
TEST_F(ProfileScreens, SnapshotsInBothLanguages) {
    struct Case { LanguageTypeVorn language; const char* name; };
    Screen::SetResolution(1920, 1080);
    // The second profile has no gender and no selected field, so the chooser is also drawn from an
    // incomplete record.
    LoadList(R"([{"id":7,"name":"Mia","selected":true,"birthday":"2019-1-1","gender":2},)"
             R"({"id":8,"name":"小宝","birthday":"2021-1-1"}])");
    for (const Case c : {Case{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        // Set before the panels open, and both are closed at the end of the pass, so each picture
        // comes from panels built in its own language.
        LocaliZationMgr::SetLanguage(c.language);
        ASSERT_NE(OpenChooser(true), nullptr);
        Advance(0.5);
        KeepSnapshot(DrawScreen(), std::string("profile-chooser-") + c.name);
        ASSERT_NE(OpenForm(EnterType::UpdateStudent), nullptr);
        // Longer than the wait for the chooser, so that the age picker has come to rest before the
        // picture is taken.
        Advance(2);
        KeepSnapshot(DrawScreen(), std::string("profile-form-") + c.name);
        for (auto* label : Form()->node()->GetComponentsInChildren<LocalizationText>()) {
            // A label may not need more width than its box has, which catches a translation too
            // long for the layout; the next check catches a missing one.
            EXPECT_LE(label->preferredWidth(), label->node()->rectTransform().rect().width) << label->text();
            EXPECT_FALSE(label->text().empty()) << label->node()->name();
        }
        // The form goes first because it lies on top of the chooser.
        Form()->CloseUIDestroy();
        Chooser()->CloseUIDestroy();
        RunFrames(2);
    }
}

}  // namespace
}  // namespace folimo::test
