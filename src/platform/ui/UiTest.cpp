/*
 * Plays touches and key presses into the running app by queueing an input event and then running a
 * frame to have it handled. Press and release go into separate frames. It needs a live Runtime and
 * a current EventSystem.
 */
#include "platform/ui/UiTest.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Camera.h"
#include "platform/ui/RectTransform.h"

namespace folimo::ui {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFinger = 0;

// A node counts as inside itself; a null node is inside nothing.
bool IsInside(const Node* n, const Node& ancestor) {
    for (; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}
}  // namespace

Vector2 ScreenCenter(const Node& node) {
    const RectTransform& rt = node.rectTransform();
    const Vector2 world = rt.LocalToWorld().Apply(rt.rect().center());
    const Canvas* canvas = Canvas::Of(&node);
    return Camera::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world);
}

void TapAt(Vector2 screenPoint) {
    auto& rt = Runtime::Require();
    auto& events = EventSystem::current();
    events.QueueTouch(kFinger, TouchPhase::Began, screenPoint);
    rt.RunFrame(kFrame);
    events.QueueTouch(kFinger, TouchPhase::Ended, screenPoint);
    rt.RunFrame(kFrame);
}

bool Tap(const Node& node) {
    const Vector2 point = ScreenCenter(node);
    // Looked up before the tap, because the tap may move or close what is there. Just the front
    // hit counts, so a node under an overlay gives false although the tap is still sent.
    const auto hits = EventSystem::current().RaycastAll(point);
    const bool hitNode = !hits.empty() && IsInside(hits.front().graphic->node(), node);
    TapAt(point);
    return hitNode;
}

void Drag(const Node& node, Vector2 from, Vector2 to, int frames) {
    auto& rt = Runtime::Require();
    auto& events = EventSystem::current();
    // Taken once before the press, so a node that follows the finger does not bend the path.
    const Vector2 center = ScreenCenter(node);
    frames = std::max(frames, 1);
    events.QueueTouch(kFinger, TouchPhase::Began, center + from);
    rt.RunFrame(kFrame);
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames the finger stands at 0.25, 0.5, 0.75 and 1 of the way; press and release
        // make it 6 frames in all.
        events.QueueTouch(kFinger, TouchPhase::Moved, center + Vector2::Lerp(from, to, static_cast<double>(i) / frames));
        rt.RunFrame(kFrame);
    }
    events.QueueTouch(kFinger, TouchPhase::Ended, center + to);
    rt.RunFrame(kFrame);
}

void PressBack() {
    auto& rt = Runtime::Require();
    auto& events = EventSystem::current();
    events.QueueKey(KeyCode::Escape, true);
    rt.RunFrame(kFrame);
    events.QueueKey(KeyCode::Escape, false);
    rt.RunFrame(kFrame);
}

}  // namespace folimo::ui
