// The local server's sample hot patch: the request layer's common headers are built as
// before, after a line in the log that shows the patch is in place.
#include "net/request/NetWorkMgr.h"
#include "platform/hotpatch/HotPatchAbi.h"
#include "platform/runtime/Log.h"

namespace {
using InitRequestHeadFn = const folimo::NetWorkMgr::HeaderDic& (*)(folimo::NetWorkMgr*);
InitRequestHeadFn originalInitRequestHead = nullptr;

const folimo::NetWorkMgr::HeaderDic& PatchedInitRequestHead(folimo::NetWorkMgr* self) {
    folimo::PlatformLog::Info("hot patch: the sample patch runs before the request headers are read");
    return originalInitRequestHead(self);
}

const FolimoHotpatchEntry kEntries[] = {
    {"_ZN6folimo10NetWorkMgr15InitRequestHeadB5cxx11Ev", reinterpret_cast<void*>(&PatchedInitRequestHead),
     reinterpret_cast<void**>(&originalInitRequestHead)},
};
}  // namespace

extern "C" __attribute__((visibility("default"))) const FolimoHotpatch folimo_hotpatch = {
    FOLIMO_PATCH_APP_VERSION, kEntries, sizeof kEntries / sizeof kEntries[0]};
