#pragma once

#include <memory>
#include <vector>

#include "engagement/atlas/ClassifyAtlas.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AtlasItem;
class SkeletonGraphic;
class Text;

// A group of four stickers on a common page, ticked and framed once all are gained.
class AtlisItemGroup : public Component {
public:
    static constexpr std::size_t kGroupSize = 4;

    ClassifyResult groupData;
    ClassifyAtlas ClassifyAtlasm;
    std::vector<Ref<AtlasItem>> itemList;
    Ref<Text> GroupName;
    Ref<SkeletonGraphic> Gou;
    Ref<SkeletonGraphic> Kuang;

    void Init(const ClassifyResult& group, const ClassifyAtlas& category);
    // Shows the pending sticker's cell locked again, ready for its unlock.
    void SetStateToDefault();
    void PlayGetAnimation();

private:
    bool AllGained() const;
    AtlasItem* PendingCell() const;
    void ShowTick(bool shown);
};

}  // namespace folimo
