#pragma once

#include <memory>
#include <string_view>

#include "platform/runtime/Node.h"

namespace folimo {

class AudioClip;

// Layouts and audio clips shipped with the app, by path without extension and without
// regard to letter case.
class ResourcesMgr {
public:
    static ResourcesMgr& Instance();

    // The layout as a template outside the scene; null when none is shipped under path.
    const Node* LoadPanelObject(std::string_view path);
    std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);

    // A new copy of the layout at the scene root, for the caller to place; null (and no
    // copy) when the layout is missing or its root has no T.
    template <class T>
    T* CreateItem(std::string_view path) {
        const Node* layout = LoadPanelObject(path);
        if (!layout || !layout->GetComponent<T>()) return nullptr;
        Node* copy = Node::Instantiate(*layout);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};

}  // namespace folimo
