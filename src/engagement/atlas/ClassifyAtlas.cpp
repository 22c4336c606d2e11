/*
 * Picks the category name for the interface language; a missing name gives an empty string, not
 * the other language's.
 */
#include "engagement/atlas/ClassifyAtlas.h"

#include "framework/localization/LocaliZationMgr.h"

namespace folimo {

std::string ClassifyAtlas::GetTypeName() const {
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    return (english ? typeNameEn : typeName).value_or("");
}

}  // namespace folimo
