#pragma once

#include <string_view>
#include <vector>

#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "platform/runtime/Node.h"
#include "platform/ui/UiTest.h"
#include "support/AppSceneApp.h"

namespace folimo::test {

// The app's scene over the shipped layouts and language tables, English first.
class ToastSceneApp : public AppSceneApp {
protected:
    ToastSceneApp() {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    }

    static UIManager& manager() { return *UIManager::Instance(); }

    static std::vector<UIBase*> OpenPanels(std::string_view name) {
        std::vector<UIBase*> open;
        for (const auto& ref : manager().uiStack)
            if (ref && ref->uiName == name) open.push_back(ref.get());
        return open;
    }

    template <class T>
    static T* Panel(std::string_view name) {
        return dynamic_cast<T*>(manager().FindUIByUiStack(name));
    }

    // Taps the node at path inside the panel as a finger would, once a frame has shown the
    // panel; false when it is not there or not hit.
    bool TapIn(const UIBase* panel, std::string_view path) {
        RunFrames(1);
        const Node* node = panel ? panel->node()->Find(path) : nullptr;
        return node && ui::Tap(*node);
    }
};

}  // namespace folimo::test
