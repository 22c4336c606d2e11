#pragma once

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class SkeletonGraphic;
class Slider;
class Text;

// The loading screen of a session's start-up: a cloud band over the sky and a rocket that
// flies in, until "CloseRocket" sends the rocket away and the home screen takes over.
// Destroyed on close, so every start-up gets a fresh one.
class LoadBookIconUI : public UIBase {
public:
    Ref<SkeletonGraphic> YunAnim;
    Ref<SkeletonGraphic> huojianAnim;
    Ref<Text> ProgressText;
    Ref<Slider> progressSlider;
    float TargetProgress = 0;
    bool isLoadingCloud = false;  // from the opening until the close; guards a second start

    void InitUI(const ObjectPtr& data) override;
    void OpenFirstPanelLoadEvent();
    Task<> OpenFirstPanelLoadAnim();
    using UIBase::OnClose;
    void OnClose(const EventParamsPtr& event);
    Task<> CloseLoadAnim();
    Task<> CloseUI();
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

private:
    void SendIsOpen();
    void SetProgressShown(bool shown);
    void PlayCloud(std::string_view animation, bool loop, double speed);
    // Opens the home screen unless it is already on the stack; the manager itself opens duplicates.
    void OpenHomeScreen(int siblingOffset);

    CancellationTokenSource opening_;  // ended early by "CloseRocket"
    bool isOpenSent_ = false;
    bool closing_ = false;
};

}  // namespace folimo
