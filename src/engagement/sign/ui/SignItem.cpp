/*
 * Draws one calendar day from its own copy of the day's data and opens the reward tip when tapped.
 * InitUI picks the reward group first and then runs the bubble, badge and mask steps, which read
 * itemData and curTrans. An unclaimed reward of today is moved under a bone of the bubble's
 * animation and comes back under the button once it is claimed or the cell is filled again.
 * SetGotUiState reruns the same steps after a claim, without a full InitUI.
 */
#include "engagement/sign/ui/SignItem.h"

#include <memory>
#include <utility>
#include <string>

#include "engagement/sign/GiftData.h"
#include "engagement/sign/SginLogic.h"
#include "engagement/sign/ui/SignRewardView.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/UIUtils.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SignItem);
FOLIMO_REGISTER_UI_ACTION(SignItem, OnRewardBtnCall);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SignItem>("SignItem")
        .Field("RewardBtn", &SignItem::RewardBtn)
        .Field("DateIconGrey", &SignItem::DateIconGrey)
        .Field("DateIconLight", &SignItem::DateIconLight)
        .Field("DateFishGrey", &SignItem::DateFishGrey)
        .Field("DateFishLight", &SignItem::DateFishLight)
        .Field("DaysGrey", &SignItem::DaysGrey)
        .Field("DaysLight", &SignItem::DaysLight)
        .Field("Heart", &SignItem::Heart)
        .Field("Score", &SignItem::Score)
        .Field("DayGift", &SignItem::DayGift)
        .Field("HeartIcon", &SignItem::HeartIcon)
        .Field("ScoreIcon", &SignItem::ScoreIcon)
        .Field("DayGiftIcon", &SignItem::DayGiftIcon)
        .Field("HeartApla", &SignItem::HeartApla)
        .Field("ScoreApla", &SignItem::ScoreApla)
        .Field("DayGiftApla", &SignItem::DayGiftApla)
        .Field("HeartNum", &SignItem::HeartNum)
        .Field("ScoreNum", &SignItem::ScoreNum)
        .Field("DayGiftNum", &SignItem::DayGiftNum)
        .Field("DayGiftUnit", &SignItem::DayGiftUnit)
        .Field("Double", &SignItem::Double)
        .Field("DoubleGrey", &SignItem::DoubleGrey)
        .Field("Bubble", &SignItem::Bubble)
        .Field("Mask", &SignItem::Mask)
        .Field("BubbleAnim", &SignItem::BubbleAnim)
        .Field("MaskAnim", &SignItem::MaskAnim);
    return true;
}();

// The parent's name is the record of whether a group rides on the bubble: SetBubble tests it to
// avoid binding twice, ReturnFromBubble to find what must go back.
constexpr std::string_view kBoneFollow = "boneFollow";

void Show(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

void SignItem::InitUI(const SignItemData& data, bool isLastOne) {
    itemData = data;
    // A refilled cell may still have a group on the bubble from its former data. It goes back
    // before the new data chooses a group.
    ReturnFromBubble();
    const std::string number = std::to_string(itemData.sortNum);
    if (DaysGrey) DaysGrey->SetText(number);
    if (DaysLight) DaysLight->SetText(number);
    const bool lit = itemData.isPass || itemData.isToday;
    Show(DateIconLight.get(), lit);
    Show(DateIconGrey.get(), !lit);

    const SignRewardView view{Heart.get(),    Score.get(),      DayGift.get(),     HeartNum.get(),
                              ScoreNum.get(), DayGiftNum.get(), DayGiftUnit.get()};
    // Null for an unknown reward type; SetBubble then shows the bubble for today's unclaimed day
    // but binds nothing to it.
    curTrans = view.Show(itemData.rewardsType, itemData.rewardsCount);
    // A day gone by shows whether it was claimed: the full icon, or the faded one.
    const bool full = !itemData.isPass || itemData.receiveFlag;
    // Today and later days count as full even when unclaimed; just a passed day without a claim
    // gets the faded icons.
    for (auto [icon, faded] : {std::pair{HeartIcon.get(), HeartApla.get()}, std::pair{ScoreIcon.get(), ScoreApla.get()},
                               std::pair{DayGiftIcon.get(), DayGiftApla.get()}}) {
        Show(icon, full);
        Show(faded, !full);
    }
    SetBubble();
    SetDouble();
    ShowMask();
    // The last day has no next day, so both connectors are hidden there. Elsewhere exactly one is
    // asked to show, the lit one for a passed day.
    Show(DateFishLight.get(), !isLastOne && itemData.isPass);
    Show(DateFishGrey.get(), !isLastOne && !itemData.isPass);
}

// A day other than today just hides the bubble. For today, a claimed reward returns its group to
// the button and an unclaimed one is bound to the bubble's bone, so this method serves both the
// first fill and the moment of the claim.
void SignItem::SetBubble() {
    const bool waiting = itemData.isToday && !itemData.receiveFlag;
    Show(Bubble.get(), waiting);
    if (!itemData.isToday) return;
    if (!waiting) {
        ReturnFromBubble();
        return;
    }
    // A group already under the bone is left there, because binding it again would nest it.
    if (!curTrans || !Bubble || curTrans->parent()->name() == kBoneFollow) return;
    UIUtils::BindBorn(curTrans, BubbleAnim.get(), "kong");
    // Both badges follow the group, so they move with it while the bubble animates.
    if (Double) Double->SetParent(curTrans, false);
    if (DoubleGrey) DoubleGrey->SetParent(curTrans, false);
    Bubble->SetAsLastSibling();
}

void SignItem::ReturnFromBubble() {
    if (!RewardBtn) return;
    Node* button = RewardBtn->node();
    for (Node* group : {Heart.get(), Score.get(), DayGift.get()}) {
        Node* follow = group ? group->parent() : nullptr;
        if (!follow || follow->name() != kBoneFollow) continue;
        group->SetParent(button, false);
        group->SetSiblingIndex(0);
        // The group has left this node by now, so destroying the node does not touch it.
        Node::Destroy(follow);
        // Just the badges that SetBubble put under this group go back; those already under the
        // button stay as they are.
        for (Node* badge : {Double.get(), DoubleGrey.get()})
            if (badge && badge->parent() == group) badge->SetParent(button, false);
    }
}

// For a reward with rewardsDouble of 1, a later day and an unclaimed today get the lit badge and a
// claimed today the grey one. A passed day shows neither.
void SignItem::SetDouble() {
    const bool doubled = itemData.rewardsDouble == 1 && !itemData.isPass;
    const bool lit = doubled && (!itemData.isToday || !itemData.receiveFlag);
    Show(Double.get(), lit);
    Show(DoubleGrey.get(), doubled && !lit);
}

// The claim flag alone is not enough: a day still to come gets no mask even if the flag is set.
void SignItem::ShowMask() { Show(Mask.get(), (itemData.isPass || itemData.isToday) && itemData.receiveFlag); }

void SignItem::SetGotUiState() {
    // The flag comes first because the next three calls read it: the bubble hides and gives its
    // group back, the lit badge turns grey and the mask appears. It is set in this cell's copy of
    // the data.
    itemData.receiveFlag = true;
    SetBubble();
    SetDouble();
    ShowMask();
    PlayMaskAnim();
}

void SignItem::PlayMaskAnim() {
    if (!MaskAnim) return;
    auto& state = MaskAnim->animationState();
    // The first animation plays once; the second is queued behind it on the same track and loops.
    state.SetAnimation(0, "animation1", false);
    state.AddAnimation(0, "animation2", true, 0);
}

void SignItem::OnRewardBtnCall() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(AmplitudeEventName::ClickRewardButton);
    auto* logic = LogicMgr::Instance().GetLogicObjectByType<SginLogic>();
    if (!logic) return;
    // The reply can arrive after the cell is gone, so the callback checks this token before it
    // touches a member.
    const LivenessToken life = Liveness();
    logic->PostSignItemTipsData(itemData.rewardsId, [this, life](const GiftData& answer) {
        if (!life.alive() || !RewardBtn) return;
        // The reply is read-only, so a copy takes the screen position that GiftTipsUI reads to
        // place itself.
        GiftData gift = answer;
        const UIManager* manager = UIManager::Instance();
        // Measured when the reply arrives rather than at the tap, so the tip opens where the
        // button is by then.
        const Vector2 screen =
            Camera::WorldToScreenPoint(manager ? manager->mainCamera : nullptr, RewardBtn->node()->rectTransform().position());
        gift.screenPos = {screen.x, screen.y, 0};
        ClassExtent::openUI(this, UILayoutConstants::GiftTipsUIPath, UILayoutConstants::GiftTipsUIName, MakeBox(gift));
    });
}

}  // namespace folimo
