#pragma once

#include <functional>
#include <string_view>

#include "platform/anim/Sequence.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Geometry.h"

namespace folimo {

class CanvasGroup;
class Graphic;
class RectTransform;

// Factories of the running tweens. Each starts from the value its target has when the
// delay is over, and stops silently if the target is destroyed first.
namespace tween {

TweenPtr Move(RectTransform& target, Vector3 to, double duration);  // world position
TweenPtr LocalMove(RectTransform& target, Vector3 to, double duration);
TweenPtr LocalMoveX(RectTransform& target, double to, double duration);
TweenPtr LocalMoveY(RectTransform& target, double to, double duration);
TweenPtr AnchorPos(RectTransform& target, Vector2 to, double duration);
TweenPtr Scale(RectTransform& target, Vector3 to, double duration);
TweenPtr Scale(RectTransform& target, double to, double duration);
TweenPtr Rotate(RectTransform& target, Vector3 eulerAngles, double duration);
TweenPtr Fade(Graphic& target, double alpha, double duration);  // images, texts and other graphics
TweenPtr Fade(CanvasGroup& target, double alpha, double duration);
TweenPtr ColorTo(Graphic& target, Color to, double duration);
// A plain number from `from` to `to`, handed to onUpdate each frame.
TweenPtr Value(double from, double to, double duration, std::function<void(double)> onUpdate);
std::shared_ptr<Sequence> NewSequence();

int Kill(const void* target, bool complete = false);
int KillById(std::string_view id, bool complete = false);

}  // namespace tween
}  // namespace folimo
