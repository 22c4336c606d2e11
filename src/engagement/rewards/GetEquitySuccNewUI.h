#pragma once

#include "framework/ui/UIBase.h"

namespace folimo {

// Tells a new parent of the benefit that signing up brought (one other than hearts).
class GetEquitySuccNewUI : public UIBase {
public:
    void CloseUI();
};

}  // namespace folimo
