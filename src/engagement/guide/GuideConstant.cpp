/*
 * Builds a key that differs from version to version and looks up guide names, returning nullopt
 * for an unknown page or an index outside the list.
 */
#include "engagement/guide/GuideConstant.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

std::string GuideConstant::LangKey() { return Runtime::Require().version + "guided_language_selection"; }

std::optional<std::string_view> GuideConstant::PageName(int pageLocation) {
    for (const auto& [key, name] : UIDic)
        if (key == pageLocation) return name;
    return std::nullopt;
}

std::optional<std::string_view> GuideConstant::FingerElement(int index) {
    // The negative test comes first, so the later cast to an unsigned index cannot wrap.
    if (index < 0 || index >= static_cast<int>(FingerElementList.size())) return std::nullopt;
    return FingerElementList[static_cast<std::size_t>(index)];
}

}  // namespace folimo
