#pragma once

#include <memory>

#include "platform/tasks/Task.h"
#include "shell/request/DownResItem.h"

namespace folimo {

enum class HttpVerb { kHttpVerbGET = 0, kHttpVerbPOST = 1 };

// One resource download with repeats: up to 1 + retryCount attempts, the body decoded
// by kind and, for stored kinds with a store path, written there.
class ResDownloader {
public:
    static constexpr double kMediaTimeOut = 30;  // pictures and sounds; other kinds keep the stall limit

    // The same item, with downloadState, fileBytes, downloadinfo and Sp or Ac filled in.
    static Task<std::shared_ptr<DownResItem>> Download(std::shared_ptr<DownResItem> item, HttpVerb verb);

private:
    // Writes fileBytes to localStorePath; false with the reason in downloadinfo.
    static bool Store(DownResItem& item);
};

}  // namespace folimo
