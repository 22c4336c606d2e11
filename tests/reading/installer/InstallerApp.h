#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ToastSceneApp.h"
#include "framework/records/PictureBooks.h"
#include "platform/http/HttpStreamClient.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/controller/DownloadInfo.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "support/HostBridgeDouble.h"

namespace folimo::test {

// A file server for the download threads: whole files, ranges, and a transfer that is cut
// or held at a byte count until the test lets it go.
class ServedFiles : public HttpStreamClient {
public:
    struct File {
        std::string bytes;
        long status = 200;
        std::int64_t cutAfter = -1;   // the connection drops after this many bytes
        std::int64_t holdAfter = -1;  // the body waits here until Release (or an abort)
    };

    void Serve(const std::string& url, File file);
    // Lets the held transfer of url go on.
    void Release(const std::string& url);
    // A transfer of url waits at its hold.
    bool Holding(const std::string& url) const;
    // Every request as "URL" or "URL from N" for a resumed one.
    std::vector<std::string> Requests() const;

    HttpStreamResult Perform(const HttpStreamRequest& request, const HttpStreamCallbacks& callbacks) const override;

private:
    mutable std::mutex mutex_;
    std::map<std::string, File> files_;
    mutable std::vector<std::string> requests_;
    mutable std::set<std::string> holding_;
    std::set<std::string> released_;
};

// An archive of the given entries, padded with an incompressible entry to exactly size
// bytes when size is given, so a held transfer reports a known percentage.
std::string ArchiveBytes(const std::vector<std::pair<std::string, std::string>>& entries,
                         const std::string& password = "", std::size_t size = 0);

// The app's scene with installers on a scripted file server and a host double, and a
// record of every event a tile hears of its book.
class InstallerApp : public ToastSceneApp {
protected:
    static constexpr const char* kHost = "https://books.test";
    static constexpr const char* kPlayerUrl = "https://books.test/files/player/quarn-player-1.zip";

    InstallerApp();
    ~InstallerApp() override;

    static BrenvikBook& controller() { return *BrenvikBook::Instance(); }
    static std::filesystem::path P();

    // An own-made book with its installer; its archive at storyUrl.
    std::shared_ptr<PictureBooks> OwnMadeBook(const std::string& code, const std::string& story,
                                              const std::string& storyUrl = "");
    // A Mirel book whose archive comes from the app's server at brenvikUrl.
    std::shared_ptr<PictureBooks> MirelBook(const std::string& code, const std::string& brenvikUrl);
    // The server offers the player (an index page) at kPlayerUrl, and the login chain names it.
    void OfferPlayer(ServedFiles::File file = {});
    // The book's own archive (a story file), encrypted with the build's password.
    static std::string BookArchive(const std::string& story, std::size_t size = 0);
    // A player installed as quarn-player-1, and the shared flag recomputed.
    void InstallPlayerFiles();
    // The queue's job for the book, as the open rules add it.
    void Queue(const std::shared_ptr<PictureBooks>& book, std::int32_t route = DownloadInfo::downloadTypeBV);
    // Frames a few milliseconds apart until done, for the download and unpack threads.
    void Until(const std::function<bool()>& done, const char* what);
    bool Sent(std::string_view name) const;
    std::vector<std::string> Events(std::string_view name) const;
    // The events of the book, in order, as "Name k=v;..." (the text for a text payload).
    std::vector<std::string> EventsOf(const std::string& code) const;
    // What the tile hears once its book is installed.
    bool Installed(const std::string& code) const;
    bool Failed(const std::string& code) const;
    std::size_t ErrorCount(const std::string& code) const;
    void ClearEvents() { events_.clear(); }

    ServedFiles* served = nullptr;
    HostBridgeDouble host;
    std::vector<std::string> progress;  // the controller's progress texts, "code progress"

private:
    struct Event {
        std::string name, code, text;
    };
    std::vector<Event> events_;
};

}  // namespace folimo::test
