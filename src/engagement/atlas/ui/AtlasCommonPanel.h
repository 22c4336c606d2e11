#pragma once

#include <vector>

#include "engagement/atlas/ui/AtlasPanelBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AtlisItemGroup;
class RectTransform;
class ScrollRect;

// The page of a common category: a horizontal row of groups of four.
class AtlasCommonPanel : public AtlasPanelBase {
public:
    static constexpr double kUnlockWait = 0.4;

    AtlasCommonPanel() = default;
    AtlasCommonPanel(const AtlasCommonPanel& other)
        : AtlasPanelBase(other), AtlasContent(other.AtlasContent), ScrollRectm(other.ScrollRectm) {}

    Ref<RectTransform> AtlasContent;
    std::vector<Ref<AtlisItemGroup>> creatGrup;
    Ref<ScrollRect> ScrollRectm;
    ClassifyAtlas data;
    // The pending sticker's sequence of the last fill.
    CancellationTokenSource _Ctk;

    void FillAtlas(const ClassifyAtlas& category) override;

protected:
    void OnDisable() override;

private:
    void Clear();
    Task<> ShowPending(Ref<AtlisItemGroup> group, int position, CancellationToken ct);
};

}  // namespace folimo
