#include "reading/installer/QuarnBookDownloader.h"

#include <map>

#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct PlayerFlag {
    bool needUpdatePlayer = false;
};

struct BvBookReadTimes {
    std::map<std::string, std::int64_t> bvBookReadTimes;
};
}  // namespace

bool& QuarnBookDownloader::needUpdatePlayer() { return RuntimeStatic<PlayerFlag>::Get().needUpdatePlayer; }

void QuarnBookDownloader::SetBvBookReadTime(const std::string& bookCode, std::int64_t seconds) {
    RuntimeStatic<BvBookReadTimes>::Get().bvBookReadTimes[bookCode] = seconds;
}

std::int64_t QuarnBookDownloader::GetBvBookReadTime(const std::string& bookCode) {
    const auto& times = RuntimeStatic<BvBookReadTimes>::Get().bvBookReadTimes;
    const auto it = times.find(bookCode);
    return it == times.end() ? -1 : it->second;
}

bool QuarnBookDownloader::RemoveBook(const std::string&) {
    PicBookDebug::Log("not built yet: QuarnBookDownloader::RemoveBook");
    return false;
}

bool QuarnBookDownloader::IsFullOccupiedScreen() {
    PicBookDebug::Log("not built yet: QuarnBookDownloader::IsFullOccupiedScreen");
    return false;
}

void QuarnBookDownloader::GetQuarnBookUI(const std::function<void(bool, bool, bool)>&) {
    PicBookDebug::Log("not built yet: QuarnBookDownloader::GetQuarnBookUI");
}

void QuarnBookDownloader::UpdatePlayer() { PicBookDebug::Log("not built yet: QuarnBookDownloader::UpdatePlayer"); }

void QuarnBookDownloader::UpdateBook(bool) { PicBookDebug::Log("not built yet: QuarnBookDownloader::UpdateBook"); }

void QuarnBookDownloader::DownloadMirelBook(bool) {
    PicBookDebug::Log("not built yet: QuarnBookDownloader::DownloadMirelBook");
}

std::string QuarnBookDownloader::BookCode() const {
    const auto book = book_.lock();
    return book ? book->bookCode.value_or("") : "";
}

void QuarnBookDownloader::PauseDownload() { PicBookDebug::Log("not built yet: QuarnBookDownloader::PauseDownload"); }

void QuarnBookDownloader::CancelDownload() { PicBookDebug::Log("not built yet: QuarnBookDownloader::CancelDownload"); }

void QuarnBookDownloader::Restart() { PicBookDebug::Log("not built yet: QuarnBookDownloader::Restart"); }

}  // namespace folimo
