#include "reading/controller/BrenvikBook.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BrenvikBook);
FOLIMO_PROVIDE(BookControllerInfo, []() -> BookControllerInfo* { return BrenvikBook::Instance(); });

namespace {
struct InstanceCell {
    BrenvikBook* instance = nullptr;
};
}  // namespace

BrenvikBook* BrenvikBook::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void BrenvikBook::Awake() { RuntimeStatic<InstanceCell>::Get().instance = this; }

void BrenvikBook::OnDestroy() {
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    if (cell.instance == this) cell.instance = nullptr;
}

// The host bridge answers with its id once it exists; until then there is none.
std::string BrenvikBook::GetDeviceUID() { return _deviceUid; }

}  // namespace folimo
