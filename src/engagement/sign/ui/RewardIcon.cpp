/*
 * Shows one reward on a badge: it keeps a copy of the sign data, lets SignRewardView pick the
 * matching group and number, and then sets the doubled mark.
 */
#include "engagement/sign/ui/RewardIcon.h"

#include "engagement/sign/ui/SignRewardView.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(RewardIcon);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<RewardIcon>("RewardIcon")
        .Field("Heart", &RewardIcon::Heart)
        .Field("Score", &RewardIcon::Score)
        .Field("DayGift", &RewardIcon::DayGift)
        .Field("HeartNum", &RewardIcon::HeartNum)
        .Field("ScoreNum", &RewardIcon::ScoreNum)
        .Field("DayGiftNum", &RewardIcon::DayGiftNum)
        .Field("DayGiftUnit", &RewardIcon::DayGiftUnit)
        .Field("Double", &RewardIcon::Double);
    return true;
}();
}  // namespace

void RewardIcon::InitUI(const SignData& data) {
    itemData = data;
    const SignRewardView view{Heart.get(),    Score.get(),      DayGift.get(),     HeartNum.get(),
                              ScoreNum.get(), DayGiftNum.get(), DayGiftUnit.get()};
    // The returned group is not needed here. For an unknown reward type the groups stay as they
    // were.
    view.Show(itemData.receiveRewardsType, itemData.receiveRewardsCount);
    // Set on each call, so a badge filled again with a reward that is not doubled loses the mark.
    if (Double) Double->SetActive(itemData.rewardsDouble > 0);
}

}  // namespace folimo
