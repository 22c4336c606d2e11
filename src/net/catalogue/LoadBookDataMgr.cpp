/*
 * Fetches the home screen's data, adverts and rankings, and tracks the pictures the loading screen
 * waits for. Each reply goes through Envelope and DataOf, which log a bad one and yield nothing.
 * LoadShowTabBookIcon gathers picture addresses from the home data and adverts into one wait list
 * and hands them to the cover queue. That queue's events come back to BookIconDownCheck, which
 * counts them, and AddBookIconSprite, which keeps the pictures for GetBookSprite. init must run
 * before the first picture is requested, or its result is missed.
 */
#include "net/catalogue/LoadBookDataMgr.h"

#include <algorithm>

#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/api/URLConstants.h"
#include "net/cache/BookIconDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/anim/Tweens.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/StableSort.h"
#include "platform/ui/Image.h"

namespace folimo {

// The lambda puts off Instance() until it is called.
FOLIMO_PROVIDE(CatalogueStart, []() -> CatalogueStart* { return &LoadBookDataMgr::Instance(); });

namespace {

// The envelope of a reply, or null (logged) when there is none.
std::optional<BaseServerResponse> Envelope(const std::string& text, std::string_view what) {
    if (text.empty()) {
        PicBookDebug::LogError(what, ": empty reply");
        return std::nullopt;
    }
    auto envelope = json::ParseAs<BaseServerResponse>(text);
    if (!envelope) PicBookDebug::LogError(what, ": the reply does not parse");
    return envelope;
}

// A 200 envelope's data read as T; a missing data field reads as T's empty value.
template <class T>
std::optional<T> DataOf(const BaseServerResponse& envelope, std::string_view what) {
    T out{};
    std::string why;
    // Null data counts as success with an empty T, so a ranking without data becomes an empty
    // list; a value of the wrong shape gives nullopt and the reason in the log.
    if (envelope.data.is_null() || json::ReadValue(envelope.data, out, why)) return out;
    PicBookDebug::LogError(what, ": data does not parse (", why, ")");
    return std::nullopt;
}

bool Present(const json::Json& object, std::string_view key) {
    const json::Json* value = json::Find(object, key);
    return value && !value->is_null();
}

// The home screen cannot build from a reply without these; it is still kept, as the newest one.
bool IsIncomplete(const json::Json& data) {
    const json::Json* category = json::Find(data, "homeCategory");
    const json::Json* tabs = category ? json::Find(*category, "categoryList") : nullptr;
    // An empty tab list counts as incomplete, the same as a missing one.
    return !Present(data, "homeFree") || !Present(data, "homeFunctionList") || !category || category->is_null() ||
           !tabs || !tabs->is_array() || tabs->empty();
}

void SortByPriority(std::vector<AdvListData>& list) {
    // Lowest number first, and equal priorities keep the order of the reply: 3, 1, 1 becomes 1, 1,
    // 3 with the two ones unswapped.
    StableSort(list, [](const AdvListData& a, const AdvListData& b) { return a.priority < b.priority; });
}

}  // namespace

void LoadBookDataMgr::init() {
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess,
                             BrenvikEventHandle::Of<&LoadBookDataMgr::BookIconDownCheck>(this));
    // A lost picture is counted like a loaded one, so one broken address cannot hold up the
    // loading screen.
    bus.RegisterEventMessage(BrenvikEventName::IconOneDownLoadError,
                             BrenvikEventHandle::Of<&LoadBookDataMgr::BookIconDownCheck>(this));
    bus.RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess,
                             BrenvikEventHandle::Of<&LoadBookDataMgr::AddBookIconSprite>(this));
    bus.RegisterEventMessage(BrenvikEventName::UpdateDownloadBookList,
                             BrenvikEventHandle::Of<&LoadBookDataMgr::ReadDownLoadBooks>(this));
    // Fills the list at once instead of waiting for the first update event; the handler ignores
    // its payload, so null is fine.
    ReadDownLoadBooks(nullptr);
}

void LoadBookDataMgr::ReadDownLoadBooks(const EventParamsPtr&) {
    DownloadBooks = LocalDataMgr::Instance().ReadDownloadBookList();
}

Task<> LoadBookDataMgr::GetMainUIAllData() {
    // The closure holds a bare this, so the manager has to outlive the request.
    auto answer = [this](const std::string& text) { OnMainUIData(text); };
    co_await NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::MainUIData), std::move(answer),
                                                  UserMgr::Instance().Token(), "");
}

// Replaces the home data only with a reply that parses, has code 200 and carries data; in every
// other case the earlier data stays in place.
void LoadBookDataMgr::OnMainUIData(const std::string& text) {
    auto envelope = Envelope(text, "home data");
    if (!envelope) return;
    if (envelope->code != 200) {
        PicBookDebug::LogError("home data: code ", envelope->code);
        return;
    }
    // Tested here because DataOf would turn null into an empty MainData, which would then replace
    // the one in use.
    if (envelope->data.is_null()) {
        PicBookDebug::LogError("home data: no data");
        return;
    }
    auto data = DataOf<MainData>(*envelope, "home data");
    if (!data) return;
    // A new object rather than an overwrite, so whoever still shares the previous one keeps it
    // unchanged.
    mainUiData_ = std::make_shared<MainData>(std::move(*data));
    if (IsIncomplete(envelope->data)) PicBookDebug::LogError("home data: a block or the tab list is missing");
}

// Runs its requests one after another and marks each step when it is over. The marks mean
// finished, not succeeded: a failed reply is logged and the next step still runs, so startup is
// not held up by one bad answer.
Task<> LoadBookDataMgr::InitRecommendData() {
    auto& ready = RequestUtil::Instance();
    co_await GetAdsDataList();
    ready.SetDataOk(RequestUtil::KAdsDataListOk, true);
    MainDataIsReady = true;
    // Nothing is awaited here, and the mark below is set even when there is no AtlasLogic.
    if (auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>()) atlas->AtlasDataGet();
    ready.SetDataOk(RequestUtil::KAtlasListOk, true);
    // The list is assigned whole, so a failed request leaves an empty ranking, not the previous
    // one.
    RankDataHot = co_await RankDataGet(std::string(URLConstants::RankHot));
    ready.SetDataOk(RequestUtil::KRankHotOk, true);
    RankDataGood = co_await RankDataGet(std::string(URLConstants::RankGood));
    ready.SetDataOk(RequestUtil::KRankGoodOk, true);
    RankDataNew = co_await RankDataGet(std::string(URLConstants::RankNew));
    ready.SetDataOk(RequestUtil::KRankNewOk, true);
}

Task<> LoadBookDataMgr::GetAdsDataList() {
    auto answer = [this](const std::string& text) { OnAdsData(text); };
    co_await NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::AdvList), std::move(answer),
                                                  UserMgr::Instance().Token(), "");
}

// Keeps the whole reply in adsList and sorts copies into three lists by popType. A bad reply
// returns before anything is changed, so the earlier adverts stay.
void LoadBookDataMgr::OnAdsData(const std::string& text) {
    auto envelope = Envelope(text, "adverts");
    if (!envelope) return;
    if (envelope->code != 200) {
        PicBookDebug::LogError("adverts: code ", envelope->code);
        return;
    }
    auto list = DataOf<std::vector<AdvListData>>(*envelope, "adverts");
    if (!list) return;
    adsList = std::move(*list);
    // Cleared first: a second reply (after a new login) must not show every advert twice.
    adsListForBig.clear();
    adsListForSmal.clear();
    adsListForSuspension.clear();
    for (const AdvListData& advert : adsList) {
        // An advert with another popType goes into none of the three lists, but it stays in
        // adsList and its picture is still preloaded.
        if (advert.popType == 1)
            adsListForBig.push_back(advert);
        else if (advert.popType == 2)
            adsListForSmal.push_back(advert);
        else if (advert.popType == 3)
            adsListForSuspension.push_back(advert);
    }
    SortByPriority(adsListForBig);
    SortByPriority(adsListForSmal);
    SortByPriority(adsListForSuspension);
}

Task<LoadBookDataMgr::BookList> LoadBookDataMgr::RankDataGet(std::string path) {
    // Shared between this coroutine and the callback, so the callback's target stays valid for as
    // long as the callback exists. It stays empty unless a good reply fills it.
    auto result = std::make_shared<BookList>();
    auto answer = [result, path](const std::string& text) {
        auto envelope = Envelope(text, path);
        if (envelope && envelope->code != 200) PicBookDebug::LogError(path, ": code ", envelope->code);
        if (!envelope || envelope->code != 200) return;
        if (auto books = DataOf<BookList>(*envelope, path)) *result = std::move(*books);
    };
    co_await NetWorkMgr::Instance().SendDataByGet(path, std::move(answer), UserMgr::Instance().Token(), "");
    // The explicit move is needed because *result is not a local variable; without it the list
    // would be copied.
    co_return std::move(*result);
}

float LoadBookDataMgr::DownloadNewForBooksProgress() const {
    // Avoids dividing by zero before anything is listed. With 12 addresses and 3 results the value
    // is 0.25.
    if (mainUIwaitDownRes.empty()) return 0;
    return static_cast<float>(DownloadWaitCount) / static_cast<float>(mainUIwaitDownRes.size());
}

bool LoadBookDataMgr::CheckDownLoad(const std::string& bookCode) const {
    return std::any_of(DownloadBooks.begin(), DownloadBooks.end(),
                       [&bookCode](const DownLoadBook& record) { return record.bookCode == bookCode; });
}

// Builds a new PictureBooks from the stored record on each call, or returns null when the code is
// not among the downloaded books.
std::shared_ptr<PictureBooks> LoadBookDataMgr::FindBookData(const std::string& bookCode) const {
    auto it = std::find_if(DownloadBooks.begin(), DownloadBooks.end(),
                           [&bookCode](const DownLoadBook& record) { return record.bookCode == bookCode; });
    if (it == DownloadBooks.end()) return nullptr;
    auto book = std::make_shared<PictureBooks>();
    book->InitWithDownLoadBookData(*it);
    return book;
}

void LoadBookDataMgr::AddWaitRes(const std::optional<std::string>& address) {
    if (!address || address->empty()) return;
    // Each address may be listed once only. The cover queue drops a repeat that is still waiting,
    // so an address listed twice would count as 2 but report once, and progress would stop at 0.5.
    if (std::find(mainUIwaitDownRes.begin(), mainUIwaitDownRes.end(), *address) == mainUIwaitDownRes.end())
        mainUIwaitDownRes.push_back(*address);
}

// Collects the pictures of the first view, then requests them. Calling it again adds only new
// addresses, though every listed one is handed to the queue again.
void LoadBookDataMgr::LoadShowTabBookIcon() {
    if (!FirstBookDataIsLoad()) return;
    // Without home data the adverts below are still collected.
    if (const MainData* home = mainUiData_.get()) {
        for (const HomeFunctionResult& button : home->homeFunctionList) AddWaitRes(button.iconUrl);
        AddWaitRes(home->homeFree.coverImg);
        AddWaitRes(home->homeFree.background);
        for (const auto& book : home->homeFree.pictureBookList)
            if (book) AddWaitRes(book->customCoverUrl);
        AddWaitRes(home->homeCategory.iconSelected);
        AddWaitRes(home->homeCategory.iconUnchecked);
        // Only the first tab shows while the loading screen is up.
        if (!home->homeCategory.categoryList.empty()) {
            const Category& first = home->homeCategory.categoryList.front();
            for (const CategoryPosition& section : first.categoryPositionList) {
                if (section.categoryPositionContentList.empty())
                    PicBookDebug::LogError("home tab ", first.categoryName.value_or(""), ": a section has no cards");
                for (const CategoryPositionConten& card : section.categoryPositionContentList) AddWaitRes(card.coverImg);
            }
        }
    }
    for (const AdvListData& advert : adsList) AddWaitRes(advert.picUrl);
    auto* covers = DownLoaderMgr::Instance().GetDownLoader<BookIconDownloader>();
    if (!covers) return;
    // Requests start only after the list is complete, so results are measured against its full
    // size.
    for (const std::string& address : mainUIwaitDownRes) covers->StartDownload(std::make_shared<BookIcon>(address));
}

// Returns true only when the image now shows the picture. False means an empty address, a null
// image or a picture not in memory yet; in the last case a load is started and the caller has to
// ask again later.
bool LoadBookDataMgr::GetBookSprite(const std::string& address, Image* image) {
    if (address.empty()) return false;
    auto it = dicSprite.find(address);
    if (it == dicSprite.end()) {
        if (auto* covers = DownLoaderMgr::Instance().GetDownLoader<BookIconDownloader>())
            covers->StartDownload(std::make_shared<BookIcon>(address));
        return false;
    }
    if (!image) return false;
    // The same picture is left alone, so repeated calls do not restart the fade.
    if (image->sprite() == it->second->sprite) return true;
    image->SetSprite(it->second->sprite);
    // Made fully transparent before the tween starts, so the new picture fades in from nothing
    // instead of flashing first.
    image->color = Color{1, 1, 1, 0};
    tween::Fade(*image, 1, kFadeInSeconds)->SetEase(Ease::Linear);
    return true;
}

void LoadBookDataMgr::AddBookIconSprite(const EventParamsPtr& payload) {
    auto* params = dynamic_cast<const IconDownLoadOverParams*>(payload.get());
    // Entries without a sprite are kept out, so an address found in dicSprite has a picture and
    // GetBookSprite can use it directly.
    if (!params || !params->bookIcon || !params->bookIcon->sprite) return;
    // The first picture for an address stays; a later result does not replace it, which keeps the
    // sprite comparison in GetBookSprite stable.
    dicSprite.try_emplace(params->bookIcon->url, params->bookIcon);
}

void LoadBookDataMgr::BookIconDownCheck(const EventParamsPtr& payload) {
    auto* params = dynamic_cast<const IconDownLoadOverParams*>(payload.get());
    // Once the wait is over later results are ignored, so the count stops there.
    if (MainUIWaitResIsLoadOver || !params || !params->bookIcon) return;
    const std::string& url = params->bookIcon->url;
    // Other screens use the same cover queue, so results for addresses off the wait list must not
    // move the progress.
    if (std::find(mainUIwaitDownRes.begin(), mainUIwaitDownRes.end(), url) == mainUIwaitDownRes.end()) return;
    ++DownloadWaitCount;
    // With three addresses, two successes and one final failure reach 3 and end the wait.
    if (DownloadWaitCount >= static_cast<std::int32_t>(mainUIwaitDownRes.size())) MainUIWaitResIsLoadOver = true;
}

void LoadBookDataMgr::SetSearchData(std::shared_ptr<PictureBooks> book) {
    // Null is refused here because the two loops below dereference each book unchecked.
    if (book) SearchBook.push_back(std::move(book));
}

// Passes a progress step to every listed book with this code; the same book listed twice is told
// twice, and one without a callback is skipped.
void LoadBookDataMgr::SetBookDownloading(const std::string& bookCode, const std::string& progress) {
    // A callback may start another search; walk what was listed when the step arrived.
    const BookList books = SearchBook;
    for (const auto& book : books)
        if (book->bookCode == bookCode && book->ProgressAction) book->ProgressAction(bookCode, progress);
}

void LoadBookDataMgr::SetBookDownloaded(const std::string& bookCode) {
    // Copied for the same reason as in SetBookDownloading; the copy also keeps the books alive
    // while their callbacks run.
    const BookList books = SearchBook;
    for (const auto& book : books)
        if (book->bookCode == bookCode && book->DownloadOverAction) book->DownloadOverAction(bookCode);
}

// Prepares for another round of loading. Home data, adsList, the search list and the loaded
// pictures stay, so GetBookSprite can still answer from memory.
void LoadBookDataMgr::ClearData() {
    mainUIwaitDownRes.clear();
    // The list, the count and the flag must be reset together: an old count of 12 against a new
    // list of 5 would end the wait at the first result.
    DownloadWaitCount = 0;
    MainUIWaitResIsLoadOver = false;
    adsListForBig.clear();
    adsListForSmal.clear();
    adsListForSuspension.clear();
}

}  // namespace folimo
