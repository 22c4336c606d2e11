#pragma once

#include <cstdint>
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

    virtual void UpdatePlayer();
    virtual void UpdateBook(bool isRestart);
    virtual void DownloadMirelBook(bool isRestart);

protected:
    std::weak_ptr<PictureBooks> book_;
};

}  // namespace folimo
