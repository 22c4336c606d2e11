#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engagement/atlas/ClassifyResult.h"
#include "platform/json/Entity.h"

namespace folimo {

// One category of the album, shown as one tab.
struct ClassifyAtlas {
    static constexpr int FormCommon = 1;   // groups of four
    static constexpr int FormSpecial = 2;  // a flat list
    static constexpr int SpecialRareTreasure = 1;
    static constexpr int SpecialEasterEgg = 2;

    std::int64_t typeId = 0;
    std::optional<std::string> typeName;
    std::optional<std::string> typeNameEn;
    int form = 0;
    int specialType = 0;
    std::vector<ClassifyResult> classifyList;

    // The English name in the English interface, else the Chinese one.
    std::string GetTypeName() const;
};
FOLIMO_ENTITY(ClassifyAtlas, typeId, typeName, typeNameEn, form, specialType, classifyList)

}  // namespace folimo
