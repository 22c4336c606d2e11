#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SingletonBase.h"
#include "framework/event/BaseEventParams.h"
#include "framework/records/DownLoadBook.h"
#include "framework/ui/UIManager.h"
#include "net/entities/AdvListData.h"
#include "net/entities/MainData.h"
#include "framework/records/PictureBooks.h"
#include "platform/tasks/Task.h"

namespace folimo {

class BookIcon;
class Image;

// The in-memory catalogue: home data, adverts, rankings, loaded covers, the books on the
// device. Created on first use; the panel manager starts it before any screen exists.
class LoadBookDataMgr : public SingletonBase<LoadBookDataMgr>, public CatalogueStart {
public:
    using BookList = std::vector<std::shared_ptr<PictureBooks>>;

    LoadBookDataMgr() = default;

    // Registers the catalogue's image and download-list handlers and reads the download list.
    void init() override;
    void ReadDownLoadBooks(const EventParamsPtr& payload);

    // Completes once the home reply is handled; a failed one keeps the held data.
    Task<> GetMainUIAllData();
    // Adverts, then the sticker album (not awaited), then the three rankings one after another.
    Task<> InitRecommendData();
    Task<> GetAdsDataList();
    // Empty when the request fails.
    Task<BookList> RankDataGet(std::string path);

    // The last home reply that parsed; null until then.
    const std::shared_ptr<MainData>& MainUiData() const { return mainUiData_; }
    bool FirstBookDataIsLoad() const { return MainDataIsReady; }
    bool WaitMainuiDownloaderIsover() const { return MainUIWaitResIsLoadOver; }
    // The share of the home screen's awaited images that have finished; 0 while none is awaited.
    float DownloadNewForBooksProgress() const;
    bool CheckDownLoad(const std::string& bookCode) const;
    // A book rebuilt from the first download record of that code; null without one.
    std::shared_ptr<PictureBooks> FindBookData(const std::string& bookCode) const;

    // Queues every image the home screen waits for before the loading screen closes.
    void LoadShowTabBookIcon();
    // True when the image shows (or now fades in) the loaded picture; false queues it when unknown.
    bool GetBookSprite(const std::string& address, Image* image);
    void AddBookIconSprite(const EventParamsPtr& payload);
    void BookIconDownCheck(const EventParamsPtr& payload);

    void SetSearchData(std::shared_ptr<PictureBooks> book);
    void SetBookDownloading(const std::string& bookCode, const std::string& progress);
    void SetBookDownloaded(const std::string& bookCode);
    // On logout: the image wait and the advert kinds start again; the rest stays.
    void ClearData();

    bool MainDataIsReady = false;
    std::vector<std::string> mainUIwaitDownRes;  // one entry per address, in the order added
    std::int32_t DownloadWaitCount = 0;
    bool MainUIWaitResIsLoadOver = false;
    std::vector<AdvListData> adsList;
    std::vector<AdvListData> adsListForBig;
    std::vector<AdvListData> adsListForSmal;
    std::vector<AdvListData> adsListForSuspension;
    BookList RankDataHot;
    BookList RankDataGood;
    BookList RankDataNew;
    BookList recommends;
    std::map<std::string, std::shared_ptr<BookIcon>> dicSprite;
    std::vector<DownLoadBook> DownloadBooks;
    BookList SearchBook;
    std::string CurrentPage;

    static constexpr double kFadeInSeconds = 0.4;

private:
    void OnMainUIData(const std::string& text);
    void OnAdsData(const std::string& text);
    void AddWaitRes(const std::optional<std::string>& address);

    std::shared_ptr<MainData> mainUiData_;
};

}  // namespace folimo
