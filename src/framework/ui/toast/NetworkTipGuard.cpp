#include "framework/ui/toast/NetworkTipGuard.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct Flag {
    bool showing = false;
};
}  // namespace

bool& NetworkTipGuard::showing() { return RuntimeStatic<Flag>::Get().showing; }

}  // namespace folimo
