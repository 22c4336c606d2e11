#pragma once

#include <vector>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "accounts/profile/StudentInfo.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class RectTransform;
class StudentBtnItem;

// The profile chooser: one button per profile, the tapped one becomes the selected profile.
// Opened without a close button after a login that must pick a child, it stays until one is.
class SelStudentUI : public UIBase {
public:
    Ref<RectTransform> contentParent;
    Ref<RectTransform> studentRt;
    Ref<Button> closeBtn;
    Ref<Button> CreatBtn;
    std::vector<Ref<StudentBtnItem>> creatStus;
    bool canClick = true;

    static constexpr int MaxStudents = 20;

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void ChangeStudent(StudentInfo stuData);
    void CanChangeStudent(const EventParamsPtr& params);
    void UpdateStudentListUI(const EventParamsPtr& params);
    void CloseDestroy();
    void CreatRoleBtnClick();

private:
    bool CloseShown() const;
    Task<> BuildList(bool update, LivenessToken life);
    Task<> UnlockLater(CancellationToken ct);
    void ClearButtons();

    // The lock after a tap; ended early by a successful selection or when the chooser goes deaf.
    CancellationTokenSource lockWait_;
};

}  // namespace folimo
