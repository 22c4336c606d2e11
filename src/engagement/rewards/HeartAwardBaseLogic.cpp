/*
 * Drives the heart's animations and picks the logic class for each kind of award. Start finds the
 * skeleton, fills in the panel and plays "animation1"; from then on each completed animation calls
 * back into SkeletonPlayComplete, which hands over to the matching virtual step. The base goes
 * from "animation1" to a looping "animation2" and stops there. Nothing in it starts "animation3",
 * so a derived class has to do that before DisappearPlayComplete can run.
 */
#include "engagement/rewards/HeartAwardBaseLogic.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engagement/rewards/AfterSignUpLogic.h"
#include "engagement/rewards/HeartAwardPanel.h"
#include "engagement/rewards/SettlementHeartAwardLogic.h"
#include "engagement/rewards/SettlementHeartAwartGuideSignLogic.h"
#include "framework/log/PicBookDebug.h"
#include "framework/sound/SoundManager.h"
#include "framework/widgets/RichTextTools.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Text.h"

namespace folimo {

namespace {
void Show(const Ref<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

HeartAwardBaseLogic::HeartAwardBaseLogic(HeartAwardPanel* panel, std::shared_ptr<HeartAwardData> data)
    : panel(panel), data(std::move(data)) {}

void HeartAwardBaseLogic::Start() {
    // Has to come first, because InitUI plays and listens on the skeleton found here.
    InitData();
    InitUI();
}

// A negative count becomes 0 and one above the panel's limit becomes that limit, so the text shown
// and the hearts flown agree.
int HeartAwardBaseLogic::HeartCount() const { return std::clamp(data->heartCount, 0, HeartAwardPanel::kMaxHearts); }

void HeartAwardBaseLogic::InitData() {
    skeletonGraphic = panel->heartAnim ? panel->heartAnim->GetComponent<SkeletonGraphic>() : nullptr;
}

void HeartAwardBaseLogic::InitUI() {
    if (panel->tmp) panel->tmp->SetText(RichTextStr::HeartAwardStr(HeartCount()));
    if (panel->n3) panel->n3->SetText(std::to_string(data->num3));
    Show(panel->infoObj, true);
    Show(panel->btnContainer, false);
    Show(panel->heartAnim, true);
    PlaySkeleton("animation1", false);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath("Sound/HearAward/heart_get", false, 1, {});
    // The listener captures a bare this, so RemoveEvent must run before the object is destroyed;
    // the panel does so when it releases its logic.
    if (skeletonGraphic)
        completeHook_ = skeletonGraphic->animationState().Complete.AddListener([this](TrackEntry& e) { SkeletonPlayComplete(e); });
}

void HeartAwardBaseLogic::PlaySkeleton(std::string_view name, bool loop) {
    if (!skeletonGraphic) return;
    if (!skeletonGraphic->animationState().SetAnimation(0, name, loop))
        PicBookDebug::LogError("the heart has no animation ", name);
}

// Steps are chosen by animation name, so a renamed animation in the skeleton would stop the
// sequence without an error here.
void HeartAwardBaseLogic::SkeletonPlayComplete(TrackEntry& entry) {
    if (!skeletonGraphic) return;
    if (entry.animationName == "animation1")
        AppearPlayComplete();
    else if (entry.animationName == "animation2")
        LoopPlayComplete();
    else if (entry.animationName == "animation3")
        DisappearPlayComplete();
}

// A looping track reports completion at the end of each pass, so LoopPlayComplete can be called
// many times.
void HeartAwardBaseLogic::AppearPlayComplete() { PlaySkeleton("animation2", true); }

void HeartAwardBaseLogic::RemoveEvent() {
    if (skeletonGraphic && completeHook_) skeletonGraphic->animationState().Complete.RemoveListener(completeHook_);
    // Cleared so that a second call does nothing; the panel calls this both on unregistering and
    // on release.
    completeHook_ = 0;
}

void HeartAwardBaseLogic::Dispose() {
    if (skeletonGraphic) skeletonGraphic->animationState().SetEmptyAnimation(0, 0);
}

// The type is read at once, so the caller checks for null data first, as HeartAwardPanel::InitUI
// does. Types without a case of their own get the settlement logic.
std::shared_ptr<HeartAwardBaseLogic> MakeHeartAwardLogic(HeartAwardPanel* panel, std::shared_ptr<HeartAwardData> data) {
    switch (data->type) {
        case HeartAwardData::AwardType::NoAccouerSettLimitAward:
            return std::make_shared<SettlementHeartAwartGuideSignLogic>(panel, std::move(data));
        case HeartAwardData::AwardType::SingupSuccess:
            return std::make_shared<AfterSignUpLogic>(panel, std::move(data));
        default:
            return std::make_shared<SettlementHeartAwardLogic>(panel, std::move(data));
    }
}

}  // namespace folimo
