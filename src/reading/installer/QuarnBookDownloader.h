#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/event/BaseEventParams.h"

namespace folimo {

class DownloadManager;
struct PictureBooks;

// The per-book installer of the Quarn player, own-made books and own-server Mirel archives.
// Main thread only: transfers report through the per-frame poll, unpacks through the book
// controller's main-thread queue.
class QuarnBookDownloader {
public:
    static constexpr int downloadTypePlayer = 0;
    static constexpr int downloadTypeBook = 1;
    static constexpr std::string_view playerNameKey = "QuarnPlayerZipName";

    // Holds the book weakly: the book owns its downloader.
    explicit QuarnBookDownloader(const std::shared_ptr<PictureBooks>& book);
    virtual ~QuarnBookDownloader();
    QuarnBookDownloader(const QuarnBookDownloader&) = delete;
    QuarnBookDownloader& operator=(const QuarnBookDownloader&) = delete;

    // The player archive's address, copied from the login chain by GetQuarnBookUI.
    static std::string& currPlayerUrl();
    // The Quarn player must be installed before any own-made book.
    static bool& needUpdatePlayer();
    // One installer at a time installs the player; the lock knows which, so that only its
    // holder releases it.
    static bool updatePlayerLock();
    // The seconds the player last reported for an own-made book; -1 when it reported none.
    static void SetBvBookReadTime(const std::string& bookCode, std::int64_t seconds);
    static std::int64_t GetBvBookReadTime(const std::string& bookCode);

    // Opens an installed own-made book in the Quarn player panel.
    static void EnterBook(const std::shared_ptr<PictureBooks>& book);
    static void EnterBook(const std::string& bookName, const std::string& bookCode, const std::string& storyName,
                          const std::shared_ptr<PictureBooks>& book);
    // Deletes an installed own-made book's folder; false when nothing was deleted.
    static bool RemoveBook(const std::string& storyName);
    // The screen is wider than 1334:750.
    static bool IsFullOccupiedScreen();

    // The version rule: the address's file name differs from the installed one, or the folder is gone.
    static bool NeedUpdatePlayer();
    static bool NeedUpdateBook(const PictureBooks& book);
    // The small name files under "book_names": whole text, "" when missing.
    static bool SaveToFile(const std::string& fileName, const std::string& text);
    static std::string ReadFromFile(const std::string& fileName);
    static bool SavePlayerZipName(const std::string& name);
    static std::string GetPlayerZipName();
    static std::string GetBookZipName(const PictureBooks& book);
    static bool HadPlayerDownloaded();
    static bool HadBookDownloaded(const PictureBooks& book);

    // Checks the player and the book; calls back at once with (ok, playerNeeded, bookNeeded).
    virtual void GetQuarnBookUI(const std::function<void(bool ok, bool playerNeeded, bool bookNeeded)>& callback);

    virtual void UpdatePlayer();
    virtual void UpdateBook(bool isRestart);
    virtual void DownloadMirelBook(bool isRestart);

    // What the book controller asks of a listed installer, every frame and on network changes.
    // The code of the book this installer serves; "" once the book is gone.
    virtual std::string BookCode() const;
    // The transfer has completed.
    virtual bool IsCompleted() const { return completed; }
    // A transfer or an installation is under way.
    virtual bool IsUpdating() const { return isDownloading; }
    // A paused or cancelled transfer's worker has let go of its files.
    virtual bool IsCancelOk() const;
    // Drives the transfer and the unpacking one step; called once a frame while listed.
    virtual void UpdateDownloadManager();
    virtual void PauseDownload();
    // Cancels the transfer and leaves the controller's list.
    virtual void CancelDownload();
    // Resumes a paused or failed transfer from its partial file.
    virtual void Restart();

    // percent: 0..100 from the running transfer.
    void UpdateProgress(float percent);
    void OnNetworkUnavailable(const EventParamsPtr& payload);

protected:
    std::weak_ptr<PictureBooks> book_;

private:
    bool SaveBookZipName(const std::string& name) const;

    // The player.
    void InstallPlayer(bool isRestart);
    void DownloadPlayer(bool isRestart);
    void OnPlayerDownloadFailed(const std::string& error);
    void OnPlayerDownloaded();
    void OnPlayerUnzipped(bool ok);

    // Own-made books and Mirel archives.
    void DownloadBook(bool isRestart);
    void OnBookDownloadFailed(const std::string& error);
    void OnBookDownloaded();
    void UnzipBV();
    void OnBookUnzipped(bool ok);
    void OnMirelDownloaded();
    void UnzipMirel();
    void OnMirelUnzipped(bool ok);

    // Fetches url into archive and lists this installer with the controller; the handlers
    // run from the poll. An unsafe name (no archive) or address fails at once: false.
    bool StartTransfer(const std::string& url, const std::optional<std::filesystem::path>& archive,
                       void (QuarnBookDownloader::*onFailed)(const std::string&), void (QuarnBookDownloader::*onDone)());
    // Unpacks on a worker; the result comes back through the controller's main-thread queue.
    void UnzipOnWorker(std::string archive, std::string target, std::string password,
                       void (QuarnBookDownloader::*onResult)(bool));
    static void Send(std::string_view event, std::map<std::string, std::string> dict);
    // The tile's error state.
    void ReportError();
    void StopTransfer();
    void Unlist();
    bool TakePlayerLock();
    void ReleasePlayerLock();
    void DeleteArchive();
    std::shared_ptr<PictureBooks> Book() const { return book_.lock(); }

    int currDownloadType = downloadTypeBook;
    std::shared_ptr<DownloadManager> downloader;
    std::string bookId;
    std::string currBookUrl;
    bool completed = false;
    bool canceled = false;
    float currProgress = 0;
    bool isDownloading = false;
    bool waitforPlayerOk = false;
    bool needUnzipMirel = false;
    bool needUnzipBV = false;
    // The player transfer and the book transfer after it share one progress bar.
    bool shareBar = false;
    // The local archive of the running or last transfer (named by book code, or by the
    // player's version name), deleted once it is unpacked or found broken.
    std::filesystem::path archivePath;
    // The address's file name, recorded in the name file once the archive is installed.
    std::string archiveName;
    // Late callbacks (transfer reports, unpack results) hold it weakly: expired, this installer is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace folimo
