#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

// The in-app screens a home button (relationType 1) names in relationContent.
enum class HomeRelation { SearchName = 0, SignUIName, MyBooksName, AccountUIName, RankingList, AtlasUIName, FreeBook };

// One home function button; an advert shows through one too.
struct HomeFunctionResult {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> iconUrl;
    std::optional<std::string> iconNoUrl;
    std::optional<std::string> iconZhUrl;
    std::optional<std::string> iconEnUrl;
    int relationType = 0;  // 1: an in-app screen, 2: a web page
    std::optional<std::string> relationContent;
    std::optional<std::string> relationContentAb;
};
FOLIMO_ENTITY(HomeFunctionResult, id, name, iconUrl, iconNoUrl, iconZhUrl, iconEnUrl, relationType, relationContent,
              relationContentAb)

}  // namespace folimo
