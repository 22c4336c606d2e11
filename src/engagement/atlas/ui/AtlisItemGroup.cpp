/*
 * Binds four stickers to four cells and shows a tick and a frame when all four are gained. Init
 * draws the settled state. For a new sticker, SetStateToDefault then takes the group back to its
 * look before the gain, and PlayGetAnimation plays the change forward. Both find the cell by
 * asking AtlasLogic for the pending sticker, so they must run before that sticker is forgotten.
 */
#include "engagement/atlas/ui/AtlisItemGroup.h"

#include <algorithm>

#include "engagement/atlas/AtlasLogic.h"
#include "engagement/atlas/ui/AtlasItem.h"
#include "framework/core/LogicMgr.h"
#include "framework/sound/SoundManager.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AtlisItemGroup);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<AtlisItemGroup>("AtlisItemGroup")
        .Field("itemList", &AtlisItemGroup::itemList)
        .Field("GroupName", &AtlisItemGroup::GroupName)
        .Field("Gou", &AtlisItemGroup::Gou)
        .Field("Kuang", &AtlisItemGroup::Kuang);
    return true;
}();

constexpr std::string_view kTickPlayed = "duihao_chai1";
constexpr std::string_view kFramePlayed = "duihao_chai2";
constexpr std::string_view kTickStill = "duihao_chai1jing";
constexpr std::string_view kFrameStill = "duihao_chai2jing";
constexpr std::string_view kGroupSound = "Sound/AtlasSound/LvGou";

// The node is activated first, as ShowTick may have hidden it. Clearing track 0 drops what was
// playing, and the animation then runs once without looping.
void Play(const Ref<SkeletonGraphic>& skeleton, std::string_view animation) {
    SkeletonGraphic* s = skeleton.get();
    if (!s) return;
    s->node()->SetActive(true);
    s->animationState().ClearTrack(0);
    s->animationState().SetAnimation(0, animation, false);
}
}  // namespace

void AtlisItemGroup::Init(const ClassifyResult& group, const ClassifyAtlas& category) {
    groupData = group;
    ClassifyAtlasm = category;
    if (Text* name = GroupName.get()) name->SetText(group.classifyName.value_or(""));
    const auto& stickers = group.atlasList;
    // A group without exactly four stickers, or with fewer than four cells, gets its name only;
    // its cells, tick and frame stay as they were.
    if (!stickers || stickers->size() != kGroupSize || itemList.size() < kGroupSize) return;
    for (std::size_t k = 0; k < kGroupSize; ++k)
        if (AtlasItem* cell = itemList[k].get()) cell->InitAtlasItem((*stickers)[k], category);
    if (AllGained()) {
        Play(Gou, kTickStill);
        Play(Kuang, kFrameStill);
    } else {
        ShowTick(false);
    }
}

// A missing list or a null sticker counts as not gained. The answer comes from the records and not
// from how the cells look.
bool AtlisItemGroup::AllGained() const {
    const auto& stickers = groupData.atlasList;
    return stickers && std::ranges::all_of(*stickers, [](const auto& s) { return s && s->IsGet(); });
}

// Returns null when nothing is pending or when the pending sticker belongs to another group, so
// callers can run this on any group.
AtlasItem* AtlisItemGroup::PendingCell() const {
    auto* atlas = LogicMgr::Instance().GetLogicObjectByType<AtlasLogic>();
    const auto pending = atlas ? atlas->GetNewAtlasResult() : nullptr;
    if (!pending) return nullptr;
    for (const auto& cell : itemList)
        if (cell && cell->atItemData && cell->atItemData->atlasId == pending->atlasId) return cell.get();
    return nullptr;
}

void AtlisItemGroup::ShowTick(bool shown) {
    for (const auto* skeleton : {&Gou, &Kuang})
        if (SkeletonGraphic* s = skeleton->get()) s->node()->SetActive(shown);
}

void AtlisItemGroup::SetStateToDefault() {
    // The tick is hidden even if the records are complete, since the pending sticker is already
    // counted in them.
    ShowTick(false);
    if (AtlasItem* cell = PendingCell()) cell->SetToNogetState();
}

void AtlisItemGroup::PlayGetAnimation() {
    AtlasItem* cell = PendingCell();
    const bool completes = AllGained();
    if (completes) {
        Play(Gou, kTickPlayed);
        Play(Kuang, kFramePlayed);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayClipByPath(kGroupSound, false, 1, nullptr);
    }
    // When the gain completes the group, the group sound plays and the cell unlocks silently, so
    // the two do not overlap. With three of four gained, the cell plays its own audio.
    if (cell) cell->ShowGetAnimation(!completes);
}

}  // namespace folimo
