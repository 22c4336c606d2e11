#include "home/main/MainUI.h"

#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MainUI);

void MainUI::SetUiLayer(UILayerEnum layerEnum) { AppUtils::AdjUiLayer(XinXinTabObj.get(), layerEnum, RewardLayer); }

void MainUI::RemapAfterClone(const CloneMap& map) { XinXinTabObj.Remap(map); }

}  // namespace folimo
