#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// A spinner: turns about the vertical axis at a steady rate of frame time.
class Rotate : public Component {
public:
    static constexpr double kDegreesPerSecond = 100;

    Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace folimo
