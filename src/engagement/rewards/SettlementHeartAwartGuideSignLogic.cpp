/*
 * Offers a guest the hearts a sign-up would bring and waits for one of two taps. InitUI fills in
 * the count and shows the buttons, AddEvent ties them to CloseHand and SignUpHand, and RemoveEvent
 * unties them by the stored listener ids.
 */
#include "engagement/rewards/SettlementHeartAwartGuideSignLogic.h"

#include <string>

#include "engagement/rewards/HeartAwardPanel.h"
#include "framework/core/ConstConfigMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

void SettlementHeartAwartGuideSignLogic::InitUI() {
    HeartAwardBaseLogic::InitUI();
    const auto& config = ConstConfigMgr::instance().RewardConfigData;
    // Without the reward config the text keeps what the layout gave it, while the buttons below
    // still appear.
    if (config && panel->n3) panel->n3->SetText(std::to_string(config->rewardsRegistCount));
    if (panel->btnContainer) panel->btnContainer->SetActive(true);
}

void SettlementHeartAwartGuideSignLogic::AddEvent() {
    if (Button* close = panel->closeBtn.get()) closeClick_ = close->onClick.AddListener([this] { CloseHand(); });
    if (Button* signUp = panel->signUpBtn.get()) signUpClick_ = signUp->onClick.AddListener([this] { SignUpHand(); });
}

void SettlementHeartAwartGuideSignLogic::RemoveEvent() {
    HeartAwardBaseLogic::RemoveEvent();
    if (Button* close = panel->closeBtn.get()) close->onClick.RemoveListener(closeClick_);
    if (Button* signUp = panel->signUpBtn.get()) signUp->onClick.RemoveListener(signUpClick_);
    closeClick_ = signUpClick_ = 0;
}

// The closing event lets SettlementPanel go on with its chain; sending it uses no member of this
// logic.
void SettlementHeartAwartGuideSignLogic::CloseHand() {
    panel->CloseUIDestroy();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseHeartAwardName);
}

// Sends no CloseHeartAwardName, so this way out does not continue the chain by itself;
// SettlementPanel also greets on PostLoginOver.
void SettlementHeartAwartGuideSignLogic::SignUpHand() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(AmplitudeEventName::ClickSignUpNowButton);
    ClassExtent::openUI(this, UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
    panel->CloseUIDestroy();
}

}  // namespace folimo
