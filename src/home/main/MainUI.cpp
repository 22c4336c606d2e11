#include "home/main/MainUI.h"

#include "framework/log/PicBookDebug.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MainUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MainUI>("MainUI").Field("XinXinTabObj", &MainUI::XinXinTabObj);
    return true;
}();
}  // namespace

void MainUI::SetUiLayer(UILayerEnum layerEnum) { AppUtils::AdjUiLayer(XinXinTabObj.get(), layerEnum, RewardLayer); }

void MainUI::CloseLiuzi() { PicBookDebug::Log("not built yet: MainUI::CloseLiuzi"); }

void MainUI::RemapAfterClone(const CloneMap& map) { XinXinTabObj.Remap(map); }

}  // namespace folimo
