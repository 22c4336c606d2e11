#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

class QuarnBookDownloader;
struct DownLoadBook;

// The book, as every list, tile, download job and reader call shares it (by
// reference: holders keep a std::shared_ptr to one object per book).
struct PictureBooks {
    static constexpr int BOOK_TYPE_MIREL = 0;
    static constexpr int BOOK_TYPE_BRENVIK = 1;

    std::int64_t pdId = 0;
    std::optional<std::string> bookCode;
    std::optional<std::string> bookName;
    std::optional<std::string> bookIntroduction;
    int bookPages = 0;
    double bookScore = 0;
    bool free = false;
    std::optional<std::string> pinyiin;
    std::optional<std::string> language;
    std::optional<std::string> operatingCopywriter;
    std::optional<std::string> pressName;
    std::optional<std::string> customCoverUrl;
    int customCoverType = 0;
    int downloadType = 0;
    std::optional<std::string> coverUrl;
    std::optional<std::string> prizeName;
    int bookEndAge = 0;
    int bookStartAge = 0;
    std::optional<std::string> createTime;
    std::optional<std::string> updateTime;
    std::optional<std::string> storyName;
    std::optional<std::string> storyUrl;
    std::optional<std::string> vornStandardUrl;
    std::optional<std::string> vornFullUrl;
    int bookType = 0;
    int resourceType = 0;

    // Runtime members, never sent or read.
    bool needBrenvikDownload = false;
    std::string brenvikUrl;
    std::function<void(const std::string& bookCode, const std::string& progress)> ProgressAction;
    std::function<void(const std::string& bookCode)> DownloadOverAction;
    std::function<void(const std::string& bookCode, const std::string& message)> DownloadErrorAction;
    // The book's installer, created by the tile that first needs it.
    std::shared_ptr<QuarnBookDownloader> _downloader;
    bool needUpdateBook = false;
    bool isDownloadError = false;
    bool IsUnzipping = false;
    // Taps that opened or queued the book in this run.
    int ClickNum = 0;

    // A book known only from its download record: the record's fields and nothing else.
    void InitWithDownLoadBookData(const DownLoadBook& record);
    // Any type other than own-made is a Mirel book.
    bool MadeByBrenvik() const { return bookType == BOOK_TYPE_BRENVIK; }
    // The origin property of reading and download analytics.
    std::string GetBookType() const { return MadeByBrenvik() ? "Original" : "Third-party"; }
    void ChangeToBrenvikDownload() { needBrenvikDownload = true; }
    void ChangeToMirelDownload() { needBrenvikDownload = false; }
    bool IsDownloadedFromBrenvik() const { return needBrenvikDownload && !brenvikUrl.empty(); }

    // The three job kinds of the book download queue.
    void DownloadAsBrenvikBook();
    void DownloadByBrenvik();
    void DownloadBySDK();
};
FOLIMO_ENTITY(PictureBooks, pdId, bookCode, bookName, bookIntroduction, bookPages, bookScore, free, pinyiin, language,
              operatingCopywriter, pressName, customCoverUrl, customCoverType, downloadType, coverUrl, prizeName,
              bookEndAge, bookStartAge, createTime, updateTime, storyName, storyUrl, vornStandardUrl, vornFullUrl,
              bookType, resourceType)

}  // namespace folimo
