#include "framework/log/PicBookDebug.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
// Read once per Runtime: a call with the switch off only tests this flag.
struct DebugSwitch {
    bool on = Runtime::Require().settings().GetBool("log_debug", false);
};
}  // namespace

bool PicBookDebug::IsDebug() {
    Runtime* rt = Runtime::Current();
    return rt && rt->Statics().Get<DebugSwitch>().on;
}

}  // namespace folimo
