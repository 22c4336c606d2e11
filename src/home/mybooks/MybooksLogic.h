#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/LogicBase.h"
#include "framework/event/BaseEventParams.h"
#include "home/mybooks/MyBooksDataCtrType.h"
#include "platform/tasks/Task.h"

namespace folimo {

class LogicMgr;
class MyBooksDataControll;
class MyBooksScrollviewBase;
struct CommonPage;

// The My books module: pages the four lists, records likes, downloads and reading starts,
// answers whether a book is a favourite, reports removed downloads, uploads this device's
// downloads once per login and keeps the "new" markers. Main thread only.
//
// Requests that a network failure keeps from answering call nothing back: the request
// layer's tip takes over, and its retry delivers the answer to the same callback.
class MybooksLogic : public LogicBase {
public:
    using BoolCallback = std::function<void(bool)>;
    using Action = std::function<void()>;

    static constexpr std::int32_t PAGE_SIZE = 20;

    std::shared_ptr<MyBooksDataControll> LikeDataCtr;
    std::shared_ptr<MyBooksDataControll> ReadingDataCtr;
    std::shared_ptr<MyBooksDataControll> ReadendDataCtr;
    std::shared_ptr<MyBooksDataControll> DownloadDataCtr;
    // The four in the order like, reading, readEnd, download: lookups walk it in this order.
    std::vector<std::shared_ptr<MyBooksDataControll>> _dataCtrList;
    // The upload of this device's downloads is still due.
    bool NeedUpLocalDownRecord = true;
    // The trace id of the last reading-start report; 0 until one answered.
    std::int64_t traceld = 0;

    // Sets up the lists (fresh controllers, no pages requested) each time the home screen
    // is prepared; the first call also starts reporting finished downloads.
    virtual void Init();

    // The first page of all four lists in one request; "FillMyBooksFirstData" carries them.
    void GetAllFirstData();
    void GetAllFirstDataCall(const std::string& text);
    // A page of the view's list handed to the view, unless the view is destroyed before it
    // came; nothing when no list is of the view's type.
    Task<> TryGetFirstPageData(MyBooksScrollviewBase* view);
    Task<> TryGetPageByNum(MyBooksScrollviewBase* view, std::int32_t pageNum);
    Task<> TryupdatePageData(std::int32_t pageNum, MyBooksScrollviewBase* view);
    // The `totalPage` of that list; 0 for `none`.
    std::int32_t TotalPageNum(MyBooksDataCtrType type) const;

    // Likes: "PostLikeOver" after every answer, then the callback (when given) with success.
    void PostLikeBook(const std::string& bookCode, BoolCallback callback);
    void PostDownloadBook(const std::string& bookCode, BoolCallback callback);
    // The poster of likes and downloads; eventName (when not empty) is raised on any answer.
    void MyBooksPostBookRecord(std::string_view path, const std::string& bookCode, std::string_view label,
                               BoolCallback callback, std::string_view eventName);
    // Unlikes raise "UnLikeEvent" with the outcome and the (first) code; the single form
    // takes no callback, whatever it is given.
    void PostRemoveLike(const std::string& bookCode, const BoolCallback& callback);
    void RemoveLikes(const std::vector<std::string>& bookCodes, BoolCallback callback);
    // Whether the book is a favourite: false on a failing answer. GetBookLikeState's callback
    // may be empty; IsLike's may not.
    void GetBookLikeState(const std::string& bookCode, BoolCallback callback);
    void IsLike(const std::string& bookCode, BoolCallback callback);

    // Reports that the child started reading the book; completes once the request has
    // ended, whatever came of it. The book counts as read either way. On success it keeps
    // the trace id, calls back with true and sends "PostReadingOver"; otherwise the
    // callback is not called.
    Task<> PostReadingBook(std::string bookCode, BoolCallback callback);
    // Reports removed downloads; "DeleteBookPostEvent" says whether the server took it,
    // false too when no answer came.
    Task<> PostRemoveDownload(std::vector<std::string> bookCodes);
    // Uploads the codes of every book downloaded on this device; the flag stays set unless
    // the server took them. call runs in every case, once the request has ended.
    Task<> UpLocalDownRecord(Action call);
    // A finished download ("DownloadEnd") is reported to the server.
    void LoadEnd(const EventParamsPtr& obj);

    // The new-book marker of a book code (NewBookMarker): "1" newly downloaded, "0" seen.
    static bool SaveToFile(const std::string& fileName, const std::string& data);
    static std::string ReadFromFile(const std::string& fileName);

protected:
    friend class LogicMgr;
    MybooksLogic();

private:
    void OnPostLoginOver(const EventParamsPtr& obj);
    using ViewStep = void (MyBooksScrollviewBase::*)(std::shared_ptr<CommonPage>);
    // The first list of that type, or null.
    std::shared_ptr<MyBooksDataControll> ControllerOf(MyBooksDataCtrType type) const;
    // Page 1 (never null) when no number is given.
    Task<> PageToView(MyBooksScrollviewBase* view, std::optional<std::int32_t> pageNum, ViewStep step);
    // An unlike's answer as the favourites list hears it.
    static bool SendUnLike(const std::string& text, const std::string& bookCode);

    bool downloadEndRegistered_ = false;
};

}  // namespace folimo
