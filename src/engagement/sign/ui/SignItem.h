#pragma once

#include "engagement/sign/SignData.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class Node;
class SkeletonGraphic;
class Text;

// One day of the check-in strip: its number, its reward, the bubble that carries today's
// unclaimed reward, the doubled badge and the claimed mask.
class SignItem : public Component {
public:
    Ref<Button> RewardBtn;
    Ref<Node> DateIconGrey, DateIconLight;
    Ref<Node> DateFishGrey, DateFishLight;  // the connector to the next day
    Ref<Text> DaysGrey, DaysLight;
    Ref<Node> Heart, Score, DayGift;
    Ref<Node> HeartIcon, ScoreIcon, DayGiftIcon;
    Ref<Node> HeartApla, ScoreApla, DayGiftApla;
    Ref<Text> HeartNum, ScoreNum, DayGiftNum, DayGiftUnit;
    Ref<Node> Double, DoubleGrey;
    Ref<Node> Bubble;
    Ref<Node> Mask;
    Ref<SkeletonGraphic> BubbleAnim, MaskAnim;

    SignItemData itemData;
    Node* curTrans = nullptr;  // the shown reward group, set by InitUI

    void InitUI(const SignItemData& data, bool isLastOne);
    // Today's reward was just claimed.
    void SetGotUiState();
    void PlayMaskAnim();
    void OnRewardBtnCall();

private:
    void SetBubble();
    void SetDouble();
    void ShowMask();
    // Any reward group riding on the bubble's bone goes back under the button, first.
    void ReturnFromBubble();
};

}  // namespace folimo
