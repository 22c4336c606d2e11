#pragma once

#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"

namespace folimo::test {

// A guest's first run asks for the guide language over the home screen once its pop-ups are
// over. Roads that are not the guides' pass the question by: with no language saved, no guide
// opens over them for the rest of the run.
inline bool GuideLanguageAsked() {
    UIManager* panels = UIManager::Instance();
    return panels && panels->CheckOpen(UILayoutConstants::GuideLangUIName);
}
inline void PassGuideLanguage() { ClassExtent::closeUI(nullptr, UILayoutConstants::GuideLangUIName, false); }

}  // namespace folimo::test
