#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Liveness.h"
#include "platform/runtime/Object.h"

namespace folimo {

class Runtime;
class RectTransform;

// A scene object. Owns its children and components; runs their lifecycle while it
// is active inside a Runtime's scene. A node outside the scene is a template.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }
    bool inScene() const;
    LivenessToken Liveness() const { return life_.Token(); }
    // Its placement; every node has one, listed first among its components.
    RectTransform& rectTransform() const { return *rect_; }

    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* GetChild(std::size_t index) const;
    std::vector<Node*> Children() const;

    // Child by a path of names ("A/B/C"), or null.
    Node* Find(std::string_view path) const;
    // "Root/A/B", for log lines.
    std::string Path() const;

    Node* CreateChild(std::string name);
    Node* AddChild(std::unique_ptr<Node> child);
    // Null parent moves the node to the scene root. Refuses a cycle.
    void SetParent(Node* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && inScene()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    std::vector<Component*> Components() const;

    // A deep copy placed under parent (the scene root when null); its lifecycle starts there.
    static Node* Instantiate(const Node& original, Node* parent = nullptr);
    // A copy that stays outside the scene.
    static std::unique_ptr<Node> CloneTemplate(const Node& original);

    // Deactivates and detaches at once; OnDestroy and freeing come at the end of the frame.
    static void Destroy(Node* node);
    static void Destroy(Component* component);

private:
    friend class Runtime;
    friend struct Lifecycle;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && inScene() && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    std::unique_ptr<Node> DetachFromParent();
    void InsertChild(std::unique_ptr<Node> child, std::size_t index);
    void ActivationChanged(bool wasActive);
    void MarkDestroyed();

    std::string name_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool sceneRoot_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform* rect_ = nullptr;
    LivenessSource life_;
};

}  // namespace folimo
