#include "reading/installer/QuarnBookDownloader.h"

#include "framework/log/PicBookDebug.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct PlayerFlag {
    bool needUpdatePlayer = false;
};
}  // namespace

bool& QuarnBookDownloader::needUpdatePlayer() { return RuntimeStatic<PlayerFlag>::Get().needUpdatePlayer; }

void QuarnBookDownloader::UpdatePlayer() { PicBookDebug::Log("not built yet: QuarnBookDownloader::UpdatePlayer"); }

void QuarnBookDownloader::UpdateBook(bool) { PicBookDebug::Log("not built yet: QuarnBookDownloader::UpdateBook"); }

void QuarnBookDownloader::DownloadMirelBook(bool) {
    PicBookDebug::Log("not built yet: QuarnBookDownloader::DownloadMirelBook");
}

}  // namespace folimo
