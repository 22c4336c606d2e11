#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace folimo {

class RectTransform;

// An orthographic camera looking at the interface plane, on the scene node named "Camera".
class Camera : public Component {
public:
    double orthographicSize = 5;  // half the view's height in world units

    static Camera* main();

    Vector3 position() const;
    double worldUnitsPerPixel() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The screen point in rect's own space (pivot at the origin). A null camera means an
    // overlay canvas, whose world space is the screen. False when rect cannot be inverted.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
};

}  // namespace folimo
