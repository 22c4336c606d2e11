#pragma once

#include <memory>
#include <string>

#include "accounts/profile/ui/AccountData.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class Image;
class InputField;
class LocalizationText;
class SpinDatePickerScript;
class Sprite;
struct StudentInfo;

// The profile form: adds a profile, edits the selected one, or fills in the first one
// right after sign-up. The avatar stays on the device; the server gets name, age and gender.
class AccountDataUI : public UIBase {
public:
    Ref<Image> headPor;
    Ref<Node> headPorGame;
    Ref<Node> headPorList;   // the first group of avatar buttons
    Ref<Node> headPorList1;  // the second group: its avatars follow the first group's
    Ref<InputField> inputName;
    Ref<SpinDatePickerScript> age;
    Ref<Node> gender;  // its toggles in order: not set, boy, girl
    int genderIndex = 0;
    Ref<Button> close_;
    Ref<Button> save;
    std::string fullName;
    std::shared_ptr<AccountData> accountData;
    Ref<Node> AddProfileTitle;
    Ref<LocalizationText> title;

    // The last avatar chosen in any form, for the whole run.
    static int& headPhtoSelID();
    static std::shared_ptr<Sprite>& headPhtoSelSP();

    void InitUI(const ObjectPtr& data) override;
    void HeadPorClick();
    void SelectHead(int index);
    void InputName(const std::string& text);
    void nameLengthChange(const std::string& text);
    void SaveOnClick();
    void QuitBtnClick();
    void CloseBtnClick();

private:
    AccountData::EnterType Type() const;
    void BindHeadButtons(const Ref<Node>& group, int firstIndex);
    void ShowProfile(const StudentInfo& source);
    Task<> MoveAgeLater(int ageValue, CancellationToken ct);
    Task<> EnableSaveLater(CancellationToken ct);
    Task<> CreatRoleDone(CancellationToken ct);
    void Saved(const std::string& name, int ageValue);
    void ApplyLocalProfile(const std::string& name, int ageValue);
};

}  // namespace folimo
