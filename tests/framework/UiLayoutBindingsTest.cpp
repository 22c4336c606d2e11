#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "folimo/BuildPaths.h"
#include "framework/resources/ResourcesMgr.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/PersistentCall.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A button's call bound in a layout reaches its method only on a node that carries the
// named component: a wrong target is silent until a user taps it.
bool TargetCarries(const PersistentCall& call) {
    const Node* node = call.target.get();
    if (!node) return false;
    for (Component* c : node->Components())
        if (const auto* entry = ComponentRegistry::Global().Find(*c); entry && entry->name == call.componentType) return true;
    return false;
}

class UiLayoutBindings : public TestApp {};

TEST_F(UiLayoutBindings, EveryButtonOfEveryShippedLayoutReachesARegisteredMethodOnItsTarget) {
    const std::filesystem::path root = std::filesystem::path(FOLIMO_SOURCE_ASSETS) / "layouts";
    int layouts = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".json") continue;
        const std::string path = std::filesystem::relative(file.path(), root).replace_extension().generic_string();
        const Node* layout = ResourcesMgr::Instance().LoadPanelObject(path);
        if (!layout) continue;  // skeletons and other data that are no node tree
        ++layouts;
        for (const Button* button : layout->GetComponentsInChildren<Button>(true)) {
            for (const PersistentCall& call : button->onClick.persistentCalls) {
                SCOPED_TRACE(path + ": " + button->node()->Path() + " -> " + call.componentType + "." + call.method);
                EXPECT_NE(UiActionRegistry::Global().Find(call.componentType, call.method), nullptr) << "no such action";
                EXPECT_TRUE(TargetCarries(call)) << "its target has no " << call.componentType;
            }
        }
    }
    EXPECT_GT(layouts, 0) << "no shipped layout was read from " << root;
}

}  // namespace
