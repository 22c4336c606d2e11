#include "reading/installer/InstallerApp.h"

#include <chrono>
#include <random>
#include <thread>

#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/CommonEventParams.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/login/LoginAccountLogic.h"
#include "platform/files/Files.h"
#include "support/FileBytes.h"
#include "support/ZipFixtures.h"

namespace folimo::test {

namespace {
constexpr std::size_t kChunk = 16 * 1024;

std::optional<std::int64_t> RangeStart(const HttpStreamRequest& request) {
    const auto range = request.headers.Find("Range");
    if (!range || !range->starts_with("bytes=")) return std::nullopt;
    return std::stoll(range->substr(6));
}

constexpr std::string_view kWatched[] = {"BookItemHideDownloadIcon", "BookItemShowProgress", "StartDownload",
                                         "Downloading", "BookItemShowUnzipping", "BookItemHideLoad",
                                         "DownloadEnd", "BookItemSyncIsLoad", "BookItemDownloadError"};
}  // namespace

void ServedFiles::Serve(const std::string& url, File file) {
    std::lock_guard lock(mutex_);
    files_[url] = std::move(file);
}

void ServedFiles::Release(const std::string& url) {
    std::lock_guard lock(mutex_);
    released_.insert(url);
}

bool ServedFiles::Holding(const std::string& url) const {
    std::lock_guard lock(mutex_);
    return holding_.contains(url);
}

std::vector<std::string> ServedFiles::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

HttpStreamResult ServedFiles::Perform(const HttpStreamRequest& request, const HttpStreamCallbacks& callbacks) const {
    HttpStreamResult result;
    File file;
    const auto from = RangeStart(request);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(from ? request.url + " from " + std::to_string(*from) : request.url);
        const auto it = files_.find(request.url);
        if (it == files_.end()) {
            result.result = HttpResult::ProtocolError;
            result.head.status = 404;
            return result;
        }
        file = it->second;
    }
    const auto size = static_cast<std::int64_t>(file.bytes.size());
    if (file.status >= 400) {
        result.result = HttpResult::ProtocolError;
        result.head.status = file.status;
        return result;
    }
    std::int64_t start = from.value_or(0);
    if (start >= size && from) {
        result.result = HttpResult::ProtocolError;
        result.head.status = 416;
        result.head.headers.Add("Content-Range", "bytes */" + std::to_string(size));
        return result;
    }
    result.head.status = from ? 206 : 200;
    result.head.contentLength = size - start;
    if (from)
        result.head.headers.Add("Content-Range",
                                "bytes " + std::to_string(start) + "-" + std::to_string(size - 1) + "/" + std::to_string(size));
    if (!callbacks.onHead(result.head)) {
        result.result = HttpResult::Success;
        return result;
    }
    auto aborted = [&] { return request.abort && request.abort->load(); };
    auto held = [&](std::int64_t at) {
        std::lock_guard lock(mutex_);
        const bool wait = file.holdAfter >= 0 && at >= file.holdAfter && !released_.contains(request.url);
        if (wait)
            holding_.insert(request.url);
        else
            holding_.erase(request.url);
        return wait;
    };
    for (std::int64_t at = start; at < size;) {
        if (aborted()) {
            std::lock_guard lock(mutex_);
            holding_.erase(request.url);
            result.aborted = true;
            result.result = HttpResult::ConnectionError;
            return result;
        }
        if (held(at)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        if (file.cutAfter >= 0 && at >= file.cutAfter) {
            result.result = HttpResult::ConnectionError;
            result.error = "the connection was closed";
            return result;
        }
        std::int64_t end = std::min(size, at + static_cast<std::int64_t>(kChunk));
        if (file.holdAfter > at) end = std::min(end, file.holdAfter);
        if (file.cutAfter > at) end = std::min(end, file.cutAfter);
        const auto* data = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
        if (!callbacks.onChunk({data + at, static_cast<std::size_t>(end - at)})) {
            result.result = HttpResult::DataProcessingError;
            return result;
        }
        result.bodyBytes += end - at;
        at = end;
    }
    result.result = HttpResult::Success;
    return result;
}

std::string ArchiveBytes(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& password,
                         std::size_t size) {
    TempDir dir;
    const auto file = dir.path() / "a.zip";
    std::string pad;
    std::mt19937 random(7);
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::vector<ZipFixtureEntry> list;
        for (const auto& [name, content] : entries) list.push_back({name, content});
        if (size) list.push_back({"pad.bin", pad});
        WriteArchive(file, list, ZIP_EM_AES_256, password);
        std::string bytes = ReadBytes(file);
        if (!size || bytes.size() == size) return bytes;
        const auto missing = static_cast<std::ptrdiff_t>(size) - static_cast<std::ptrdiff_t>(bytes.size());
        if (missing > 0)
            for (std::ptrdiff_t i = 0; i < missing; ++i) pad.push_back(static_cast<char>(random()));
        else
            pad.resize(pad.size() - static_cast<std::size_t>(std::min<std::ptrdiff_t>(-missing, pad.size())));
    }
    ADD_FAILURE() << "no archive of " << size << " bytes";
    return "";
}

InstallerApp::InstallerApp() {
    controller().SetSdkLogicImplement(&host);
    served = &rt().InstallService<HttpStreamClient>(std::make_unique<ServedFiles>());
    for (const char* key : {"url_host", "server_url", "static_host"}) rt().mutableSettings().Set(key, kHost);
    for (std::string_view name : kWatched)
        BrenvikEventManager::Instance().RegisterEventMessage(
            name, BrenvikEventHandle::Anonymous([this, name](const EventParamsPtr& p) {
                Event e{std::string(name), "", ""};
                if (auto* s = dynamic_cast<const CommonStringDataEventParams*>(p.get())) e.code = s->strData;
                if (auto* d = dynamic_cast<const CommonDictDataEventParams*>(p.get())) {
                    for (const auto& [k, v] : d->dictData) {
                        if (k == "bookCode" || k == "code")
                            e.code = v;
                        else
                            e.text += k + "=" + v + ";";
                    }
                }
                events_.push_back(std::move(e));
            }));
}

InstallerApp::~InstallerApp() {
    if (BrenvikBook* book = BrenvikBook::Instance()) book->SetSdkLogicImplement(nullptr);
}

std::filesystem::path InstallerApp::P() { return Files::PersistentDataPath(); }

std::shared_ptr<PictureBooks> InstallerApp::OwnMadeBook(const std::string& code, const std::string& story,
                                                        const std::string& storyUrl) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = code;
    book->bookName = "Book " + code;
    book->bookType = PictureBooks::BOOK_TYPE_BRENVIK;
    book->storyName = story;
    book->storyUrl = storyUrl.empty() ? std::string(kHost) + "/files/books/" + story + "-1.zip" : storyUrl;
    book->ProgressAction = [this](const std::string& c, const std::string& p) { progress.push_back(c + " " + p); };
    book->_downloader = std::make_shared<QuarnBookDownloader>(book);
    LoadBookDataMgr::Instance().SetSearchData(book);
    return book;
}

std::shared_ptr<PictureBooks> InstallerApp::MirelBook(const std::string& code, const std::string& brenvikUrl) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = code;
    book->bookName = "Book " + code;
    book->bookType = PictureBooks::BOOK_TYPE_MIREL;
    book->brenvikUrl = brenvikUrl;
    book->ChangeToBrenvikDownload();
    book->ProgressAction = [this](const std::string& c, const std::string& p) { progress.push_back(c + " " + p); };
    book->_downloader = std::make_shared<QuarnBookDownloader>(book);
    LoadBookDataMgr::Instance().SetSearchData(book);
    return book;
}

void InstallerApp::OfferPlayer(ServedFiles::File file) {
    if (file.bytes.empty()) file.bytes = ArchiveBytes({{"index.html", "<html>player</html>"}});
    served->Serve(kPlayerUrl, std::move(file));
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->QuarnUIUrl = kPlayerUrl;
}

std::string InstallerApp::BookArchive(const std::string& story, std::size_t size) {
    return ArchiveBytes({{"story.json", R"({"title":")" + story + R"(","pages":[]})"}},
                        Runtime::Require().settings().GetString("book_archive_password"), size);
}

void InstallerApp::InstallPlayerFiles() {
    Files::CreateDirectories(P() / "quarn" / "web-mobile");
    ASSERT_TRUE(Files::WriteText(P() / "quarn" / "web-mobile" / "index.html", "<html>player</html>"));
    ASSERT_TRUE(QuarnBookDownloader::SavePlayerZipName("quarn-player-1"));
    LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->QuarnUIUrl = kPlayerUrl;
}

void InstallerApp::Queue(const std::shared_ptr<PictureBooks>& book, std::int32_t route) {
    auto job = std::make_shared<DownloadInfo>();
    job->bookItemData = book;
    job->downloadType = route;
    controller().AddDownloadInfo(std::move(job));
}

void InstallerApp::Until(const std::function<bool()>& done, const char* what) {
    ASSERT_TRUE(RunFramesUntil(done)) << what << " not within 10 s\n" << log.All();
}

bool InstallerApp::Sent(std::string_view name) const {
    return std::any_of(events_.begin(), events_.end(), [&](const Event& e) { return e.name == name; });
}

std::vector<std::string> InstallerApp::Events(std::string_view name) const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.name == name) out.push_back(e.code + (e.text.empty() ? "" : " " + e.text));
    return out;
}

std::vector<std::string> InstallerApp::EventsOf(const std::string& code) const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.code == code) out.push_back(e.name + (e.text.empty() ? "" : " " + e.text));
    return out;
}

bool InstallerApp::Installed(const std::string& code) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const Event& e) { return e.name == "BookItemSyncIsLoad" && e.code == code; });
}

bool InstallerApp::Failed(const std::string& code) const { return ErrorCount(code) > 0; }

std::size_t InstallerApp::ErrorCount(const std::string& code) const {
    return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(), [&](const Event& e) {
        return e.name == "BookItemDownloadError" && e.code == code;
    }));
}

}  // namespace folimo::test
