/*
 * Looks things up in the live scene for the script steps and describes the screen when one fails.
 * Paths start at an open panel and go down by child, while texts are searched in the whole scene.
 * Nothing is cached: each call walks the nodes as they are at that moment.
 */
#include "shell/script/ScriptScene.h"

#include <charconv>
#include <vector>

#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace folimo::ScriptScene {

namespace {
// Limit for buttons and texts together in Seen. Buttons are listed first, so 15 of them leave room
// for 5 texts.
constexpr std::size_t kSeenItems = 20;

// A part that starts with "#" is read as an index and not as a name; "#2x" gives null. Among
// children of the same name the first one wins, so the others need their index.
Node* Child(const Node& parent, std::string_view part) {
    if (part.starts_with('#')) {
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(part.data() + 1, part.data() + part.size(), index);
        if (ec != std::errc() || end != part.data() + part.size()) return nullptr;
        return parent.GetChild(index);
    }
    for (Node* child : parent.Children())
        if (child->name() == part) return child;
    return nullptr;
}

// Visits a node before its children and the children in order, so a later match replaces an
// earlier one. An inactive node ends its whole branch.
void CollectTexts(Node& node, std::string_view text, Node*& last) {
    if (!node.activeInHierarchy()) return;
    if (auto* label = node.GetComponent<Text>(); label && label->text() == text) last = &node;
    for (Node* child : node.Children()) CollectTexts(*child, text, last);
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
}  // namespace

Node* FindPanel(std::string_view name) {
    UIManager* manager = UIManager::Instance();
    UIBase* panel = manager ? manager->FindUIByUiStack(name) : nullptr;
    return panel && panel->node()->activeInHierarchy() ? panel->node() : nullptr;
}

Node* FindNode(std::string_view path) {
    std::size_t slash = path.find('/');
    Node* node = FindPanel(path.substr(0, slash));
    while (node && slash != std::string_view::npos) {
        // For "Shop/List/#2" the panel is Shop, then path shrinks to "List/#2" and to "#2". There
        // slash becomes npos and the loop ends after that child.
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        node = Child(*node, path.substr(0, slash));
    }
    return node;
}

Node* FindText(std::string_view text) {
    Node* last = nullptr;
    CollectTexts(Runtime::Require().Scene(), text, last);
    return last;
}

std::string NameOf(const Node& node) {
    std::string name = node.name();
    // The climb stops at a node with a UIBase, whose name is already in front: Buy, List/Buy,
    // Shop/List/Buy.
    for (const Node* n = &node; n->parent() && !n->GetComponent<UIBase>(); n = n->parent())
        name = n->parent()->name() + "/" + name;
    return name;
}

std::string Seen() {
    UIManager* manager = UIManager::Instance();
    std::string out = "open panels:";
    if (!manager || manager->uiStack.empty()) return out + " none";
    for (const auto& panel : manager->uiStack)
        if (panel) out += " " + panel->uiName;
    // The stack is not empty here, but its last entry may be null.
    const Node* top = manager->uiStack.back() ? manager->uiStack.back()->node() : nullptr;
    if (!top) return out;
    std::vector<std::string> items;
    for (auto* button : top->GetComponentsInChildren<Button>())
        if (items.size() < kSeenItems) items.push_back("button " + NameOf(*button->node()));
    for (auto* label : top->GetComponentsInChildren<Text>())
        if (items.size() < kSeenItems && !label->text().empty()) items.push_back("text " + Quoted(label->text()));
    out += "; on top:";
    for (const auto& item : items) out += " [" + item + "]";
    return out;
}

}  // namespace folimo::ScriptScene
