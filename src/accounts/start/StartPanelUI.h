#pragma once

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class SkeletonGraphic;

// The opening page: the opening animation, then, once the start-up login is over, the way
// on to the home screen or the choice between parent and child. It stays at the bottom of
// the stack until the home screen is built.
class StartPanelUI : public UIBase {
public:
    Ref<Button> LoginBtn;
    Ref<SkeletonGraphic> bookAni;
    Ref<SkeletonGraphic> BgAni;
    Ref<Button> SkipBtn;
    Ref<Button> StudentLoginBtn;
    Ref<Button> ParentLoginBtn;

    // Screens narrower than 2:1 (integer ratio) show the book smaller.
    static double BookScale(int screenWidth, int screenHeight);

    void InitUI(const ObjectPtr& data) override;
    Task<> StartAnimation();
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void UserAutoInit(const EventParamsPtr& params);
    void RoleSelectOpen(const EventParamsPtr& params);
    void SkipBtnEvent();
    void OpenPlaymainPanelUI();
    void LoginRegisterBtnEvent();
    void StudentLoginBtnEvent();
    void OpenAccount();

private:
    static Task<> PlayOpening(Ref<SkeletonGraphic> skeleton, CancellationToken ct);
    Task<> ShowRolesWhenOpsIn(CancellationToken ct);

    // The pending role choice; ended when a newer one replaces it or the page goes deaf.
    CancellationTokenSource roleWait_;
};

}  // namespace folimo
