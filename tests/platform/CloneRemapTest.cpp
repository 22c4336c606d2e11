/*
 * Checks that copying a node tree carries the references inside it along, so that the copy's
 * fields name the copy's own nodes. Two components list their reference fields in schemas, a JSON
 * layout wires them up, and ReadLayout turns it into a template that Node::CloneTemplate copies.
 * Each field's target is then compared with the node found by name in the same tree. Targets
 * outside the copied tree stay as they are.
 */
#include <gtest/gtest.h>

#include "platform/resources/LayoutReader.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {
// A component with a reference field of every kind and no clone code of its own: its
// schema is the only list of its fields.
class Wiring : public Component {
public:
    Ref<Node> node;
    Ref<Text> text;
    std::vector<Ref<Node>> nodes;
    std::vector<Ref<Image>> images;
    UiEvent<> onTap;
    // Does nothing; it gives the onTap calls of the layout a method to name.
    void Tap() {}
};
// Takes Wiring's fields through its schema and adds one.
class MoreWiring : public Wiring {
public:
    Ref<Node> extra;
};
FOLIMO_REGISTER_COMPONENT(Wiring);
FOLIMO_REGISTER_COMPONENT(MoreWiring);
FOLIMO_REGISTER_UI_ACTION(Wiring, Tap);

// The lambda runs during static initialisation, so the schemas are there before a test reads a
// layout. Nothing reads the value itself.
[[maybe_unused]] const bool schemas = [] {
    SchemaBuilder<Wiring>("Wiring")
        .Field("node", &Wiring::node)
        .Field("text", &Wiring::text)
        .Field("nodes", &Wiring::nodes)
        .Field("images", &Wiring::images)
        .Field("onTap", &Wiring::onTap);
    SchemaBuilder<MoreWiring>("MoreWiring").Inherits<Wiring>("Wiring").Field("extra", &MoreWiring::extra);
    return true;
}();

// Wiring's two lists run in opposite orders, A B and B A, so mixed-up elements show. A target of
// "." means Root, not the node that holds the component.
constexpr const char* kLayout = R"({"name": "Root",
  "children": [
    {"name": "A", "components": [{"type": "Text"}, {"type": "Image"}]},
    {"name": "B", "components": [{"type": "Image"}]},
    {"name": "Wired", "components": [
      {"type": "Wiring", "node": "A", "text": "A", "nodes": ["A", "B"], "images": ["B", "A"],
       "onTap": [{"target": "Wired", "component": "Wiring", "method": "Tap"}]},
      {"type": "MoreWiring", "node": "B", "text": "A", "nodes": ["B"], "images": ["A"], "extra": "Wired",
       "onTap": [{"target": ".", "component": "Wiring", "method": "Tap"}]}]}
  ]})";

// Lets a component reference be compared by its node, and passes null through so that an unset
// reference fails the comparison instead of crashing.
const Node* NodeOf(const Component* c) { return c ? c->node() : nullptr; }

using CloneRemap = test::TestApp;
}  // namespace

TEST_F(CloneRemap, EveryFieldKindTheSchemaListsPointsIntoTheCopy) {
    std::vector<std::string> errors;
    const auto layout = ReadLayout(kLayout, "inline.json", errors);
    ASSERT_NE(layout, nullptr) << (errors.empty() ? "" : errors[0]);
    const auto copy = Node::CloneTemplate(*layout);

    // Every reference of the copy, paired with the node of the copy it must name.
    for (const Node* root : {layout.get(), copy.get()}) {
        // The wanted nodes are looked up in the tree being checked, so a field of the copy that
        // still points into the template fails. Going over the template first shows that the
        // layout itself was read as intended.
        const Node* a = root->Find("A");
        const Node* b = root->Find("B");
        const Node* wired = root->Find("Wired");
        const auto* w = wired->GetComponent<Wiring>();  // the first of the two
        const auto* more = wired->GetComponent<MoreWiring>();
        const struct {
            const char* what;
            const Node* got;
            const Node* want;
        } cases[] = {
            {"node ref", w->node.get(), a},
            {"component ref", NodeOf(w->text.get()), a},
            {"list of node refs [0]", w->nodes[0].get(), a},
            {"list of node refs [1]", w->nodes[1].get(), b},
            {"list of component refs [0]", NodeOf(w->images[0].get()), b},
            {"list of component refs [1]", NodeOf(w->images[1].get()), a},
            {"event call target", w->onTap.persistentCalls[0].target.get(), wired},
            {"inherited node ref", more->node.get(), b},
            {"inherited component ref", NodeOf(more->text.get()), a},
            {"inherited list", more->nodes[0].get(), b},
            {"inherited event call target", more->onTap.persistentCalls[0].target.get(), root},
            {"own field of the subclass", more->extra.get(), wired},
        };
        for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what << (root == copy.get() ? " of the copy" : " of the template");
    }
}

TEST_F(CloneRemap, AReferenceOutsideTheCopiedTreeKeepsItsTarget) {
    std::vector<std::string> errors;
    const auto layout = ReadLayout(kLayout, "inline.json", errors);
    ASSERT_NE(layout, nullptr);
    Node outside("Outside");
    auto* w = layout->Find("Wired")->GetComponent<Wiring>();
    w->node = &outside;
    // nodes is now A, B, Outside: one list with targets inside and outside the tree, so the copy
    // must decide for each element by itself.
    w->nodes.emplace_back(&outside);

    const auto copy = Node::CloneTemplate(*layout);
    const auto* cw = copy->Find("Wired")->GetComponent<Wiring>();
    EXPECT_EQ(cw->node.get(), &outside);
    EXPECT_EQ(cw->nodes.back().get(), &outside);
    EXPECT_EQ(cw->nodes[0].get(), copy->Find("A"));
}
