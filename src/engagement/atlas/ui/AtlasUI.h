#pragma once

#include <cstdint>
#include <vector>

#include "engagement/atlas/ClassifyAtlas.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AtlasCommonPanel;
class AtlasSpecialPanel;
class AtlasToggle;
class ScrollRect;
class Text;

// The sticker album: the gained counter, a tab per category and the page of the selected
// one. A sticker gained by reading is jumped to and unlocked when the album opens.
class AtlasUI : public UIBase {
public:
    static constexpr double kPendingWait = 0.1;

    AtlasUI() = default;
    AtlasUI(const AtlasUI& other)
        : UIBase(other),
          ToggleParen(other.ToggleParen),
          ToggleScroll(other.ToggleScroll),
          SpecialPanel(other.SpecialPanel),
          CommonPanel(other.CommonPanel),
          GetCountText(other.GetCountText) {}

    std::vector<ClassifyAtlas> AtlasData;
    std::vector<Ref<AtlasToggle>> AtlasToggles;
    Ref<Node> ToggleParen;
    Ref<ScrollRect> ToggleScroll;
    Ref<AtlasSpecialPanel> SpecialPanel;
    Ref<AtlasCommonPanel> CommonPanel;
    Ref<Text> GetCountText;
    bool _isRepeat = false;

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnUpdateAtlasUI(const EventParamsPtr& params);
    Task<> InitAtlasUI(CancellationToken ct);
    void ChangeAtlas(int toggleID);
    Task<> FindFirstGet(CancellationToken ct, std::uint64_t run);
    Task<> GotoGetAtlas(CancellationToken ct, std::uint64_t run);
    void CloseBtnClick();

private:
    void BuildTabs();
    bool TabsMatch() const;
    void ScrollTabsToEndFor(int index);

    // Each initialisation supersedes the one before.
    std::uint64_t initRun_ = 0;
};

}  // namespace folimo
