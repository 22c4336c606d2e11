#pragma once

#include "framework/tools/AppUtils.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

// The home screen panel.
class MainUI : public UIBase, public RewardLayerPanel {
public:
    static constexpr int RewardLayer = 3000;  // above the reward panels

    // MAX_TOP lifts the hearts counter above the reward panels; RESET puts it back.
    void SetUiLayer(UILayerEnum layerEnum) override;

    Ref<Node> XinXinTabObj;  // the hearts counter of the header

    void RemapAfterClone(const CloneMap& map) override;
};

}  // namespace folimo
