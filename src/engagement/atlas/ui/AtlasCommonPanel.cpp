/*
 * Builds the row of sticker groups for one category and, when a group holds the pending new
 * sticker, scrolls to it and plays its unlock. FillAtlas empties the row, makes the groups and
 * hands the matching one to ShowPending, which waits for the layout, scrolls, pauses and animates.
 * Both work with _Ctk, so a refill or a disable cancels a sequence still running. The pending
 * sticker is cleared only after the animation was started, so a sequence cut short leaves it for
 * the next fill.
 */
#include "engagement/atlas/ui/AtlasCommonPanel.h"

#include <algorithm>

#include "engagement/atlas/AtlasLogic.h"
#include "engagement/atlas/ui/AtlisItemGroup.h"
#include "framework/core/LogicMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlasCommonPanel);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlasCommonPanel>("AtlasCommonPanel")
        .Field("AtlasContent", &AtlasCommonPanel::AtlasContent)
        .Field("ScrollRectm", &AtlasCommonPanel::ScrollRectm);
    return true;
}();

bool Holds(const ClassifyResult& group, int atlasId) {
    // A group sent without a list holds nothing, and null entries are skipped.
    return group.atlasList &&
           std::ranges::any_of(*group.atlasList, [atlasId](const auto& s) { return s && s->atlasId == atlasId; });
}
}  // namespace

void AtlasCommonPanel::Clear() {
    creatGrup.clear();
    if (AtlasContent) ClassExtent::DeleteAllChild(AtlasContent->node());
}

void AtlasCommonPanel::OnDisable() {
    _Ctk.Cancel();
    Clear();
}

void AtlasCommonPanel::FillAtlas(const ClassifyAtlas& category) {
    Clear();
    data = category;
    // The old sequence must stop before its groups are replaced, and the new one needs a source
    // that is not cancelled.
    _Ctk.Cancel();
    _Ctk = CancellationTokenSource();
    const Node* layout = Resources::LoadLayout(UILayoutConstants::AtlasSpecialGroup);
    if (!layout || !AtlasContent) return;
    auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
    const auto pending = atlas ? atlas->GetNewAtlasResult() : nullptr;
    Ref<AtlisItemGroup> pendingGroup;
    int position = 0;
    for (const auto& group : category.classifyList) {
        Node* made = Node::Instantiate(*layout, AtlasContent->node());
        auto* built = made ? made->GetComponent<AtlisItemGroup>() : nullptr;
        if (!built) continue;
        made->rectTransform().SetLocalPosition({0, 0, 0});
        made->rectTransform().SetLocalScale({1, 1, 1});
        built->Init(group, category);
        creatGrup.emplace_back(built);
        if (pending && Holds(group, pending->atlasId)) {
            // The position counts from 1 and covers only groups really built: if the first entry
            // fails, the third gets 2. The last matching group wins.
            pendingGroup = built;
            position = static_cast<int>(creatGrup.size());
        }
    }
    if (!pendingGroup) return;
    pendingGroup->SetStateToDefault();
    ShowPending(pendingGroup, position, _Ctk.Token()).Forget();
}

Task<> AtlasCommonPanel::ShowPending(Ref<AtlisItemGroup> group, int position, CancellationToken ct) {
    co_await EndOfFrame(ct);
    ScrollRect* scroll = ScrollRectm.get();
    if (!group || !scroll || !AtlasContent) co_return;
    RectTransform& content = *AtlasContent.get();
    // The groups are new, so the layout is computed here before its widths are read below.
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const auto* row = content.node()->GetComponent<HorizontalLayoutGroup>();
    const double w = group->node()->rectTransform().rect().width;
    const double s = row ? row->spacing : 0;
    const double C = LayoutUtility::GetPreferredWidth(content);
    const double V = scroll->node()->rectTransform().rect().width;
    // The first group needs no centring and scrolls to 0; position 3 is passed on as index 2.
    scroll->SetHorizontalNormalizedPosition(position < 2 ? 0 : CentredPosition(w, s, C, V, position - 1));
    co_await Delay(kUnlockWait, ct);
    // The group may have been destroyed during the wait.
    if (!group) co_return;
    group->PlayGetAnimation();
    if (auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>()) atlas->SetGetAtlasAsNull();
}

}  // namespace folimo
