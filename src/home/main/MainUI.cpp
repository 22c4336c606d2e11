#include "home/main/MainUI.h"

#include "framework/log/PicBookDebug.h"
#include "home/free/FreeUI.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(MainUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<MainUI>("MainUI").Field("XinXinTabObj", &MainUI::XinXinTabObj).Field("freeUi", &MainUI::freeUi);
    return true;
}();

struct InstanceCell {
    MainUI* instance = nullptr;
};
}  // namespace

MainUI* MainUI::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void MainUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    RuntimeStatic<InstanceCell>::Get().instance = this;
}

void MainUI::OnDestroy() {
    UIBase::OnDestroy();
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    if (cell.instance == this) cell.instance = nullptr;
}

void MainUI::SetUiLayer(UILayerEnum layerEnum) { AppUtils::AdjUiLayer(XinXinTabObj.get(), layerEnum, RewardLayer); }

void MainUI::CloseLiuzi() { PicBookDebug::Log("not built yet: MainUI::CloseLiuzi"); }

}  // namespace folimo
