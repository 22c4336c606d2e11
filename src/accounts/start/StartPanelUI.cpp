/*
 * Runs the opening page: it plays two skeleton animations and, apart from them, waits for events
 * that say where to go next. The end of the login leads to the home screen, to the role buttons
 * or, for a student, to nothing more here. The role buttons wait for the operations configuration
 * or a deadline, and roleWait_ keeps that wait single. Both ways home, the skip button and a
 * parent login, meet in OpenPlaymainPanelUI, which guards against a double start.
 */
#include "accounts/start/StartPanelUI.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/start/ParentEntry.h"
#include "accounts/settings/ToggleTitle.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/analytics/AttributionClient.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/startup/AutoFlowStateMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(StartPanelUI);
FOLIMO_REGISTER_UI_ACTION(StartPanelUI, SkipBtnEvent);
FOLIMO_REGISTER_UI_ACTION(StartPanelUI, LoginRegisterBtnEvent);
FOLIMO_REGISTER_UI_ACTION(StartPanelUI, StudentLoginBtnEvent);
FOLIMO_REGISTER_UI_ACTION(StartPanelUI, OpenAccount);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<StartPanelUI>("StartPanelUI")
        .Field("LoginBtn", &StartPanelUI::LoginBtn)
        .Field("bookAni", &StartPanelUI::bookAni)
        .Field("BgAni", &StartPanelUI::BgAni)
        .Field("SkipBtn", &StartPanelUI::SkipBtn)
        .Field("StudentLoginBtn", &StartPanelUI::StudentLoginBtn)
        .Field("ParentLoginBtn", &StartPanelUI::ParentLoginBtn);
    return true;
}();

constexpr std::string_view kOpening = "chuxian2";
constexpr std::string_view kIdle = "daiji";
constexpr double kNarrowBookScale = 0.8;
// Used when the setting role_choice_ops_wait_seconds gives no value.
constexpr double kDefaultOpsWaitSeconds = 5;

void LogEvent(std::string_view event) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(event);
}

// Goes to the attribution service, apart from LogEvent's analytics; skip and log-in taps are sent
// to both.
void Attribute(std::string_view event) { Runtime::Require().Service<AttributionClient>().LogEvent(event, {}); }

void ShowButton(const Ref<Button>& button) {
    if (button) button->node()->SetActive(true);
}
}  // namespace

// Both operands are ints, so the ratio is cut to a whole number before it is compared: 1920 x 1080
// gives 1 and a scale of 0.8, while 2400 x 1080 gives 2 and a scale of 1. A height of zero or less
// returns 1 and avoids a division by zero.
double StartPanelUI::BookScale(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 1;
    return screenWidth / screenHeight < 2 ? kNarrowBookScale : 1;
}

void StartPanelUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Not awaited, so InitUI does not wait for the animation to end.
    StartAnimation().Forget();
}

Task<> StartPanelUI::StartAnimation() {
    const CancellationToken ct = Ct();
    if (bookAni) {
        const double scale = BookScale(Screen::width(), Screen::height());
        bookAni->node()->rectTransform().SetLocalScale({scale, scale, 1});
    }
    // Awaited together, so the book's opening need not wait for the background's to end. A missing
    // skeleton ends its own track at once and leaves the other alone.
    std::vector<Task<>> tracks;
    tracks.push_back(PlayOpening(BgAni, ct));
    tracks.push_back(PlayOpening(bookAni, ct));
    co_await WhenAll(std::move(tracks));
}

// Plays the opening once, waits for its end, then loops the idle animation. The parameters are
// taken by value because the coroutine still uses them after it has been suspended.
Task<> StartPanelUI::PlayOpening(Ref<SkeletonGraphic> skeleton, CancellationToken ct) {
    if (!skeleton) co_return;
    const std::shared_ptr<TrackEntry> opening = skeleton->animationState().SetAnimation(0, kOpening, false);
    if (!opening) co_return;
    const auto done = [opening] { return opening->completedOnce; };
    // Bound to the page: a page closed meanwhile cancels ct, and its skeletons are left alone.
    co_await WaitUntil(done, ct);
    // Tested again, since the skeleton may have gone during the wait.
    if (skeleton) skeleton->animationState().SetAnimation(0, kIdle, true);
}

// Each handler added here needs its match in UnRegisterEventMessage, with the same event and
// method, or the bus would keep a handle to this page.
void StartPanelUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::PostLoginOver, BrenvikEventHandle::Of<&StartPanelUI::UserAutoInit>(this));
    bus.RegisterEventMessage(BrenvikEventName::RoleSelectOpen, BrenvikEventHandle::Of<&StartPanelUI::RoleSelectOpen>(this));
}

void StartPanelUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::PostLoginOver, BrenvikEventHandle::Of<&StartPanelUI::UserAutoInit>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::RoleSelectOpen, BrenvikEventHandle::Of<&StartPanelUI::RoleSelectOpen>(this));
    // A deaf page shows no role choice, not even one asked for before.
    roleWait_.Cancel();
}

void StartPanelUI::UserAutoInit(const EventParamsPtr&) {
    switch (UserMgr::Instance().UserLoginType) {
        case LoginType::parent: return OpenPlaymainPanelUI();
        case LoginType::none: return RoleSelectOpen(nullptr);
        case LoginType::student: return;  // the classroom login has taken over
    }
}

// Restarts the wait rather than adding a second one. With the default of 5 seconds and no
// configuration, a call at second 10 would show the buttons at 15; another call at 12 moves that
// to 17.
void StartPanelUI::RoleSelectOpen(const EventParamsPtr&) {
    roleWait_.Cancel();
    // A cancelled source stays cancelled, so the new wait needs a fresh one.
    roleWait_ = CancellationTokenSource();
    ShowRolesWhenOpsIn(roleWait_.Token()).Forget();
}

Task<> StartPanelUI::ShowRolesWhenOpsIn(CancellationToken ct) {
    // Shared with the callback, which may fire after this coroutine has timed out or been
    // cancelled; a plain local would be gone by then.
    auto opsIn = std::make_shared<bool>(false);
    RequestUtil::Instance().WaitForData(RequestUtil::KOpsConfigurationOk, [opsIn] { *opsIn = true; });
    // The configuration may never come; the buttons then show with the defaults, as the home screen goes on.
    const double waitSeconds =
        Runtime::Require().settings().GetDouble("role_choice_ops_wait_seconds", kDefaultOpsWaitSeconds);
    // Unscaled time keeps a slowed or paused game clock from stretching the wait.
    const double deadline = Time::unscaledTime() + waitSeconds;
    const auto inOrLate = [opsIn, deadline] { return *opsIn || Time::unscaledTime() >= deadline; };
    // A cancelled wait does not go on to the lines below, so a replaced request shows no buttons.
    co_await WaitUntil(inOrLate, ct);
    ShowButton(StudentLoginBtn);
    ShowButton(ParentLoginBtn);
}

void StartPanelUI::SkipBtnEvent() {
    AutoFlowStateMgr::EnterOnce();
    LogEvent(AmplitudeEventName::ClickSkip);
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->EnterHome(AmplitudeEventName::BySkipEnterHome);
    Attribute(AmplitudeEventName::ClickSkip);
    // Stops listening before moving on, so a login that ends later cannot act through this page.
    // It also cancels a pending role choice.
    UnRegisterEventMessage();
    OpenPlaymainPanelUI();
    if (BrenvikBook* book = BrenvikBook::Instance()) book->GetExperimentVariant();
}

void StartPanelUI::OpenPlaymainPanelUI() {
    // Without a manager the check is skipped and the loading screen is opened all the same.
    UIManager* manager = UIManager::Instance();
    // A second way in while the loading screen runs (a second skip tap, a parent login
    // meanwhile) would start a second loading screen and load everything twice.
    if (manager && (manager->CheckOpen(UILayoutConstants::MainUIName) ||
                    manager->CheckOpen(UILayoutConstants::WaitLoadPanelUIName)))
        return;
    // The loading screen is asked for before the data, and its presence is what turns back a
    // second call above.
    ClassExtent::openUI(this, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
    RequestUtil::Instance().RequestData();
}

void StartPanelUI::LoginRegisterBtnEvent() {
    LogEvent(AmplitudeEventName::AppLogin);
    Attribute(AmplitudeEventName::AppLogin);
    OpenParentEntry(this);
}

void StartPanelUI::StudentLoginBtnEvent() {
    ClassExtent::openUI(this, UILayoutConstants::StudentLoginUIPath, UILayoutConstants::StudentLoginUIName);
}

void StartPanelUI::OpenAccount() {
    // Read at the tap, so the choice between the classroom and the parent panel is fixed before
    // the lock panel opens.
    const bool classroom = UserMgr::Instance().UserLoginType == LoginType::student;
    const std::string_view path =
        classroom ? UILayoutConstants::StudentSettingsPanelUIPath : UILayoutConstants::SettingsPanelUIPath;
    const std::string_view name =
        classroom ? UILayoutConstants::StudentSettingsPanelUIName : UILayoutConstants::SettingsPanelUIName;
    LogEvent("Click User's Avatar");
    // The callback captures the path and name but not this page, and passes no caller, so it can
    // run after the page has gone.
    CommonToastTool::OpenLockPanel([path, name] {
        const auto accountTab = std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Account));
        ClassExtent::openUI(nullptr, path, name, accountTab);
    });
}

}  // namespace folimo
