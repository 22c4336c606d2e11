#pragma once

#include "framework/ui/UIBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class SkeletonGraphic;

// The first run's choice of the guide language: the mascot asks, the child taps English or
// 中文, the interface follows at once and the choice is saved for the account.
class GuideLangUI : public UIBase {
public:
    Ref<SkeletonGraphic> TigerAnim;
    Ref<SkeletonGraphic> HookEnAnim;
    Ref<SkeletonGraphic> HookCnAnim;
    Ref<Button> EnBtn;
    Ref<Button> CnBtn;

    void InitUI(const ObjectPtr& data) override;
    // 1 English, 2 Chinese.
    void OnClickLangBtn(int lang);
    void ReceiveGuideLang(bool success);

private:
    void ShowChoices(bool shown);
    void SetChoicesInteractable(bool interactable);
    Task<> Ask(CancellationToken ct);
    Task<> Confirm(CancellationToken ct);
};

}  // namespace folimo
