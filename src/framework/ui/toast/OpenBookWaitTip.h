#pragma once

#include "framework/ui/UIBase.h"

namespace folimo {

// Covers the whole screen, and takes every touch, while a book opens.
class OpenBookWaitTip : public UIBase {
public:
    void OnClose() override;
};

}  // namespace folimo
