#pragma once

#include "platform/runtime/Node.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Text;

// The three reward groups of a day cell or of the badge: days, hearts, points.
struct SignRewardView {
    Node* heart = nullptr;
    Node* score = nullptr;
    Node* dayGift = nullptr;
    Text* heartNum = nullptr;
    Text* scoreNum = nullptr;
    Text* dayGiftNum = nullptr;
    Text* dayGiftUnit = nullptr;

    // Shows the group of type (1 days, 2 hearts, 3 points) with "+count", hiding the others;
    // the shown group, or null for another type (then nothing changes).
    Node* Show(int type, int count) const;
};

}  // namespace folimo
