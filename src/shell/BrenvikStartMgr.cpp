/*
 * Runs the app's lifetime from a single component: Awake stamps the start time, Start launches the
 * bring-up coroutine, the frame callbacks feed Tick, and quitting reports the run length. The
 * bring-up has one suspension point, the patch download; settings, texts, the opening panel and
 * the request header come before it, and the two server queries after it.
 */
#include "shell/BrenvikStartMgr.h"

#include <chrono>

#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/tick/Tick.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/request/NetWorkMgr.h"
#include "platform/json/Json.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/app/BrenvikAppSetting.h"
#include "shell/hotfix/HotfixLoader.h"
#include "shell/update/StartPlayTipLogic.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BrenvikStartMgr);

// Returns seconds, despite the name. The cast drops the fraction toward zero: 90.9 s gives 90, and
// so does -90.9 s once the sign is removed.
int BrenvikStartMgr::GetSubMinutes(WallClock::TimePoint startTimer, WallClock::TimePoint endTimer) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(endTimer - startTimer).count();
    return static_cast<int>(seconds < 0 ? -seconds : seconds);
}

void BrenvikStartMgr::Awake() {
    startTime = Runtime::Require().wallClock().NowLocal();
    Application::SetMultiTouchEnabled(false);
}

void BrenvikStartMgr::Start() {
    // Tests of a quiet scene turn the sequence off; the app always runs it.
    if (!Runtime::Require().settings().GetBool("start_sequence", true)) return;
    StartSequence().Forget();
}

// Static, so the suspended coroutine holds no pointer to the component and may outlast it.
Task<> BrenvikStartMgr::StartSequence() {
    Application::SetTargetFrameRate(60);
    Application::SetSleepTimeout(Application::kNeverSleep);
    BrenvikAppSetting::Instance().InitAppSetting();
    LocaliZationMgr::Init();
    // On screen before the patch and before any request, so the wait shows the opening page.
    ClassExtent::openUI(nullptr, UILayoutConstants::StartPanelPath, UILayoutConstants::StartPanelName);
    NetWorkMgr::Instance().InitRequestHead();
    co_await HotfixLoader::instance().DownLoad();
    // Sent together: their answers may come in either order.
    if (auto* tips = LogicMgr::Instance().GetLogicObjectByType<StartPlayTipLogic>()) tips->GetUpdateInfo();
    // Sent even when the tip logic above is not found.
    NetWorkMgr::Instance().GetOpsConfiguration();
}

// These three only forward; Tick gets no frame from this class by another way.
void BrenvikStartMgr::Update() { Tick::Update(); }
void BrenvikStartMgr::LateUpdate() { Tick::LateUpdate(); }
void BrenvikStartMgr::FixedUpdate() { Tick::FixedUpdate(); }

void BrenvikStartMgr::OnApplicationQuit() { Quit(); }

// Every call sends another App Close; without the analytics component nothing is sent. A run from
// 10:00:00 to 10:02:05.7 gives Time_APP 125, as a number and not as text.
void BrenvikStartMgr::Quit() {
    const int seconds = GetSubMinutes(startTime, Runtime::Require().wallClock().NowLocal());
    if (auto* analytics = AmplitudeUtil::Instance()) {
        json::Json props = json::Json::object();
        props["Time_APP"] = seconds;
        analytics->CustomAmplitudeEvent(AmplitudeEventName::AppClose, std::move(props));
    }
}

}  // namespace folimo
