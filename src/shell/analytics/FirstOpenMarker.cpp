/*
 * Advances a stored marker by one step per call: the first call writes "true", the second "false",
 * and later calls change nothing.
 */
#include "shell/analytics/FirstOpenMarker.h"

#include "framework/storage/LocalDataMgr.h"
#include "platform/prefs/PlayerPrefs.h"

namespace folimo {

void KeepFirstOpenMarker() {
    LocalDataMgr& local = LocalDataMgr::Instance();
    const std::string marker = PlayerPrefs::GetString(local.FirstOpenAppKey, "");
    if (marker.empty()) {
        local.SetFirstOpenApp("true");
        local.SetFirstUseTimer();
    } else if (marker == "true") {
        local.SetFirstOpenApp("false");
    }
}

}  // namespace folimo
