#pragma once

#include "platform/runtime/Object.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// The open data of the heart-award panel.
class HeartAwardData : public Object {
public:
    enum class AwardType { UserSettAward = 0, NoAccouerSettLimitAward = 1, SingupSuccess = 2 };

    AwardType type = AwardType::UserSettAward;
    int num3 = 3;
    int heartCount = 1;
    // (0, 0): the hearts counter of the home screen's header.
    Vector2 DestScreenPoint;
};

}  // namespace folimo
