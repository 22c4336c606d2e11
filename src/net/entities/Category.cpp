/*
 * Chooses a tab's label by the current language; a missing name gives an empty string, without
 * falling back to the other language.
 */
#include "net/entities/Category.h"

#include "framework/localization/LocaliZationMgr.h"

namespace folimo {

std::string Category::GetShowName() const {
    const auto& name = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English ? categoryEnName : categoryName;
    return name.value_or("");
}

}  // namespace folimo
