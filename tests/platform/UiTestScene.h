#pragma once

#include <string>

#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace folimo::test {

// A node of the given size, centred at pos in its parent.
inline Node* MakeRect(Node& parent, std::string name, Vector2 size, Vector2 pos = {}) {
    Node* n = parent.CreateChild(std::move(name));
    n->rectTransform().SetSizeDelta(size);
    n->rectTransform().SetAnchoredPosition(pos);
    return n;
}

// A root canvas over the screen that takes touches, as a panel canvas is.
inline Node* MakeRootCanvas(std::string name = "Canvas", int sortingOrder = 0) {
    Node* n = Runtime::Require().Scene().CreateChild(std::move(name));
    auto* canvas = n->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    n->AddComponent<CanvasScaler>();
    n->AddComponent<GraphicRaycaster>();
    return n;
}

// A full-screen layer inside a canvas with its own sorting, as an overlay or a pop-up has.
inline Node* MakeSortedLayer(Node& parent, std::string name, int sortingOrder) {
    Node* n = parent.CreateChild(std::move(name));
    n->rectTransform().SetAnchorMin({0, 0});
    n->rectTransform().SetAnchorMax({1, 1});
    n->rectTransform().SetSizeDelta({0, 0});
    auto* canvas = n->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
    n->AddComponent<GraphicRaycaster>();
    return n;
}

}  // namespace folimo::test
