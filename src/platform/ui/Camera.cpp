/*
 * Converts between screen pixels and world units for an orthographic view, and maps screen points
 * into a rectangle's own space. Both directions use the same scale and put the camera's position
 * at the screen's centre, so they undo each other. The static helpers take a null camera to mean
 * that world and screen coordinates are the same.
 */
#include "platform/ui/Camera.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(Camera);

Camera* Camera::main() {
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    // Only direct children of the scene root are searched, and inactive ones are passed over.
    for (Node* child : rt->Scene().Children())
        if (child->name() == "Camera" && child->activeInHierarchy())
            if (auto* camera = child->GetComponent<Camera>()) return camera;
    return nullptr;
}

Vector3 Camera::position() const { return node() ? node()->rectTransform().position() : Vector3{}; }

// Twice the half height is the full view: a size of 5 on a screen 1000 pixels high gives 0.01.
double Camera::worldUnitsPerPixel() const { return 2 * orthographicSize / Screen::height(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = position();
    const Vector2 s = (world.xy() - eye.xy()) / worldUnitsPerPixel() + Screen::size() * 0.5;
    return {s.x, s.y, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = position();
    const Vector2 w = (screen.xy() - Screen::size() * 0.5) * worldUnitsPerPixel() + eye.xy();
    return {w.x, w.y, screen.z + eye.z};
}

Vector2 Camera::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

bool Camera::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                Vector2& localPoint) {
    const Vector2 world = camera ? camera->ScreenToWorldPoint(screenPoint).xy() : screenPoint;
    Affine2D inverse;
    if (!rect.WorldToLocal(inverse)) return false;
    localPoint = inverse.Apply(world);
    return true;
}

bool Camera::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    // A rectangle that cannot be inverted contains no point.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

}  // namespace folimo
