#pragma once

#include "engagement/sign/SignData.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Node;
class Text;

// The badge of what the next claim gives.
class RewardIcon : public Component {
public:
    Ref<Node> Heart, Score, DayGift;
    Ref<Text> HeartNum, ScoreNum, DayGiftNum, DayGiftUnit;
    Ref<Node> Double;
    SignData itemData;

    void InitUI(const SignData& data);
};

}  // namespace folimo
