/*
 * Runs the home panel from opening to destruction: it waits for the start-up data, starts the fill
 * and follows app events. InitUI sets up two waits that both lead to StartFill, where a flag lets
 * a single fill through. One event table serves registering and unregistering, and the handlers
 * for assignments and log-out lead to ResetTabPage, which rebuilds tabs and cards. Access to the
 * header goes through UserHeadUi, and without it setters do nothing and getters return zero
 * values.
 */
#include "home/main/MainUI.h"

#include <charconv>
#include <string>

#include "accounts/profile/StudentLogic.h"
#include "accounts/settings/ToggleTitle.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/tools/AppInstance.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/widgets/BGControlUI.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/cards/PageBase.h"
#include "home/free/FreeUI.h"
#include "home/liuzi/LiwuHeLiuZi.h"
#include "home/main/UserHeadUI.h"
#include "home/tabs/MainPageView.h"
#include "home/tabs/TabToggle.h"
#include "home/tabs/TabToggleViewControl.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MainUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MainUI>("MainUI")
        .Field("ContenTab", &MainUI::ContenTab)
        .Field("ContentLeft", &MainUI::ContentLeft)
        .Field("ContentRight", &MainUI::ContentRight)
        .Field("pageScrollView", &MainUI::pageScrollView)
        .Field("tabScrollView", &MainUI::tabScrollView)
        .Field("bgControlUi", &MainUI::bgControlUi)
        .Field("bgMaskControlUi", &MainUI::bgMaskControlUi)
        .Field("UserHeadUi", &MainUI::UserHeadUi)
        .Field("mLiwuHeLiuZi", &MainUI::mLiwuHeLiuZi)
        .Field("TopHomeBtnPar", &MainUI::TopHomeBtnPar)
        .Field("freeUi", &MainUI::freeUi)
        .Field("advLeft", &MainUI::advLeft)
        .Field("advRight", &MainUI::advRight);
    return true;
}();

struct InstanceCell {
    MainUI* instance = nullptr;
};

using E = BrenvikEventName;

// The events the home screen follows while it is active.
struct Subscription {
    std::string_view event;
    // Builds the handle for the panel passed in. The lambdas capture nothing, so the table can be
    // constant and hold no panel.
    BrenvikEventHandle (*handle)(MainUI*);
};
const Subscription kSubscriptions[] = {
    {E::UpdataUserInfo, [](MainUI* ui) { return BrenvikEventHandle::Of<&MainUI::UpdateUserData>(ui); }},
    {E::UpdateStudentAssignment, [](MainUI* ui) { return BrenvikEventHandle::Of<&MainUI::UpdateAssignment>(ui); }},
    {E::LogOut, [](MainUI* ui) { return BrenvikEventHandle::Of<&MainUI::LogOutCall>(ui); }},
    {E::OpenSign, [](MainUI* ui) { return BrenvikEventHandle::Of<&MainUI::IfOpenSignUI>(ui); }},
    {E::OpenGuid, [](MainUI* ui) { return BrenvikEventHandle::Of<&MainUI::ShowGuid>(ui); }},
    {E::CloseAds, [](MainUI* ui) { return BrenvikEventHandle::Of<&MainUI::ChangeAdsData>(ui); }},
};
}  // namespace

MainUI* MainUI::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void MainUI::InitUI(const ObjectPtr& data) {
    // The size at opening is what Update compares with, so the first frame does not count as a
    // resize.
    screenWidth = Screen::width();
    screenHeight = Screen::height();
    UIBase::InitUI(data);
    RuntimeStatic<InstanceCell>::Get().instance = this;
    // Hidden until the side adverts come; laid out active, so they start and end with the panel.
    ShowSideSlots(false, false);
    LoadBookDataMgr::Instance().LoadShowTabBookIcon();
    using R = RequestUtil;
    // The callback needs both answers, the home data and the ops configuration. If the second
    // stays out, the timed wait started below takes over.
    auto keys = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{std::string(R::KMainUIAllDataOk), std::string(R::KOpsConfigurationOk)});
    RequestUtil::Instance().WaitForDatas(
        std::move(keys), [this] { StartFill(); }, Liveness());
    FillWithoutOpsConfiguration().Forget();
}

// Kept from the catalogue's defaults when the ops configuration never answers.
Task<> MainUI::FillWithoutOpsConfiguration() {
    const CancellationToken ct = Ct();
    // The pause comes first, then the wait for the home data. Home data in after 2 seconds fills
    // the screen at 5; home data in after 8 seconds fills it at 8. If the ops configuration
    // answers in time, StartFill has already run and this later call has no effect.
    co_await Delay(OpsConfigurationWaitSeconds, ct);
    const auto homeIn = [] { return RequestUtil::Instance().IsDataOk(RequestUtil::KMainUIAllDataOk); };
    co_await WaitUntil(homeIn, ct);
    StartFill();
}

void MainUI::StartFill() {
    // Both waits can get here. The flag is set before FillContent starts and is not reset, and
    // ResetTabPage reads it to tell whether a first fill has begun.
    if (fillStarted_) return;
    fillStarted_ = true;
    FillContent().Forget();
}

void MainUI::OnDestroy() {
    UIBase::OnDestroy();
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    // Cleared only while it still points to this panel: if a newer one has opened in the meantime,
    // destroying the old one must not wipe its entry.
    if (cell.instance == this) cell.instance = nullptr;
}

void MainUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    for (const Subscription& s : kSubscriptions)
        BrenvikEventManager::Instance().RegisterEventMessage(s.event, s.handle(this));
}

void MainUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    // Walks the same table as RegisterEventMessage, so a row added there is both registered and
    // removed.
    for (const Subscription& s : kSubscriptions)
        BrenvikEventManager::Instance().UnRegisterEventMessage(s.event, s.handle(this));
}

void MainUI::ResumeUI() {
    UIBase::ResumeUI();
    BrenvikEventManager::Instance().SendEventMessage(E::UpdateQianDaoBtnAnim);
    // UpdateUserData ignores its payload, so null stands in for an event here.
    UpdateUserData(nullptr);
    showAdsWindow();
    TryOpenLiwu();
    UpdateStudentAssingment();
}

void MainUI::UpdateStudentAssingment() {
    auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    const auto selected = students ? students->GetSelStudent() : nullptr;
    // Assignments are asked for only when a student is selected and SeatStatus() holds. The call
    // is not awaited, so resuming the panel does not wait for the answer.
    if (selected && selected->SeatStatus()) students->GetStudentAssignment(false).Forget();
}

void MainUI::UpdateUserData(const EventParamsPtr&) {
    if (UserHeadUI* head = UserHeadUi.get()) head->UpdateUserHeadShow();
}

// Can arrive at any stage of the build: ResetTabPage ignores it before the first fill and queues
// it during a build.
void MainUI::UpdateAssignment(const EventParamsPtr&) { ResetTabPage().Forget(); }

void MainUI::LogOutCall(const EventParamsPtr&) { ResetTabPage().Forget(); }

void MainUI::Update() {
    const int width = Screen::width(), height = Screen::height();
    // Runs every frame, so an unchanged size leaves at once. The new size is stored before the
    // masks are refreshed, so one resize refreshes them once.
    if (width == screenWidth && height == screenHeight) return;
    screenWidth = width;
    screenHeight = height;
    UpdateMasks();
}

void MainUI::UpdateMasks() {
    const auto toggle = [](Node* node) {
        if (!node) return;
        // Off and on within one call: the node ends active, even if it was hidden before.
        node->SetActive(false);
        node->SetActive(true);
    };
    if (RectTransform* tabs = ContenTab.get()) toggle(tabs->node()->parent());
    if (BGControlUI* mask = bgMaskControlUi.get()) toggle(mask->node());
}

Node* MainUI::FirstHomeItem() const {
    // The outer list can hold a category without cards, so both levels are checked before front(),
    // which is undefined on an empty vector.
    if (_pageBases.empty() || _pageBases.front().second.empty()) return nullptr;
    PageBase* first = _pageBases.front().second.front().get();
    return first ? first->GetFirstItem() : nullptr;
}

void MainUI::GotoStartPage() {
    GotoCategoryPageStart(0);
    SetTabToggleIsOnDontMove(0);
}

void MainUI::SetDragOffOn(bool canDrag) {
    if (MainPageView* pager = pageScrollView.get())
        if (ScrollRect* scroll = pager->_scrollRect.get()) scroll->horizontal = canDrag;
}

std::int32_t MainUI::Tickets() const {
    const UserHeadUI* head = UserHeadUi.get();
    Text* hearts = head ? head->XinText.get() : nullptr;
    if (!hearts) return 0;
    const std::string& text = hearts->text();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in the range of int32: "12" gives 12, while "12a" stops
    // early, "" has no digits and "99999999999" overflows, so all three give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void MainUI::SetTickets(std::int32_t value) {
    if (UserHeadUI* head = UserHeadUi.get())
        if (Text* hearts = head->XinText.get()) hearts->SetText(std::to_string(value));
}

Vector2 MainUI::GetRewardScreenPoint() const {
    const UserHeadUI* head = UserHeadUi.get();
    const Image* icon = head ? head->XinBg.get() : nullptr;
    if (!icon) return {};
    return Camera::WorldToScreenPoint(AppInstance::MainUICamera(), icon->node()->rectTransform().position());
}

void MainUI::SetUiLayer(UILayerEnum layerEnum) {
    if (UserHeadUI* head = UserHeadUi.get()) AppUtils::AdjUiLayer(head->XinXinTabObj.get(), layerEnum, RewardLayer);
}

void MainUI::OpenAccount() {
    // Sent at the tap, before the gate opens, so it counts taps and not visits to the settings.
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent("Click User's Avatar");
    // The callback captures nothing and opens the settings with a null opener, so it does not
    // depend on this panel still existing when it runs.
    CommonToastTool::OpenLockPanel([] {
        ClassExtent::openUI(nullptr, UILayoutConstants::SettingsPanelUIPath, UILayoutConstants::SettingsPanelUIName,
                            std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Account)));
    });
}

}  // namespace folimo
