/*
 * Keeps the scene tree and turns changes to it into lifecycle calls. Parents own children and
 * components through unique_ptr, while parent and node links are raw pointers back up. Operations
 * that can change activity read activeInHierarchy() before the change and hand it to
 * ActivationChanged afterwards, which acts only on a real difference. Copies are built and
 * remapped outside the scene, then attached, so callbacks start on a finished tree. Destruction
 * happens in two stages: objects are marked and detached at once, then freed through the Runtime's
 * deferred lists.
 */
#include "platform/runtime/Node.h"

#include <algorithm>

#include "platform/runtime/CloneRemaps.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

// A node outside the copied tree maps to itself, so a copied reference to it keeps pointing at the
// original object. References inside the tree move to the copy.
Node* CloneMap::Map(const Node* n) const {
    if (!n) return nullptr;
    auto it = nodes.find(n);
    return it == nodes.end() ? const_cast<Node*>(n) : it->second;
}

// The flag is stored even while the node is inactive, but lifecycle calls wait until the node is
// active in the scene.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!node_ || !node_->activeInHierarchy()) return;
    if (enabled)
        Lifecycle::Enable(*this);
    else
        Lifecycle::Disable(*this);
}

bool Component::isActiveAndEnabled() const { return enableCalled_ && !destroyed_; }

// Returns null when the type is unregistered or registered without a clone function; CloneTree
// logs that and goes on.
std::unique_ptr<Component> Component::Clone() const {
    const auto* entry = ComponentRegistry::Global().Find(*this);
    if (!entry || !entry->clone) return nullptr;
    return entry->clone(*this);
}

// Puts the RectTransform first and keeps a raw pointer to it in rect_. It is linked by hand
// because AddComponent could not start any lifecycle here: a new node has no parent and is not a
// scene root.
Node::Node(std::string name) : name_(std::move(name)) {
    auto rect = std::make_unique<RectTransform>();
    rect_ = rect.get();
    rect_->node_ = this;
    components_.push_back(std::move(rect));
}

Node::~Node() {
    // Children first, then components, so a component's destructor still sees its node.
    children_.clear();
    components_.clear();
}

// True only when this node and its ancestors are active up to the scene root. A tree with no scene
// root above it is inactive whatever its own flags say.
bool Node::activeInHierarchy() const {
    if (!activeSelf_ || destroyed_) return false;
    if (sceneRoot_) return true;
    return parent_ && parent_->activeInHierarchy();
}

// Looks at the topmost ancestor alone, so an inactive node can still be in the scene.
bool Node::inScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->sceneRoot_;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    ActivationChanged(was);
}

// Compares effective activity, not the node's own flag. Switching on a child below an inactive
// parent gives false before and false after, so nothing runs until the parent is switched on.
void Node::ActivationChanged(bool wasActive) {
    const bool now = activeInHierarchy();
    if (wasActive == now) return;
    if (now)
        Lifecycle::Activate(*this);
    else
        Lifecycle::Deactivate(*this);
}

Node* Node::GetChild(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

// Returns a snapshot, so callers can add, move or destroy children while looping over it.
std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

std::vector<Component*> Node::Components() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

// Walks one name at a time and skips empty parts, so "/A//B/" finds the same node as "A/B" and an
// empty path returns this node. Among siblings with equal names the first one wins, with no second
// try if the rest of the path is missing below it.
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

// Leaves out the scene root: for Scene > Root > A the result is "Root/A".
std::string Node::Path() const {
    if (!parent_ || parent_->sceneRoot_) return name_;
    return parent_->Path() + "/" + name_;
}

Node* Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// The raw pointer is taken first because ownership moves into the list. A fresh node was inactive,
// so joining an active parent triggers Activate here.
Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    const bool was = raw->activeInHierarchy();
    InsertChild(std::move(child), children_.size());
    raw->ActivationChanged(was);
    return raw;
}

// Links the child without any lifecycle calls; callers handle activation. An index past the end
// appends.
void Node::InsertChild(std::unique_ptr<Node> child, std::size_t index) {
    child->parent_ = this;
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

// Hands ownership to the caller, so dropping the result frees the node. Returns null for a node
// without a parent.
std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (!parent) {
        Runtime* rt = Runtime::Current();
        if (!rt) return;
        parent = &rt->Scene();
    }
    if (parent == parent_ || destroyed_) return;
    // The walk starts at the new parent itself, which also refuses making a node its own parent.
    for (const Node* p = parent; p; p = p->parent_)
        if (p == this) {
            PlatformLog::Error("SetParent refused: " + Path() + " would become its own ancestor");
            return;
        }
    if (!parent_) {
        PlatformLog::Error("SetParent refused: " + name_ + " is owned outside the tree; use AddChild");
        return;
    }
    // Order matters: the "before" callbacks still see the old parent, the "after" callbacks see
    // the new one, and activation changes come last. Each callback is guarded, so a throw cannot
    // stop the move halfway.
    const bool was = activeInHierarchy();
    for (Component* c : Components()) Lifecycle::Guard(*c, "OnBeforeTransformParentChanged", [&] { c->OnBeforeTransformParentChanged(); });
    parent->InsertChild(DetachFromParent(), parent->children_.size());
    for (Component* c : Components())
        Lifecycle::Guard(*c, "OnTransformParentChanged", [&] { c->OnTransformParentChanged(worldPositionStays); });
    ActivationChanged(was);
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

// Reorders without lifecycle calls, since the parent stays the same. With three siblings, index 5
// is clamped to 2; after detaching, two remain, so inserting at 2 puts the node last.
// SetAsLastSibling relies on this clamp.
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    Node* parent = parent_;
    const int count = static_cast<int>(parent->children_.size());
    index = std::clamp(index, 0, count - 1);
    auto self = DetachFromParent();
    parent->InsertChild(std::move(self), static_cast<std::size_t>(index));
}

void Node::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// node_ is set before Enable, so the component can reach its node from its first callback.
Component* Node::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy()) Lifecycle::Enable(*raw);
    return raw;
}

namespace {
std::unique_ptr<Node> CloneTree(const Node& original, CloneMap& map) {
    auto copy = std::make_unique<Node>(original.name());
    // The copy has no parent yet, so setting the flag starts no lifecycle.
    copy->SetActive(original.activeSelf());
    map.nodes[&original] = copy.get();
    // The new node already has its RectTransform, so placement is copied into that one. Cloning it
    // like the other components would leave two.
    RectTransform& rect = copy->rectTransform();
    rect.CopyPlacementFrom(original.rectTransform());
    map.components[&original.rectTransform()] = &rect;
    for (Component* c : original.Components()) {
        if (c == &original.rectTransform()) continue;
        auto cloned = c->Clone();
        if (!cloned) {
            PlatformLog::Error("Instantiate: a component of " + original.Path() + " cannot be copied");
            continue;
        }
        map.components[c] = cloned.get();
        copy->AddComponent(std::move(cloned));  // outside the scene: no lifecycle yet
    }
    for (Node* child : original.Children()) copy->AddChild(CloneTree(*child, map));
    return copy;
}
}  // namespace

// Remapping waits until the whole tree is copied, because a component may refer to a node that is
// cloned later, such as a first child pointing at the second.
std::unique_ptr<Node> Node::CloneTemplate(const Node& original) {
    CloneMap map;
    auto copy = CloneTree(original, map);
    for (auto& [from, to] : map.components) {
        CloneRemaps::Global().Apply(*to, map);
        to->RemapUnlistedAfterClone(map);
    }
    return copy;
}

Node* Node::Instantiate(const Node& original, Node* parent) {
    if (!parent) {
        Runtime* rt = Runtime::Current();
        if (!rt) return nullptr;
        parent = &rt->Scene();
    }
    return parent->AddChild(CloneTemplate(original));
}

// Flags the whole subtree, cancels the components' pending work and kills their liveness tokens,
// so bound callbacks arriving before the memory is freed are skipped.
void Node::MarkDestroyed() {
    destroyed_ = true;
    life_.Kill();
    for (const auto& c : components_) {
        c->destroyed_ = true;
        c->destroyCts_.Cancel();
        c->life_.Kill();
    }
    for (const auto& child : children_) child->MarkDestroyed();
}

void Node::Destroy(Node* node) {
    if (!node || node->destroyed_) return;
    if (node->sceneRoot_) {
        PlatformLog::Error("the scene root cannot be destroyed");
        return;
    }
    // Deactivation runs first, while the node is still linked and its tokens are alive.
    if (node->activeInHierarchy()) Lifecycle::Deactivate(*node);
    if (node->destroyed_) return;  // an OnDisable destroyed it already
    node->MarkDestroyed();
    Runtime* rt = Runtime::Current();
    if (!node->parent_ || !rt) return;  // owned outside the tree: its owner frees it
    rt->DeferDestroy(node->DetachFromParent());
}

void Node::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // rect_ points at this component and rectTransform() dereferences it unchecked, so it must
    // live as long as the node.
    if (component->node_ && component == component->node_->rect_) {
        PlatformLog::Error("the RectTransform of " + component->node_->Path() + " cannot be destroyed");
        return;
    }
    Lifecycle::Disable(*component);
    component->destroyed_ = true;
    component->destroyCts_.Cancel();
    component->life_.Kill();
    Node* owner = component->node_;
    Runtime* rt = Runtime::Current();
    if (!owner || !rt) return;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    // Not found when an OnDisable above already destroyed the component and moved it to the
    // deferred list.
    if (it == list.end()) return;
    std::unique_ptr<Component> taken = std::move(*it);
    list.erase(it);
    rt->DeferDestroy(std::move(taken));
}

}  // namespace folimo
