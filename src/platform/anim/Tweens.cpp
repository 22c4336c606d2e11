/*
 * Builds tweens that read a property once at their start and then write a blend of that value and
 * the goal. The factories differ just in the getter and setter they hand over; Make wraps both in
 * a PropertyTween and registers it with the current TweenManager, which drives it from then on.
 * The lambdas hold raw pointers to their target, so the liveness token passed along is what guards
 * them once the target is destroyed.
 */
#include "platform/anim/Tweens.h"

#include "platform/anim/TweenManager.h"
#include "platform/runtime/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace folimo::tween {

namespace {
// Blends linearly, with colours done channel by channel. t is not clamped, so an easing that
// overshoots carries through: from 10 to 20 at t = 1.1 gives 21.
template <class T>
T Mix(const T& a, const T& b, double t) {
    if constexpr (std::is_same_v<T, Color>)
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    else
        return a + (b - a) * t;
}

// Reads the start value when it starts and writes the mix each frame.
template <class T>
class PropertyTween final : public Tween {
public:
    PropertyTween(const void* target, LivenessToken life, std::function<T()> get, std::function<void(const T&)> set, T to,
                  double duration)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {
        target_ = target;
        duration_ = duration;
        // Without a target there is no lifetime to follow, so the token is left unused and the
        // tween stays unlinked.
        if (target) SetLink(std::move(life));
    }

protected:
    // The start value is fixed from here on. Apply blends from it rather than from the current
    // property, so a change made elsewhere during the run is overwritten at the next step.
    void OnStart() override { from_ = get_(); }
    void Apply(double eased) override { set_(Mix(from_, to_, eased)); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    T from_{};
    T to_;
};

// The manager keeps its own share of the tween, so a caller may ignore the returned pointer.
// Callers name T explicitly because it cannot be deduced from a lambda passed as a std::function.
template <class T>
TweenPtr Make(const void* target, LivenessToken life, std::function<T()> get, std::function<void(const T&)> set, T to,
              double duration) {
    auto t = std::make_shared<PropertyTween<T>>(target, std::move(life), std::move(get), std::move(set), to, duration);
    TweenManager::current().Add(t);
    return t;
}
}  // namespace

TweenPtr Move(RectTransform& target, Vector3 to, double duration) {
    RectTransform* t = &target;
    return Make<Vector3>(t, t->Liveness(), [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to,
                         duration);
}

TweenPtr LocalMove(RectTransform& target, Vector3 to, double duration) {
    RectTransform* t = &target;
    return Make<Vector3>(t, t->Liveness(), [t] { return t->localPosition(); },
                         [t](const Vector3& v) { t->SetLocalPosition(v); }, to, duration);
}

TweenPtr LocalMoveX(RectTransform& target, double to, double duration) {
    RectTransform* t = &target;
    return Make<double>(t, t->Liveness(), [t] { return t->localPosition().x; },
                        [t](const double& x) {
                            // The position is read afresh at each step and only x is replaced, so
                            // a LocalMoveY tween can run on the same transform without either
                            // undoing the other.
                            Vector3 p = t->localPosition();
                            p.x = x;
                            t->SetLocalPosition(p);
                        },
                        to, duration);
}

TweenPtr LocalMoveY(RectTransform& target, double to, double duration) {
    RectTransform* t = &target;
    return Make<double>(t, t->Liveness(), [t] { return t->localPosition().y; },
                        [t](const double& y) {
                            // The counterpart of LocalMoveX: x and z keep whatever they hold at
                            // this moment.
                            Vector3 p = t->localPosition();
                            p.y = y;
                            t->SetLocalPosition(p);
                        },
                        to, duration);
}

TweenPtr AnchorPos(RectTransform& target, Vector2 to, double duration) {
    RectTransform* t = &target;
    return Make<Vector2>(t, t->Liveness(), [t] { return t->anchoredPosition(); },
                         [t](const Vector2& v) { t->SetAnchoredPosition(v); }, to, duration);
}

TweenPtr Scale(RectTransform& target, Vector3 to, double duration) {
    RectTransform* t = &target;
    return Make<Vector3>(t, t->Liveness(), [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
                         to, duration);
}

TweenPtr Scale(RectTransform& target, double to, double duration) { return Scale(target, Vector3{to, to, to}, duration); }

// Blends the angles as plain numbers and does not look for the shorter way round: a start of 350
// and a goal of 10 pass through 180 at the midpoint.
TweenPtr Rotate(RectTransform& target, Vector3 eulerAngles, double duration) {
    RectTransform* t = &target;
    return Make<Vector3>(t, t->Liveness(), [t] { return t->localEulerAngles(); },
                         [t](const Vector3& v) { t->SetLocalEulerAngles(v); }, eulerAngles, duration);
}

TweenPtr Fade(Graphic& target, double alpha, double duration) {
    Graphic* g = &target;
    return Make<double>(g, g->Liveness(), [g] { return g->color.a; },
                        [g](const double& a) {
                            g->color.a = a;
                            // The colour is a plain field, so writing it tells the graphic
                            // nothing; this call has to follow each change.
                            g->SetVerticesDirty();
                        },
                        alpha, duration);
}

TweenPtr Fade(CanvasGroup& target, double alpha, double duration) {
    CanvasGroup* g = &target;
    return Make<double>(g, g->Liveness(), [g] { return g->alpha; }, [g](const double& a) { g->alpha = a; }, alpha, duration);
}

// Alpha is blended along with the other channels, so a Fade running on the same graphic writes the
// same field, and the one stepped later in the frame wins.
TweenPtr ColorTo(Graphic& target, Color to, double duration) {
    Graphic* g = &target;
    return Make<Color>(g, g->Liveness(), [g] { return g->color; },
                       [g](const Color& c) {
                           g->color = c;
                           g->SetVerticesDirty();
                       },
                       to, duration);
}

TweenPtr Value(double from, double to, double duration, std::function<void(double)> onUpdate) {
    // The getter returns the captured number, so the start is known at the call, unlike the
    // property tweens. An empty onUpdate is accepted and the tween then just runs its time.
    auto t = std::make_shared<PropertyTween<double>>(
        nullptr, LivenessToken{}, [from] { return from; }, [fn = std::move(onUpdate)](const double& v) { if (fn) fn(v); }, to,
        duration);
    // No target of its own: SetLink binds it to an owner.
    TweenManager::current().Add(t);
    return t;
}

std::shared_ptr<Sequence> NewSequence() { return Sequence::Create(); }

int Kill(const void* target, bool complete) { return TweenManager::current().Kill(target, complete); }
int KillById(std::string_view id, bool complete) { return TweenManager::current().KillById(id, complete); }

}  // namespace folimo::tween
