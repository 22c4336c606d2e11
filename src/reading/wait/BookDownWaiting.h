#pragma once

#include <memory>
#include <string>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/anim/Tween.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class Node;
class Slider;
class Text;
struct PictureBooks;

// Keeps the child waiting for one queued book: its cover, a bobbing bubble, the bar and the
// percentage, and a continue button after a failed download. Once the book is downloaded it
// opens by itself, and the panel closes as it opens.
class BookDownWaiting : public UIBase {
public:
    static constexpr double kEnterWait = 1;  // after the download ends, before the book opens
    static constexpr double kBobHeight = 0.2;  // world units
    static constexpr double kBobSeconds = 1;   // each way

    Ref<Text> ProgressText;
    Ref<Slider> progressSlider;
    float progressText = 0;  // the highest percentage shown
    Ref<Node> qipao;
    Ref<Node> continueBtn;
    std::shared_ptr<PictureBooks> currentData;
    Ref<Image> bookSpr;
    bool isFirst = false;  // the book has been handed over for opening

    void InitUI(const ObjectPtr& data) override;
    void ContinueBtnClick();
    void CloseBtnClick();
    void EnterBook();
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnClose() override;

    void OnDownloading(const EventParamsPtr& payload);
    void OnDownloadError(const EventParamsPtr& payload);
    void OnDownloadEnd(const EventParamsPtr& payload);
    void OnHideLoad(const EventParamsPtr& payload);
    void OnFeedToRead(const EventParamsPtr& payload);
    void OnIconDownloaded(const EventParamsPtr& payload);

private:
    bool IsThisBook(const std::string* code) const;
    std::string CoverUrl() const;
    void ShowProgress(float percent);
    void Bob();
    Task<> EnterBookLater(CancellationToken ct);

    TweenPtr bob_;
};

}  // namespace folimo
