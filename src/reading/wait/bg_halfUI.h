#pragma once

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Node;
class Text;

// The home screen's download overlay: the percentage of whichever book is downloading, then
// the finished mark that leads to the Downloads page. It does not tell books apart.
class bg_halfUI : public UIBase {
public:
    static constexpr const char* kFinishedLabel = "History";

    Ref<Node> DownLodingAnim;
    Ref<Text> DownloadingTexg;
    Ref<Node> DownloadOverAnim;
    Ref<Text> DownloadOverText;

    void GoToMyBooks();
    void OverClick();
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

    void OnStartDownload(const EventParamsPtr& payload);
    void OnDownloading(const EventParamsPtr& payload);
    void OnDownloadEnd(const EventParamsPtr& payload);
    void OnHideDownload(const EventParamsPtr& payload);

private:
    void ShowDownloading(bool on);
    void ShowFinished(bool on);
};

}  // namespace folimo
