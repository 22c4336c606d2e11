/*
 * Plays the loading screen: clouds and a rocket come in, the screen reports itself open, and
 * CloseRocket later sends the rocket away and ends with the panel destroyed. InitUI starts the
 * opening coroutine; OnClose cancels it and starts the closing one. Two flags, isOpenSent_ and
 * closing_, keep the open message and the close to one time each. Unless a student is logged in,
 * the close also opens the home screen and waits a limited time for it to be ready.
 */
#include "net/loading/LoadBookIconUI.h"

#include <memory>
#include <string>
#include <string_view>

#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "home/main/MainUI.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/Tweens.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LoadBookIconUI);

namespace {
// The lambda runs during static initialisation; the bool only gives it a place to run.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<LoadBookIconUI>("LoadBookIconUI")
        .Field("YunAnim", &LoadBookIconUI::YunAnim)
        .Field("huojianAnim", &LoadBookIconUI::huojianAnim)
        .Field("ProgressText", &LoadBookIconUI::ProgressText)
        .Field("progressSlider", &LoadBookIconUI::progressSlider);
    return true;
}();

constexpr double kCloudInSpeed = 1.5;
constexpr double kRocketInSeconds = 1.4;
constexpr double kRocketOutSeconds = 1.5;
constexpr double kOpeningWait = 1.150;
constexpr double kCloudOutWait = 1.0;
constexpr double kDefaultHomeReadyWaitSeconds = 10;

// OnClose is overloaded with the one from UIBase, so the cast picks the event version.
constexpr auto kOnCloseRocket = static_cast<void (LoadBookIconUI::*)(const EventParamsPtr&)>(&LoadBookIconUI::OnClose);
// Registering and unregistering both build their handle here, so the two name the same method and
// panel.
BrenvikEventHandle CloseRocketHandle(LoadBookIconUI* panel) { return BrenvikEventHandle::Of<kOnCloseRocket>(panel); }

bool IsStudent() { return UserMgr::Instance().UserLoginType == LoginType::student; }

// A null reference is skipped, so a layout without that part does not break the animation.
void Show(const auto& ref, bool shown) {
    if (ref) ref->node()->SetActive(shown);
}
}  // namespace

void LoadBookIconUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    OpenFirstPanelLoadEvent();
}

void LoadBookIconUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::CloseRocket, CloseRocketHandle(this));
}

void LoadBookIconUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::CloseRocket, CloseRocketHandle(this));
    // Ends an opening that is still waiting, so it does not go on working with a panel that is
    // being taken down.
    opening_.Cancel();
}

void LoadBookIconUI::OpenFirstPanelLoadEvent() {
    if (isLoadingCloud) return;
    isLoadingCloud = true;
    OpenFirstPanelLoadAnim().Forget();
}

Task<> LoadBookIconUI::OpenFirstPanelLoadAnim() {
    // Only the opening waits on this token. The close waits on Ct(), so opening_.Cancel() does not
    // stop it.
    const CancellationToken ct = opening_.Token();
    // With nothing to wait for, the animation is skipped and the home screen opens at once. The
    // open message is not sent on this path; that is left to OnClose.
    if (LoadBookDataMgr::Instance().WaitMainuiDownloaderIsover()) {
        isLoadingCloud = false;
        OpenHomeScreen(0);
        co_return;
    }
    if (progressSlider) progressSlider->SetValue(0);
    TargetProgress = 0;

    PlayCloud("in", false, kCloudInSpeed);
    if (huojianAnim) {
        Show(huojianAnim, true);
        RectTransform& rocket = huojianAnim->node()->rectTransform();
        // Starts off screen to the left: at a width of 1920 this is -960 - 200 = -1160, from where
        // the rocket glides to 0.
        rocket.SetLocalPosition({static_cast<double>(-(Screen::width() / 2) - 200), 0, 0});
        tween::LocalMove(rocket, {0, 0, 0}, kRocketInSeconds)->SetEase(Ease::OutSine);
    }
    // The wait of 1.15 s is shorter than the 1.4 s flight, so the idle loop and the open message
    // begin while the rocket is still moving.
    co_await Delay(kOpeningWait, ct);

    PlayCloud("idle", true, 1);
    SendIsOpen();
    SetProgressShown(false);
}

void LoadBookIconUI::OnClose(const EventParamsPtr&) {
    // The start-up and the child's home screen may both say it; the first close stands.
    if (closing_) return;
    closing_ = true;
    if (progressSlider) progressSlider->SetValue(1);
    // Closing during the opening: what the opening has left to do no longer matters, but a
    // child login still waits for the screen to say it is open.
    opening_.Cancel();
    SendIsOpen();
    CloseLoadAnim().Forget();
}

Task<> LoadBookIconUI::CloseLoadAnim() {
    if (!IsStudent()) {
        OpenHomeScreen(-1);
        if (auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>()) atlas->DownLoadAtlasIcon();
    }
    if (huojianAnim) {
        RectTransform& rocket = huojianAnim->node()->rectTransform();
        // Stops a fly-in that is still running; two tweens would otherwise pull at the same
        // position.
        tween::Kill(&rocket);
        // For a student login the panel is destroyed after about 1.0 s, before the 1.5 s tween
        // ends, so the callback holds its own reference to the rocket and does not capture this.
        const Ref<SkeletonGraphic> leaving = huojianAnim;
        const auto hide = [leaving] { Show(leaving, false); };
        tween::LocalMove(rocket, {static_cast<double>(Screen::width() / 2 + 300), 0, 0}, kRocketOutSeconds)
            ->SetEase(Ease::InSine)
            .OnComplete(hide);
    }
    // The rocket's tween is not awaited, so it flies out while CloseUI already waits for the home
    // screen.
    co_await CloseUI();
}

Task<> LoadBookIconUI::CloseUI() {
    const CancellationToken ct = Ct();
    if (!IsStudent()) {
        // A home screen that never gets ready must not hold the child behind the clouds forever.
        const double waitSeconds = Runtime::Require().settings().GetDouble("loading_home_ready_wait_seconds",
                                                                          kDefaultHomeReadyWaitSeconds);
        // Unscaled time keeps the limit running even when the game's time scale is 0.
        const double deadline = Time::unscaledTime() + waitSeconds;
        const auto ready = [] { return MainUI::Instance() && MainUI::Instance()->MainuiIsReady; };
        const auto readyOrLate = [ready, deadline] { return ready() || Time::unscaledTime() >= deadline; };
        co_await WaitUntil(readyOrLate, ct);
        if (!ready()) PicBookDebug::LogError("the home screen was not ready after ", waitSeconds, " s; closing the loading screen");
    }
    SetProgressShown(false);
    PlayCloud("out", false, 1);
    // Leaves the clouds time to part before they are hidden.
    co_await Delay(kCloudOutWait, ct);

    Show(YunAnim, false);
    isLoadingCloud = false;
    // Has to stay last, since it destroys the panel whose members the lines above still use.
    CloseUIDestroy();
}

void LoadBookIconUI::SendIsOpen() {
    // Both the opening and OnClose come here; the flag lets the message out once per panel.
    if (isOpenSent_) return;
    isOpenSent_ = true;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::WaitLoadIconIsOpen);
}

void LoadBookIconUI::SetProgressShown(bool shown) {
    Show(ProgressText, shown);
    Show(progressSlider, shown);
}

void LoadBookIconUI::PlayCloud(std::string_view animation, bool loop, double speed) {
    if (!YunAnim) return;
    Show(YunAnim, true);
    AnimationState& state = YunAnim->animationState();
    state.ClearTrack(0);
    // The speed is set on the returned entry, so it holds for this animation alone: at 1.5 a clip
    // of 1.5 s takes 1 s.
    if (const auto entry = state.SetAnimation(0, animation, loop)) entry->timeScale = speed;
}

void LoadBookIconUI::OpenHomeScreen(int siblingOffset) {
    UIManager* manager = UIManager::Instance();
    // Without a manager the check is passed over and the open request still goes out.
    if (manager && manager->CheckOpen(UILayoutConstants::MainUIName)) return;
    auto open = std::make_shared<OpenUIEventParams>(std::string(UILayoutConstants::MainUIName),
                                                    std::string(UILayoutConstants::MainUIPath));
    open->SiblingIndex = siblingOffset;
    ClassExtent::openUI(this, std::move(open));
}

}  // namespace folimo
