#pragma once

#include <string_view>
#include <vector>

#include "framework/event/BaseEventParams.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class DownloadBookUI;
class RectTransform;
class ScrollRect;
class Text;

// The Downloads tab of the settings panel: the books on the device, newest first, the
// device's storage, and deleting the selected books. It rebuilds whenever it is shown.
class DownloadsUI : public Component {
public:
    static constexpr std::string_view BookLayoutPath = "prefabs/UI/Setting/DownloadBook";
    static constexpr int kTilesPerRow = 5;
    static constexpr double kContentWidth = 1035;
    static constexpr double kTileHeight = 232;

    // The page while it exists, else null.
    static DownloadsUI* Instance();

    Ref<RectTransform> parent;  // the grid holding the tiles
    Ref<Button> selectAll;
    Ref<Button> delete_;
    bool isSelectAll = false;
    std::vector<Ref<DownloadBookUI>> _downloadBooks;  // display order
    Ref<Text> totalMemory;
    Ref<Text> surplusMemory;
    Ref<Node> empty;
    Ref<Node> download;
    Ref<ScrollRect> scrollview;
    Ref<RectTransform> viewport;
    const Node* BookLayout = nullptr;

    void TotalMemory(const EventParamsPtr& payload);
    void SurplusMemory(const EventParamsPtr& payload);
    void CreateDownloadBook(const EventParamsPtr& payload);
    void CreatBook();
    void SildLayout();
    void CheckDeleteBtnState(bool value);
    void SlectAllClick();
    void DeleteClick();
    void Delete();
    void OnEndDrag();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool AnySelected() const;
    void RecordImpressions(std::string_view page);
};

}  // namespace folimo
