/*
 * Runs the check-in page: it requests the page data, stores the answer in SignManager's shared
 * CurSignData and builds the title, button, reward badge and day cells from it. RefreshUi is the
 * one way in, used on opening and again on the LoginOver event, so the build steps have to cope
 * with a page that is already filled. SetToDay prepares the shared day list that InitItems hands
 * to the cells and the index by which SetItemPos scrolls the strip. The remaining handlers open
 * the rules and the history, toggle the points explanation and close the page.
 */
#include "engagement/sign/ui/SignUI.h"

#include <memory>

#include "engagement/sign/SginLogic.h"
#include "engagement/sign/SignManager.h"
#include "engagement/sign/ui/RewardIcon.h"
#include "engagement/sign/ui/SignItem.h"
#include "engagement/sign/ui/SignTexts.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/log/PicBookDebug.h"
#include "framework/time/DateTime.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/widgets/UIUtils.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SignUI);
FOLIMO_REGISTER_UI_ACTION(SignUI, OnSignBtnCall);
FOLIMO_REGISTER_UI_ACTION(SignUI, OnCloseBtnCall);
FOLIMO_REGISTER_UI_ACTION(SignUI, OnRuleBtnCall);
FOLIMO_REGISTER_UI_ACTION(SignUI, OnRecords);
FOLIMO_REGISTER_UI_ACTION(SignUI, ShowTips);
FOLIMO_REGISTER_UI_ACTION(SignUI, HideTipExplain);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SignUI>("SignUI")
        .Field("MonthText", &SignUI::MonthText)
        .Field("MonthTextShadow", &SignUI::MonthTextShadow)
        .Field("RuleBtn", &SignUI::RuleBtn)
        .Field("SignBtn", &SignUI::SignBtn)
        .Field("HorizontalLayout", &SignUI::HorizontalLayout)
        .Field("Parent", &SignUI::Parent)
        .Field("Item", &SignUI::Item)
        .Field("JiFenText", &SignUI::JiFenText)
        .Field("JiFenExplain", &SignUI::JiFenExplain)
        .Field("JifenExplainText", &SignUI::JifenExplainText)
        .Field("RewardIcon", &SignUI::RewardIcon)
        .Field("ContentNode", &SignUI::ContentNode)
        .Field("RewardAnim", &SignUI::RewardAnim)
        .Field("SignBtnAnim", &SignUI::SignBtnAnim)
        .Field("SignBtnLabel", &SignUI::SignBtnLabel);
    return true;
}();

// Registering and unregistering both build their handle here, so they name the same method on the
// same object.
BrenvikEventHandle RefreshHandle(SignUI* self) { return BrenvikEventHandle::Of<&SignUI::ReceiveRefreshUiEvent>(self); }

void Event(std::string_view name) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(name);
}

// The button's animation by status, before its language suffix.
std::string_view StatusAnimation(int status) {
    switch (status) {
        case 1:
        case 3: return "collect_2_";
        case 2: return "read_2_";
        case 4: return "comeback_";
        // An empty name tells InitMiddleUI to leave the button's animation and label alone.
        default: return "";
    }
}
}  // namespace

// A reference, not a copy: the marks and numbers that SetToDay and InitItems write are seen by
// everyone who reads the manager's data.
SignData& SignUI::curSignData() { return SignManager::Instance().CurSignData; }

std::string SignUI::LanguageSuffix() { return LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English ? "en" : "cn"; }

void SignUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    RefreshUi();
    // The points come from the user record rather than from the page data, so they need not wait
    // for the answer to RefreshUi.
    if (JiFenText) JiFenText->SetText(std::to_string(UserMgr::Instance().UserEntity.pointNum));
}

void SignUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::LoginOver, RefreshHandle(this));
}

void SignUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::LoginOver, RefreshHandle(this));
}

void SignUI::ReceiveRefreshUiEvent(const EventParamsPtr&) { RefreshUi(); }

void SignUI::RefreshUi() {
    auto* logic = LogicMgr::Instance().GetLogicObjectByType<SginLogic>();
    if (!logic) return;
    // The page may be closed before the answer arrives; the callback then drops the answer without
    // storing it.
    const LivenessToken life = Liveness();
    logic->PostSignPageData([this, life](const SignData& data) {
        if (!life.alive()) return;
        curSignData() = data;
        StartInitUi();
    });
}

void SignUI::StartInitUi() {
    // Has to run first: InitItems passes on the isPass marks and SetItemPos uses toDayIndex.
    SetToDay();
    SetMonthTitle();
    // Not awaited: the work on the button and badge happens before the task's single wait, and the
    // items need not wait for that frame.
    InitMiddleUI().Forget();
    InitItems();
    SetItemPos();
}

void SignUI::SetToDay() {
    auto& days = curSignData().dailyRewardsList;
    // Days before the first one flagged as today are passed. With today at index 6, indexes 0 to 5
    // get isPass true, the rest false, and toDayIndex becomes 6. If no day is flagged, the whole
    // list counts as passed and toDayIndex keeps its former value.
    bool past = true;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (past && days[i].isToday) {
            past = false;
            toDayIndex = static_cast<int>(i);
        }
        days[i].isPass = past;
    }
}

void SignUI::SetMonthTitle() {
    const int month = curSignData().monthInt;
    if (month < 1 || month > 12) {
        PicBookDebug::LogError("check-in calendar: no month ", month);
        // The title keeps its former text when the month is out of range.
        return;
    }
    const std::string key = MonthKey(month);
    for (LocalizationText* title : {MonthText.get(), MonthTextShadow.get()})
        if (title) title->SetKey(key);
}

void SignUI::PlayButton(const std::string& name, bool loop) {
    // The callers pass the name without its language ending, so "read_2_" plays as "read_2_en" in
    // English and "read_2_cn" otherwise.
    if (SignBtnAnim) SignBtnAnim->animationState().SetAnimation(0, name + LanguageSuffix(), loop);
}

Task<> SignUI::InitMiddleUI() {
    if (SignBtn) SignBtn->node()->SetActive(true);
    const int status = curSignData().checkinStatus;
    const std::string_view animation = StatusAnimation(status);
    if (!animation.empty()) {
        PlayButton(std::string(animation), true);
        // The status is part of the key, so statuses 1 and 3 share an animation but have labels of
        // their own.
        const std::string label = "SIGN_BTN_" + std::to_string(status);
        if (SignBtnLabel) SignBtnLabel->SetKey(label);
    }
    if (RewardIcon) {
        Node* badge = RewardIcon->node();
        // Status 4 hides the badge, yet it is still bound and filled below, so a later refresh
        // with another status just has to show it.
        badge->SetActive(status != 4);
        // On a refresh the badge already hangs under the bone, and the name test keeps it from
        // being bound a second time.
        if (badge->parent() && badge->parent()->name() != "boneFollow") UIUtils::BindBorn(badge, RewardAnim.get(), "kong");
        RewardIcon->InitUI(curSignData());
    }
    // The stand-in's animations carry no bounds, so the button keeps the layout's rectangle.
    co_await NextFrame(Ct());
}

void SignUI::InitItems() {
    auto& days = curSignData().dailyRewardsList;
    itemList = UIUtils::AddChildrenInLayoutGroup<SignItem>(Parent.get(), Item.get(), static_cast<int>(days.size()));
    // Cleared before the loop, so no cell from an earlier list stays behind as today's when the
    // new list flags none.
    toDayItem = nullptr;
    for (std::size_t i = 0; i < days.size() && i < itemList.size(); ++i) {
        // Numbered from 1 and set before InitUI, because the cell copies the data and writes this
        // number as its day.
        days[i].sortNum = static_cast<int>(i) + 1;
        itemList[i]->InitUI(days[i], i + 1 == days.size());
        if (days[i].isToday) toDayItem = itemList[i];
    }
    // The strip is laid out right away, before SetItemPos moves the content.
    if (HorizontalLayout) LayoutRebuilder::ForceRebuildLayoutImmediate(HorizontalLayout->node()->rectTransform());
}

// Gives the content's x for n days with today at zero-based index t. The first five days need no
// shift. In the middle, four cells stay before today: n = 30 and t = 10 give -6 cells. Near the
// end the shift stops at n - 9 cells, so t = 28 gives -21. The branches meet without a jump: t = 4
// and t = 5 give 0 and -1, t = 25 and t = 26 both -21.
double SignUI::ItemPosX(int n, int t) {
    if (t < 5) return 0;
    if (t < n - 4) return 4 * kCellWidth - kCellWidth * t;
    return 9 * kCellWidth - kCellWidth * n;
}

void SignUI::SetItemPos() {
    if (!ContentNode) return;
    RectTransform& rect = ContentNode->rectTransform();
    // Just x is replaced; y and z keep the values from the layout.
    Vector3 p = rect.localPosition();
    p.x = ItemPosX(static_cast<int>(curSignData().dailyRewardsList.size()), toDayIndex);
    rect.SetLocalPosition(p);
}

void SignUI::OnCloseBtnCall() {
    Event(AmplitudeEventName::ClickReturnButton);
    CloseUIDestroy();
    // Sent after the close has been requested, so listeners act when this page is already on its
    // way out.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OpenGuid);
}

void SignUI::OnRuleBtnCall() {
    Event(AmplitudeEventName::ClickRuleButton);
    ClassExtent::openUI(this, UILayoutConstants::SignRuleUIPath, UILayoutConstants::SignRuleUIName);
}

void SignUI::OnRecords() {
    auto* logic = LogicMgr::Instance().GetLogicObjectByType<SginLogic>();
    const int month = curSignData().monthInt;
    // Before the first calendar there is no month to show.
    if (!logic || month < 1 || month > 12) return;
    // The month is taken from the loaded calendar, the year from the local clock.
    const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(LocalNow()));
    const LivenessToken life = Liveness();
    // The history page opens when the answer is there and gets it boxed as its open data, which
    // SignRecords::InitData unpacks.
    logic->GetSignHistory(month, static_cast<int>(today.year()), [this, life](const SignHistoryData& history) {
        if (life.alive())
            ClassExtent::openUI(this, UILayoutConstants::SignRecordsUIPath, UILayoutConstants::SignRecordsUIName, MakeBox(history));
    });
    // Reached just when a request was made; a click stopped by the check above is not counted.
    Event(AmplitudeEventName::ClickSignRecords);
}

void SignUI::ShowTips() {
    if (JiFenExplain) JiFenExplain->SetActive(true);
    if (JifenExplainText) {
        JifenExplainText->lineSpacing = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English ? 1.0 : 0.6;
        // The spacing is written straight into a field, so the text has to be told to rebuild its
        // geometry.
        JifenExplainText->SetVerticesDirty();
    }
}

void SignUI::HideTipExplain() {
    if (JiFenExplain) JiFenExplain->SetActive(false);
}

}  // namespace folimo
