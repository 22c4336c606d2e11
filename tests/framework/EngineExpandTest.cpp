#include <string>
#include <vector>

#include "framework/tools/EngineExpand.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// root
//   A
//     X (inactive)
//       Target   <- first in depth-first order
//   Target       <- first direct child of that name
class EngineExpandTest : public test::TestApp {
protected:
    EngineExpandTest() {
        root = rt().Scene().CreateChild("root");
        a = root->CreateChild("A");
        x = a->CreateChild("X");
        deep = x->CreateChild("Target");
        direct = root->CreateChild("Target");
        x->SetActive(false);
    }
    static std::vector<std::string> Names(const std::vector<Node*>& nodes) {
        std::vector<std::string> out;
        for (Node* n : nodes) out.push_back(n->name());
        return out;
    }
    Node *root, *a, *x, *deep, *direct;
};
}  // namespace

TEST_F(EngineExpandTest, GetChildByNameFindsBySearchRule) {
    struct Case { const char* name; bool search; Node* expected; };
    const Case kCases[] = {
        {"Target", true, deep},   {"Target", false, direct}, {"root", false, root},
        {"X", true, x},           {"X", false, nullptr},     {"none", true, nullptr},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(EngineExpand::GetChildByName(root, c.name, c.search), c.expected) << c.name << " " << c.search;
    EXPECT_EQ(EngineExpand::GetChildByName(nullptr, "root", true), nullptr);
}

TEST_F(EngineExpandTest, GetChildrenListsTheNodeFirst) {
    EXPECT_EQ(Names(EngineExpand::GetChildren(root, true)),
              (std::vector<std::string>{"root", "A", "X", "Target", "Target"}));
    EXPECT_EQ(Names(EngineExpand::GetChildren(root, false)), (std::vector<std::string>{"root", "A", "Target"}));
}
