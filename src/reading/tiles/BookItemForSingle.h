#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/event/BaseEventParams.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "reading/tiles/BookItemBase.h"

namespace folimo {

class Button;
class Image;
class SkeletonGraphic;
class Text;

// The single-book tile of every page but the My books lists: cover, download state and the
// tap that opens a book on the device or queues one that is not.
class BookItemForSingle : public BookItemBase {
public:
    static constexpr int kPlainCoverType = 3;
    static constexpr std::string_view kTapSound = "Sound/S1";
    static constexpr std::string_view kFinishSound = "Sound/S2";
    static constexpr std::string_view kClickAnimation = "click";
    static constexpr std::string_view kCheckAnimation = "animation1";
    static constexpr double kOpenWaitSeconds = 1.0;
    static constexpr double kTapLockSeconds = 1.0;
    static constexpr int kProgressFontSize = 25;
    static constexpr int kPlainErrorFontSize = 20;

    Ref<Image> cover;
    Ref<Text> title;  // may be absent
    std::shared_ptr<PictureBooks> _bookData;
    Ref<Node> grayCover;   // the download overlay
    Ref<Image> loadImage;  // its fill
    Ref<Text> progerss;
    Ref<Node> down;
    Ref<Node> free;
    bool isLoad = false;
    Ref<Button> btn;
    Ref<SkeletonGraphic> startDownloadAni;
    Ref<SkeletonGraphic> duigou;
    int bookType = 0;  // kPlainCoverType: the book's plain cover and the smaller error text
    std::string Page;
    // One tap gate for every single-book tile.
    static bool& CanClick();
    // The highest progress shown since the tile was bound or the book queued.
    float progressText = 0;

    void init(const std::shared_ptr<CategoryPositionConten>& data) override;
    void Init(const std::shared_ptr<PictureBooks>& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void AddInfoToExition(const std::string& page) override;
    void SetPage(const std::string& page) override;

    void InitView();
    void BookClickEvent();
    void ButClick();
    void Book();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string BookCode() const;
    bool IsThisBook(const EventParamsPtr& payload, const char* key) const;
    bool IsThisBook(const EventParamsPtr& payload) const;
    void ShowOverlay(bool on);
    void RefreshIsLoad();
    void SetDownloaded();
    void OpenWaitPanel();
    void ListenForCover(bool on);
    // The eight events on or off; the cover's only while it is awaited.
    void Subscribe(bool on);

    void OnShowQueuing(const EventParamsPtr& payload);
    void OnStartDownload(const EventParamsPtr& payload);
    void OnDownloading(const EventParamsPtr& payload);
    void OnDownloadError(const EventParamsPtr& payload);
    void OnDownloadEnd(const EventParamsPtr& payload);
    void OnHideLoad(const EventParamsPtr& payload);
    void OnDeleteDownloadBooks(const EventParamsPtr& payload);
    void OnIconDownloaded(const EventParamsPtr& payload);

    Task<> ButClickLater(CancellationToken ct);
    Task<> ReadOrDownload(CancellationToken ct);

    std::string coverUrl_;
    bool coverPending_ = false;
};

}  // namespace folimo
