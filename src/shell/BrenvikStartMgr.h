#pragma once

#include "platform/runtime/Component.h"

namespace folimo {

// The app's entry component. Its frame callbacks drive the frame scheduler and do
// nothing else.
class BrenvikStartMgr : public Component {
protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};

}  // namespace folimo
