#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/LayoutInterfaces.h"

namespace folimo {

// Sizes its own rectangle to what its layout elements want.
class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }

private:
    void Fit(int axis);
};

}  // namespace folimo
