/*
 * Keeps the one registered push service in a RuntimeStatic cell; a later Register replaces an
 * earlier one, whose Unregister then leaves the newer entry alone.
 */
#include "framework/core/IPushService.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct RegisteredCell {
    IPushService* service = nullptr;
};
}  // namespace

IPushService* IPushService::Registered() { return RuntimeStatic<RegisteredCell>::Get().service; }

void IPushService::Register() { RuntimeStatic<RegisteredCell>::Get().service = this; }

void IPushService::Unregister() {
    auto& cell = RuntimeStatic<RegisteredCell>::Get();
    if (cell.service == this) cell.service = nullptr;
}

}  // namespace folimo
