#pragma once

#include <vector>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "home/mybooks/MyBooksDataCtrType.h"
#include "platform/ui/Ref.h"

namespace folimo {

class MyBooksLikeView;
class MyBooksScrollviewBase;
class MyBooksScrollviewDownLoad;
class MyBooksTypeBtn;
class MybooksLogic;

// The My books panel: the child's favourites, downloads, books being read and books read,
// one list at a time behind four tabs, each list paged in from the server as it scrolls.
class MyBooksUI : public UIBase {
public:
    Ref<MyBooksLikeView> likeScr;
    Ref<MyBooksScrollviewBase> ReadingScr;
    Ref<MyBooksScrollviewBase> ReadendScr;
    Ref<MyBooksScrollviewDownLoad> DownloadScr;
    std::vector<Ref<MyBooksTypeBtn>> typeBtns;
    // A reading report succeeded since the last reading ended.
    bool updateReading = false;
    // In the order like, reading, readEnd, download.
    std::vector<Ref<MyBooksScrollviewBase>> _scrollviews;
    MybooksLogic* _logic = nullptr;
    MyBooksDataCtrType currentScrollType = MyBooksDataCtrType::none;

    void InitUI(const ObjectPtr& data) override;
    void BackEvent();
    void ChangeType(MyBooksDataCtrType type);
    void FillFistData(const EventParamsPtr& payload);
    void UpdateOrCloseUI(const EventParamsPtr& payload);
    void UpdateReadingBook(const EventParamsPtr& payload);
    void UpdateLikebook(const EventParamsPtr& payload);

protected:
    void OnDestroy() override;

private:
    void RegisterPanelEvents(bool on);

    bool eventsRegistered_ = false;
};

}  // namespace folimo
