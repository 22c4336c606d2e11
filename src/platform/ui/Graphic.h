#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace folimo {

class Camera;
class Canvas;

// Base of everything drawn: a colour and whether it takes touches.
class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other) : Component(other), color(other.color), raycastTarget(other.raycastTarget) {}

    Color color = Color::white();
    bool raycastTarget = true;

    Canvas* canvas() const;
    // Inside its rectangle and accepted by every filter above it (masks, groups, pierce-through
    // elements), up to the nearest canvas that sorts on its own.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // Something about how it looks changed; the renderer redraws what has a newer count.
    void SetVerticesDirty() { ++drawVersion_; }
    std::uint64_t drawVersion() const { return drawVersion_; }
    // Its preferred size may have changed.
    void SetLayoutDirty();

private:
    std::uint64_t drawVersion_ = 0;
};

}  // namespace folimo
