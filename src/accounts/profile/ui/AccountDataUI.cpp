/*
 * Runs the form that adds or edits a child profile. InitUI binds the controls and fills them from
 * the selected profile or from defaults; SaveOnClick gathers them and sends them through
 * StudentLogic. After a success Saved branches on the enter type: a new role raises an event and
 * closes, while the other types first copy the values into the local profile and user record.
 * Closing after sign-up also starts the follow-up and may lead back to the main page. Delayed
 * steps take the form's cancellation token.
 */
#include "accounts/profile/ui/AccountDataUI.h"

#include <charconv>
#include <vector>

#include "accounts/input/RegexUtil.h"
#include "accounts/login/CreatAccountLogic.h"
#include "accounts/profile/StudentLogic.h"
#include "accounts/profile/ui/SpinDatePickerScript.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocalizationText.h"
#include "framework/records/PictureBooks.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/liuzi/LiuziShowLogic.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "accounts/profile/StudentInfo.h"
#include "net/session/UserMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/RuntimeStorage.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Toggle.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/update/StartPlayTipLogic.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AccountDataUI);
FOLIMO_REGISTER_UI_ACTION(AccountDataUI, HeadPorClick);
FOLIMO_REGISTER_UI_ACTION(AccountDataUI, SaveOnClick);
FOLIMO_REGISTER_UI_ACTION(AccountDataUI, QuitBtnClick);

namespace {
// The initialiser is run for its side effect of describing the fields while static objects are
// built; the bool itself is not read.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AccountDataUI>("AccountDataUI")
        .Field("headPor", &AccountDataUI::headPor)
        .Field("headPorGame", &AccountDataUI::headPorGame)
        .Field("headPorList", &AccountDataUI::headPorList)
        .Field("headPorList1", &AccountDataUI::headPorList1)
        .Field("inputName", &AccountDataUI::inputName)
        .Field("age", &AccountDataUI::age)
        .Field("gender", &AccountDataUI::gender)
        .Field("close_", &AccountDataUI::close_)
        .Field("save", &AccountDataUI::save)
        .Field("AddProfileTitle", &AccountDataUI::AddProfileTitle)
        .Field("title", &AccountDataUI::title);
    return true;
}();

constexpr double kMoveAgeWait = 0.2;
constexpr double kSaveAgainWait = 3;
constexpr double kCreatRoleWait = 0.5;
constexpr int kNameWidth = 20;
constexpr std::string_view kEllipsis = "...";
constexpr std::string_view kDefaultName = "Vorn kid";
constexpr std::string_view kClickSave = "Click Save";
constexpr std::string_view kClickCloseFile = "Click Close File";
constexpr std::string_view kCompleteReadingPage = "Complete Reading Page";

// Index and picture of the chosen head, kept together outside any single form object. The two
// accessors below return references into this one record, so assigning through them changes the
// stored choice.
struct HeadChoice {
    int id = 0;
    std::shared_ptr<Sprite> sprite;
};

// The sign-up began from the favourite button of the end-of-book page: that book is liked.
void LikeTheBookBeingRead() {
    const auto book = RuningBehaviorStateMgr::Instance().GetReadingBookData();
    auto* mybooks = LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>();
    // The book, its code and the book logic may each be absent; then nothing is liked.
    if (book && book->bookCode && mybooks) mybooks->PostLikeBook(*book->bookCode, nullptr);
}

void LogEvent(std::string_view event) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(event);
}

void Interactable(const Ref<Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

// Children without a Toggle are skipped, so positions count toggles alone. For the gender group
// that position is the gender code itself, which makes the order of the children part of the data:
// the second toggle stands for 1.
std::vector<Toggle*> Toggles(const Ref<Node>& parent) {
    std::vector<Toggle*> toggles;
    if (!parent) return toggles;
    for (Node* child : parent->Children())
        if (auto* toggle = child->GetComponent<Toggle>()) toggles.push_back(toggle);
    return toggles;
}

// The whole text must be a number: "7" gives 7, while "7 years" and an empty text give 0.
int AgeOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// May be null, so callers test the result before using it.
StudentLogic* Students() { return LogicMgr::Instance().GetLogicObjectByType<StudentLogic>(); }
}  // namespace

int& AccountDataUI::headPhtoSelID() { return RuntimeStatic<HeadChoice>::Get().id; }
std::shared_ptr<Sprite>& AccountDataUI::headPhtoSelSP() { return RuntimeStatic<HeadChoice>::Get().sprite; }

// Counts as Default until InitUI has stored the opening data.
AccountData::EnterType AccountDataUI::Type() const {
    return accountData ? accountData->enterType : AccountData::EnterType::Default;
}

void AccountDataUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Opening data that is null or of another type gives a null pointer here, and the form then
    // opens as Default.
    const auto* open = dynamic_cast<const AccountData*>(data.get());
    accountData = std::make_shared<AccountData>(open ? *open : AccountData());
    if (headPor) headPor->SetSprite(UserMgr::Instance().GetUserHeadSp());

    Interactable(close_, true);
    Interactable(save, true);
    BindHeadButtons(headPorList, 0);
    // The second group continues the numbering of the first: with 6 children in the first, its own
    // start at 6.
    BindHeadButtons(headPorList1, headPorList ? static_cast<int>(headPorList->Children().size()) : 0);
    if (inputName) {
        // Old listeners are removed first, so that opening the form again does not run a handler
        // twice for one edit.
        inputName->onEndEdit.RemoveAllListeners();
        inputName->onEndEdit.AddListener([this](const std::string& text) { nameLengthChange(text); });
        inputName->onSelect.RemoveAllListeners();
        inputName->onSelect.AddListener([this](const std::string& text) { InputName(text); });
    }

    StudentLogic* students = Students();
    const auto selected = students ? students->GetSelStudent() : nullptr;
    fullName = selected ? selected->name : "";

    const bool adding = Type() == AccountData::EnterType::Register || Type() == AccountData::EnterType::CreatRole;
    // A copy in either case, so nothing shown or typed here touches the shared profile before a
    // save succeeds. Adding starts from the default child, and so does editing when no profile is
    // selected.
    const StudentInfo source = adding || !selected ? StudentInfo(std::string()) : *selected;
    ShowProfile(source);

    if (AddProfileTitle) AddProfileTitle->SetActive(adding);
    if (title) title->SetKey(adding ? "ADD_PROFILE" : "EDIT_PROFILE");
    // The first profile cannot be skipped.
    if (Type() == AccountData::EnterType::Register) Interactable(close_, false);
}

void AccountDataUI::BindHeadButtons(const Ref<Node>& group, int firstIndex) {
    if (!group) return;
    const auto buttons = group->Children();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = buttons[i]->GetComponent<Button>();
        if (!button) continue;
        // The index is the child's position, counted even over children without a button, so it
        // has to match the order of the head pictures.
        const int index = firstIndex + static_cast<int>(i);
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, index] { SelectHead(index); });
    }
}

void AccountDataUI::ShowProfile(const StudentInfo& source) {
    if (headPor) headPor->SetSprite(UserMgr::Instance().GetUserHeadSp());
    const auto toggles = Toggles(gender);
    // A gender code without a matching toggle leaves the group as it is.
    if (source.gender >= 0 && source.gender < static_cast<int>(toggles.size())) toggles[source.gender]->SetIsOn(true);
    if (inputName) inputName->SetTextWithoutNotify(source.GetNameSplit());
    if (age) age->ageText = source.GetAgeString();
    // The age text is set at once and the picker follows after a short wait, so a save in between
    // already reads the right age.
    MoveAgeLater(source.GetAgeInt(), Ct()).Forget();
}

Task<> AccountDataUI::MoveAgeLater(int ageValue, CancellationToken ct) {
    co_await Delay(kMoveAgeWait, ct);
    if (age) age->MoveToAge(ageValue);
}

void AccountDataUI::HeadPorClick() {
    if (headPorGame) headPorGame->SetActive(true);
}

void AccountDataUI::SelectHead(int index) {
    const auto& heads = UserMgr::Instance().headSprs;
    // An index without a picture is ignored, and the picker stays open.
    if (index < 0 || index >= static_cast<int>(heads.size())) return;
    if (headPor) headPor->SetSprite(heads[index]);
    // Index and picture are stored as a pair, so the number sent on saving belongs to the picture
    // on show.
    headPhtoSelID() = index;
    headPhtoSelSP() = heads[index];
    if (headPorGame) headPorGame->SetActive(false);
}

// Keeps the whole name in fullName while the field shows a shortened one. A text containing "..."
// is taken for the shortened view and does not replace fullName, unless that is still empty.
void AccountDataUI::nameLengthChange(const std::string& text) {
    if (text.find(kEllipsis) == std::string::npos || fullName.empty()) fullName = text;
    if (text.empty() || !inputName) return;
    // A text at least 20 units wide shows its first 20 units (whole characters) and "...".
    if (RegexUtil::NewTextClipByLength(kNameWidth - 1, text) == text) return;
    const std::string clipped = RegexUtil::NewTextClipByLength(kNameWidth, text);
    // With 25 letters the clip at 20 differs and already ends in "...". With exactly 20 letters it
    // returns the text unchanged, so the dots are added here.
    inputName->SetTextWithoutNotify(clipped == text ? text + std::string(kEllipsis) : clipped);
}

// Puts the full name back when the field is selected, so the user edits the real name and not the
// shortened view; nameLengthChange shortens it again when editing ends.
void AccountDataUI::InputName(const std::string& text) {
    if (inputName && text.find(kEllipsis) != std::string::npos) inputName->SetTextWithoutNotify(fullName);
}

void AccountDataUI::SaveOnClick() {
    std::string name = inputName ? inputName->text() : "";
    // An empty field or a shortened view stands for the name kept in fullName; the default name
    // comes last, when that is empty too.
    if (name.empty() || name.find(kEllipsis) != std::string::npos) name = fullName;
    if (name.empty()) name = kDefaultName;

    std::string genderText;
    const auto toggles = Toggles(gender);
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i]->isOn()) genderText = std::to_string(i);
    // With no toggle on, genderIndex keeps its earlier value and the server is sent an empty
    // gender.
    if (!genderText.empty()) genderIndex = AgeOf(genderText);

    // Locks the button against repeated taps. The unlocking is timed and does not wait for the
    // answer, so a refused save can be tried again.
    Interactable(save, false);
    EnableSaveLater(Ct()).Forget();

    const int ageValue = age ? AgeOf(age->ageText) : 0;
    // In 2025 an age of 5 gives "2020-1-1T00:00:00.000Z", and an unreadable age counts as 0 and
    // gives the current year.
    const std::string birthday = std::to_string(StudentInfo::CurrentYear() - ageValue) + "-1-1T00:00:00.000Z";
    StudentLogic* students = Students();
    if (!students) return;
    const std::string avatar = std::to_string(headPhtoSelID());
    // The answer may come after the form is gone, so the callback, which uses this, is tied to the
    // form's liveness. Name and age are captured by value and stay as they were at the tap.
    const auto saved = BindToLife(Liveness(), [this, name, ageValue] { Saved(name, ageValue); }, "profile form");
    // Only the chooser's form creates a profile. The first profile after sign-up goes through the
    // update below, although its title says it is being added.
    if (Type() == AccountData::EnterType::CreatRole) {
        students->CreatStudent(name, avatar, birthday, genderText, saved);
        return;
    }
    students->UpdateStudent(name, avatar, birthday, genderText, saved);
    LogEvent(kClickSave);
}

Task<> AccountDataUI::EnableSaveLater(CancellationToken ct) {
    co_await Delay(kSaveAgainWait, ct);
    Interactable(save, true);
}

void AccountDataUI::Saved(const std::string& name, int ageValue) {
    switch (Type()) {
        case AccountData::EnterType::CreatRole:
            // The selected profile is left alone here, because the values belong to a different,
            // new child.
            CreatRoleDone(Ct()).Forget();
            return;
        case AccountData::EnterType::UpdateStudent: {
            ApplyLocalProfile(name, ageValue);
            auto& user = UserMgr::Instance();
            user.GetUserData();
            if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) {
                // An index outside the gender names falls back to the first name, which keeps the
                // lookup below in range.
                const std::size_t index = genderIndex >= 0 && genderIndex < static_cast<int>(user.Gender.size())
                                              ? static_cast<std::size_t>(genderIndex)
                                              : 0;
                analytics->SetGenderSuccessfully(user.Gender[index]);
                analytics->SetAgeSuccessfullly(age ? age->ageText : "");
            }
            CloseUIDestroy();
            return;
        }
        default:
            ApplyLocalProfile(name, ageValue);
            // Reached for Register and Default, whose closing may go on to the sign-up follow-up
            // and the main page.
            CloseBtnClick();
    }
}

Task<> AccountDataUI::CreatRoleDone(CancellationToken ct) {
    co_await Delay(kCreatRoleWait, ct);
    // Raised before the form is destroyed, and after a wait that gives the list reload started by
    // the save some time.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CreatStudentSuccess);
    CloseUIDestroy();
}

// Only after the server took the profile: a refused save changes nothing here.
void AccountDataUI::ApplyLocalProfile(const std::string& name, int ageValue) {
    StudentLogic* students = Students();
    const auto selected = students ? students->GetSelStudent() : nullptr;
    if (selected) {
        // The selected profile is normally the cached list's own entry, so these edits show up in
        // the list without waiting for a reload.
        selected->avatar = std::to_string(headPhtoSelID());
        selected->name = name;
        selected->gender = genderIndex;
        selected->SetBirthday(ageValue);
    }
    auto& record = UserMgr::Instance().UserInfoNew;
    if (record) {
        record->sysAvatar = headPhtoSelID();
        record->babyName = name;
        record->gender = genderIndex;
        // Copied after SetBirthday has run, so the record and the profile carry the same date.
        if (selected) record->birthday = selected->birthday;
        LocalDataMgr::Instance().SaveCreatUserInfoNew(&*record);
    }
    // Sent last, so listeners read the values already changed above.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UpdataUserInfo);
}

void AccountDataUI::QuitBtnClick() {
    LogEvent(kClickCloseFile);
    CloseBtnClick();
}

void AccountDataUI::CloseBtnClick() {
    // Both buttons are locked first, so a second tap cannot start the follow-up or the page change
    // again.
    Interactable(close_, false);
    Interactable(save, false);
    const AccountData::EnterType type = Type();
    // Only the first profile after sign-up goes on with the sign-up; the other forms just close.
    if (type != AccountData::EnterType::Register && type != AccountData::EnterType::Default) {
        CloseUIDestroy();
        return;
    }
    auto* signUp = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>();
    // Not awaited: the follow-up runs on while the form closes. Default skips it but shares the
    // page handling below.
    if (type == AccountData::EnterType::Register && signUp) signUp->CreatFollowup().Forget();
    UIManager* manager = UIManager::Instance();
    // Without the main page on the stack there is nothing to go back to, so the form just closes.
    if (!manager || !manager->FindUIByUiStack(UILayoutConstants::MainUIName)) {
        CloseUIDestroy();
        return;
    }
    const bool fromFavourite = signUp && signUp->RegisterSource == AmplitudeEventName::RegisterSource5;
    // Away from the end-of-book page the event is raised and the current page stays open. On that
    // page the book is liked directly and the way leads back to the main page.
    if (fromFavourite && LoadBookDataMgr::Instance().CurrentPage != kCompleteReadingPage) {
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LikeToSignSuc);
        CloseUIDestroy();
        return;
    }
    if (fromFavourite) LikeTheBookBeingRead();
    manager->BackMainUI();
    auto& logics = LogicMgr::Instance();
    if (auto* liuzi = logics.GetLogicObjectByType<LiuziShowLogic>()) liuzi->OpenPath = 2;
    // The order of the tests matters: the stored incentive value is read only when ShowLiuzi
    // returned false, so the tip appears only if ShowLiuzi did not report true and that value is
    // 0.
    if (!LiuziShowLogic::ShowLiuzi() && LocalDataMgr::Instance().GetShowIncentive() == 0)
        if (auto* tips = logics.GetLogicObjectByType<StartPlayTipLogic>()) tips->ShowIncentiveTip();
    CloseUIDestroy();
}

}  // namespace folimo
