#pragma once

#include <string_view>

#include "framework/core/Singleton.h"
#include "platform/tasks/Task.h"
#include "shell/hotfix/HotfixResponseData.h"

namespace folimo {

// The hot patch of this app version: fetched at start when it changed, kept in the
// version folder, verified and loaded. Never makes the start fail.
class HotfixLoader : public Singleton<HotfixLoader> {
public:
    // Completes normally in every case; afterwards a verified patch is loaded or none is.
    // Virtual for the start sequence's tests.
    virtual Task<> DownLoad();

private:
    // False when the patch was not stored (the version folder is gone then).
    Task<bool> DownPatch(HotfixResponseData info);
    void LoadPatch(const HotfixResponseData& info);
    // Refuses a patch that has failed: nothing loads and the next start fetches it again.
    void Refuse(std::string_view why);
};

}  // namespace folimo
