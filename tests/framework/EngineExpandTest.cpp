/*
 * Checks the node helpers on one small tree that holds two nodes of the same name at different
 * depths. The lookup and listing tests read the tree as the fixture builds it, and the flag they
 * pass chooses between the whole subtree and the direct children. The last test adds its own nodes
 * and checks how their placement is carried over to a new parent.
 */
#include <string>
#include <vector>

#include "framework/tools/EngineExpand.h"
#include "platform/ui/RectTransform.h"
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
        // Switched off so that the tests prove inactive nodes are searched and listed like the
        // others.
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

// With search on, the walk goes down through A before it reaches the second child of root, so the
// deeper Target wins. With it off, the node itself and its direct children are compared, so root
// is found but X, a grandchild, is not.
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

// Parents come before their children and siblings keep their order. Without the deep flag the list
// stops after the direct children.
TEST_F(EngineExpandTest, GetChildrenListsTheNodeFirst) {
    EXPECT_EQ(Names(EngineExpand::GetChildren(root, true)),
              (std::vector<std::string>{"root", "A", "X", "Target", "Target"}));
    EXPECT_EQ(Names(EngineExpand::GetChildren(root, false)), (std::vector<std::string>{"root", "A", "Target"}));
}

TEST_F(EngineExpandTest, SetParentTakesTheWorldPlacementAsTheLocalOne) {
    // A gets an offset, an uneven scale and a rotation so that the world values of a child differ
    // from its local ones; otherwise the test could not tell which set was copied.
    RectTransform& placed = a->rectTransform();
    placed.SetAnchoredPosition({100, 50});
    placed.SetLocalScale({2, 3, 1});
    placed.SetLocalEulerAngles({0, 0, 30});
    const auto near = [](Vector3 got, Vector3 want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1e-6) << what;
        EXPECT_NEAR(got.y, want.y, 1e-6) << what;
        EXPECT_NEAR(got.z, want.z, 1e-6) << what;
    };
    struct Case {
        const char* what;
        Node* parent;
        Node* expected;
    };
    // A null parent means the scene root, not a node without a parent.
    const Case kCases[] = {{"under a node", direct, direct}, {"under the scene root", nullptr, &rt().Scene()}};
    for (const auto& c : kCases) {
        Node* mover = a->CreateChild("mover");
        mover->rectTransform().SetAnchoredPosition({10, -4});
        mover->rectTransform().SetLocalEulerAngles({0, 0, 15});
        // World values are read before the move, because the new parent changes them. Afterwards
        // they must appear as local values, so the node does not keep its place on screen when the
        // new parent has a placement of its own.
        const Vector3 position = mover->rectTransform().position();
        const Vector3 scale = mover->rectTransform().lossyScale();
        const double rotation = mover->rectTransform().worldRotationZ();
        EngineExpand::SetParent(mover, c.parent);
        EXPECT_EQ(mover->parent(), c.expected) << c.what;
        near(mover->rectTransform().localPosition(), position, c.what);
        near(mover->rectTransform().localScale(), scale, c.what);
        EXPECT_NEAR(mover->rectTransform().localEulerAngles().z, rotation, 1e-6) << c.what;
    }
    // A null node is accepted and ignored.
    EngineExpand::SetParent(nullptr, direct);  // nothing to move
}
