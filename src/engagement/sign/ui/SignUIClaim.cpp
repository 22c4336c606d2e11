/*
 * Carries a tap on the check-in page's main button from today's status to the refreshed page. The
 * status either closes the page or posts a claim, whose answer goes to the handler chosen with it.
 * The handler first lets the answer open a prompt; otherwise it turns the button off and starts
 * the animations, which wait for a new calendar halfway. curReceiveRewardsType, saved before the
 * post, carries the claimed kind through to the refresh steps.
 */
#include <memory>
#include <optional>

#include "engagement/sign/SginLogic.h"
#include "engagement/sign/ui/SignItem.h"
#include "engagement/sign/ui/SignUI.h"
#include "framework/core/LogicMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/json/Json.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// Compared with both a cell's rewardsType and the calendar's receiveRewardsType, so the two fields
// must keep the same numbering.
constexpr int kDays = 1, kPoints = 3;

void Event(std::string_view name) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(name);
}

void PlaySound(std::string_view path) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath(path, false, 1, {});
}

// Plays name once on skeleton; the wait for its end (at once without a skeleton or animation).
FrameWait PlayOnce(SkeletonGraphic* skeleton, std::string_view name, CancellationToken ct) {
    auto entry = skeleton ? skeleton->animationState().SetAnimation(0, name, false) : nullptr;
    return WaitUntil([entry] { return !entry || entry->completedOnce; }, ct);
}

void OpenSignUpTip(const void* owner) {
    ClassExtent::openUI(owner, UILayoutConstants::SignUpTipPath, UILayoutConstants::SignUpTipName);
}
}  // namespace

void SignUI::OnSignBtnCall() {
    PlaySound("Sound/sing_btn");
    switch (curSignData().checkinStatus) {
        case 1:
            Event(AmplitudeEventName::CollectDailyRewards);
            SendGetMsg(&SignUI::GetSignReward);
            break;
        case 2:
            Event(AmplitudeEventName::ClickReadToEarnReward);
            CloseUIDestroy();
            break;
        case 3:
            Event(AmplitudeEventName::CollectReadingRewards);
            SendGetMsg(&SignUI::GetReadReward);
            break;
        case 4:
            Event(AmplitudeEventName::ClickComeBackTomorrow);
            CloseUIDestroy();
            break;
        default: break;
    }
}

// Without a cell for today the kind is unknown, so nothing is blocked here; the answer's
// needLoginFlag can still open the same prompt.
bool SignUI::GuestMustSignUp() const {
    if (UserMgr::Instance().IsAccountUser() || !toDayItem) return false;
    const int type = toDayItem->itemData.rewardsType;
    return type == kDays || type == kPoints;
}

void SignUI::SendGetMsg(void (SignUI::*answered)(const std::string&)) {
    // Hearts may be claimed by guests; days and points need an account.
    if (GuestMustSignUp()) {
        OpenSignUpTip(this);
        return;
    }
    auto* logic = LogicMgr::Instance().GetLogicObjectByType<SginLogic>();
    if (!logic) return;
    curReceiveRewardsType = curSignData().receiveRewardsType;
    // The callback holds a raw page pointer and the answer may arrive after the page is destroyed,
    // so the token is asked before the page is touched.
    const LivenessToken life = Liveness();
    logic->PostSginPageSgin([this, life, answered](const std::string& text) {
        if (life.alive()) (this->*answered)(text);
    });
}

// Empty text and text that is no JSON object give false, and the caller then carries on as for a
// plain success.
bool SignUI::IfNeedOpenPop(const std::string& text) {
    if (text.empty()) return false;
    const auto answer = json::ParseJson(text);
    if (!answer || !answer->is_object()) {
        PicBookDebug::LogError("check-in claim: the answer is no object");
        return false;
    }
    // A missing key or a value that is not a JSON boolean counts as unset: true sets the flag, 1
    // or "true" does not.
    const auto flag = [&answer](const char* key) {
        const auto it = answer->find(key);
        return it != answer->end() && it->is_boolean() && it->get<bool>();
    };
    // Tested before the limit, so an answer with both flags opens one prompt, the sign-up one.
    if (flag("needLoginFlag")) {
        OpenSignUpTip(this);
        return true;
    }
    if (!flag("rewardsLimitFlag")) return false;
    if (UserMgr::Instance().IsAccountUser())
        ClassExtent::openUI(this, UILayoutConstants::AccountUserAwardLimitPath, UILayoutConstants::AccountUserAwardLimitName);
    else
        OpenSignUpTip(this);
    return true;
}

void SignUI::GoReshData() {
    if (curReceiveRewardsType == kDays || curReceiveRewardsType == kPoints) UserMgr::Instance().GetUserData();
}

void SignUI::GetSignReward(const std::string& text) {
    if (IfNeedOpenPop(text)) {
        RefreshUi();
        return;
    }
    GoReshData();
    if (toDayItem) toDayItem->SetGotUiState();
    // Off until ClaimAnimations ends, so that a second tap can't post another claim during the
    // animations.
    if (SignBtn) SignBtn->SetInteractable(false);
    PlaySound("Sound/sign_heart_shrink");
    PlayButton("click1_", false);
    ClaimAnimations(true).Forget();
}

void SignUI::GetReadReward(const std::string& text) {
    if (IfNeedOpenPop(text)) return;
    GoReshData();
    if (SignBtn) SignBtn->SetInteractable(false);
    PlaySound("Sound/sign_heart_shrink");
    PlayButton("click2_", false);
    ClaimAnimations(false).Forget();
}

Task<> SignUI::ClaimAnimations(bool daily) {
    const CancellationToken ct = Ct();
    co_await PlayOnce(RewardAnim.get(), "animation1_1", ct);
    co_await RequestRefreshData();
    // Must follow the request, which is what puts the new calendar into curSignData.
    co_await InitMiddleUI();
    if (daily) {
        PlaySound("Sound/sign_shrink");
        co_await PlayOnce(RewardAnim.get(), "animation2", ct);
    }
    if (RewardAnim) RewardAnim->animationState().SetAnimation(0, "animation1", true);
    if (SignBtn) SignBtn->SetInteractable(true);
}

Task<> SignUI::RequestRefreshData() {
    auto* logic = LogicMgr::Instance().GetLogicObjectByType<SginLogic>();
    if (!logic) co_return;
    // The answer may come after the page has gone: it lands in a cell of its own.
    auto reply = std::make_shared<std::optional<SignData>>();
    // Captures only reply, not the page; the coroutine and the callback share the optional, so
    // whichever ends last frees it.
    logic->PostSignPageData([reply](const SignData& data) { *reply = data; });
    co_await WaitUntil([reply] { return reply->has_value(); }, Ct());
    curSignData() = std::move(**reply);
    // Tests the claimed kind saved by SendGetMsg, since the calendar just replaced may already
    // name another one. Other kinds keep the existing cells.
    if (curReceiveRewardsType == kDays) {
        SetToDay();
        InitItems();
    }
}

}  // namespace folimo
