#pragma once

#include <vector>

#include "engagement/atlas/ui/AtlasPanelBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AtlasItem;
class RectTransform;
class ScrollRect;

// The page of a special category: a scrolling grid of single stickers.
class AtlasSpecialPanel : public AtlasPanelBase {
public:
    static constexpr double kUnlockWait = 0.2;

    AtlasSpecialPanel() = default;
    AtlasSpecialPanel(const AtlasSpecialPanel& other)
        : AtlasPanelBase(other), atlasContent(other.atlasContent), scrollRect(other.scrollRect) {}

    Ref<RectTransform> atlasContent;
    Ref<ScrollRect> scrollRect;
    std::vector<Ref<AtlasItem>> AtlasItemes;

    void FillAtlas(const ClassifyAtlas& category) override;

protected:
    void OnDisable() override;

private:
    void Clear();
    Task<> ShowPending(Ref<AtlasItem> cell, int scrollIndex, CancellationToken ct);

    // Ends the pending sticker's sequences when the page goes away.
    CancellationTokenSource away_;
};

}  // namespace folimo
