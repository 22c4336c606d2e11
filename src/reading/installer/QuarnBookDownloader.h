#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace folimo {

struct PictureBooks;

// The per-book installer of the Quarn player, own-made books and own-server Mirel archives.
class QuarnBookDownloader {
public:
    // Holds the book weakly: the book owns its downloader.
    explicit QuarnBookDownloader(const std::shared_ptr<PictureBooks>& book) : book_(book) {}
    virtual ~QuarnBookDownloader() = default;

    // The Quarn player must be installed before any own-made book.
    static bool& needUpdatePlayer();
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

    // Checks the player and the book; calls back at once with (ok, playerNeeded, bookNeeded).
    virtual void GetQuarnBookUI(const std::function<void(bool ok, bool playerNeeded, bool bookNeeded)>& callback);

    virtual void UpdatePlayer();
    virtual void UpdateBook(bool isRestart);
    virtual void DownloadMirelBook(bool isRestart);

    // What the book controller asks of a listed installer, every frame and on network changes.
    // The code of the book this installer serves; "" once the book is gone.
    virtual std::string BookCode() const;
    // The transfer has completed.
    virtual bool IsCompleted() const { return false; }
    // A transfer or an installation is under way.
    virtual bool IsUpdating() const { return false; }
    // A paused or cancelled transfer's worker has let go of its files.
    virtual bool IsCancelOk() const { return true; }
    // Drives the transfer and the unpacking one step; called once a frame while listed.
    virtual void UpdateDownloadManager() {}
    virtual void PauseDownload();
    // Cancels the transfer and leaves the controller's list.
    virtual void CancelDownload();
    // Resumes a paused or failed transfer from its partial file.
    virtual void Restart();

protected:
    std::weak_ptr<PictureBooks> book_;
};

}  // namespace folimo
