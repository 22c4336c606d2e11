#pragma once

#include "framework/ui/UIBase.h"

namespace folimo {

// Confirms that the phone-number form was accepted and its reward is on the way.
class GetRewardSuccessUI : public UIBase {
public:
    void ClickIKnow();
};

}  // namespace folimo
