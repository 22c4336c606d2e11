#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/event/BaseEventParams.h"
#include "home/mybooks/MyBooksDataCtrType.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "reading/tiles/BookItemBase.h"

namespace folimo {

class Button;
class Image;
class MyBooksScrollviewBase;
class SkeletonGraphic;
class Text;
class Toggle;

// The book tile of the My books lists: the download states and the tap road of the
// single-book tile, plus the unlike button (favourites), the delete toggle and the
// not-downloaded mask (downloads) and the "new" marker.
class MyBooksItem : public BookItemBase {
public:
    MyBooksDataCtrType pageType = MyBooksDataCtrType::none;
    int pageNum = 0;
    Ref<Button> likeBtn;
    Ref<Image> NoLikeImage;
    Ref<Node> DontDownloadMask;
    Ref<Toggle> DelToggle;
    Ref<Image> cover;
    std::shared_ptr<PictureBooks> PicBook;
    Ref<Node> grayCover;
    Ref<Image> loadImage;
    Ref<Text> progerss;
    Ref<Node> down;
    Ref<Node> free;
    Ref<Button> btn;
    Ref<SkeletonGraphic> startDownloadAni;
    Ref<SkeletonGraphic> duigou;
    std::string Page;
    float progressText = 0;
    Ref<Node> newIcon;
    std::string isNew = "0";

    // The tap gate of every My books tile, apart from the single-book tiles' one.
    static bool& CanClick();

    void InitWithPicBook(std::shared_ptr<PictureBooks> book, int pageNum, MyBooksDataCtrType type,
                         MyBooksScrollviewBase* scrollview);
    void InitView();
    void SetLikeDel();
    bool IsLoadCheck() const;
    bool MadeByBrenvik() const;
    void UpdateLoadMask();
    void OnDelToggleValueChange(bool on);
    void UnLikeBook();

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void SetPage(const std::string& page) override;
    void AddInfoToExition(const std::string& page) override;
    void BookClickEvent();
    void ButClick();

protected:
    void OnDestroy() override;

private:
    std::array<std::pair<std::string_view, BrenvikEventHandle>, 7> DownloadHandlers();
    BrenvikEventHandle CoverHandler();
    void ListenForCover();
    bool IsMine(const std::string& bookCode) const;

    void OnDownloading(const EventParamsPtr& payload);
    void OnStartDownload(const EventParamsPtr& payload);
    void OnDownloadError(const EventParamsPtr& payload);
    void OnDownloadEnd(const EventParamsPtr& payload);
    void OnHideLoad(const EventParamsPtr& payload);
    void OnDeleteDownloadBooks(const EventParamsPtr& payload);
    void OnShowQueuing(const EventParamsPtr& payload);
    void OnCoverDownloaded(const EventParamsPtr& payload);

    void ShowDownMark();
    void SetDownMark();
    void ShowOverlay(std::string_view text, double fill);
    void HideOverlay();

    Task<> ReadOrDownload();
    Task<> ReEnableAfterTap();
    void Book();

    Ref<MyBooksScrollviewBase> _myBooksScrollview;  // the list that owns the tile
};

}  // namespace folimo
