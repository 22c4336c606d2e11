/*
 * Opens the screen belonging to one settlement step, each step through its own InitUI. Two steps
 * fill a HeartAwardData and hand it to the heart award panel, where the type tells them apart; the
 * other two open a UI by path and name.
 */
#include "engagement/settlement/SettlementSteps.h"

#include <memory>

#include "engagement/rewards/HeartAwardData.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

void UserAwardLogic::InitUI() {
    auto award = std::make_shared<HeartAwardData>();
    award->type = HeartAwardData::AwardType::UserSettAward;
    // Without step data the panel still opens, showing zero hearts.
    award->heartCount = data ? data->rewardsCount : 0;
    OpenHeartAwardPanel(std::move(award));
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance())
        analytics->SetAmplitudeEvent(AmplitudeEventName::GetRewardedForReading);
}

void UserAtlasGetLogic::InitUI() {
    // A step without a sticker record opens the UI with null data.
    ClassExtent::openUI(this, UILayoutConstants::AtlasGetUIPath, UILayoutConstants::AtlasGetUIName,
                        data && data->atlasRecordResult ? MakeBox(data->atlasRecordResult) : nullptr);
}

void AccountUserAwardLimitLogic::InitUI() {
    ClassExtent::openUI(this, UILayoutConstants::AccountUserAwardLimitPath, UILayoutConstants::AccountUserAwardLimitName);
}

void NoAccountUserLimitAwardLogic::InitUI() {
    auto award = std::make_shared<HeartAwardData>();
    award->type = HeartAwardData::AwardType::NoAccouerSettLimitAward;
    OpenHeartAwardPanel(std::move(award));
}

}  // namespace folimo
