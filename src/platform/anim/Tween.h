#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Ease.h"
#include "platform/runtime/Liveness.h"

namespace folimo {

enum class LoopType { Restart, Yoyo };

// A value animated over frame time. Made by the factories in tween::, advanced at the
// start of every frame; it ends by completing (calling onComplete once) or by a kill.
// A tween bound to a node or component stops silently once that is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;

    Tween& SetEase(Ease e);
    Tween& SetDelay(double seconds);
    // loops < 0 repeats without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> fn);
    Tween& SetId(std::string id);
    // True: advanced by unscaled frame time.
    Tween& SetUpdate(bool ignoreTimeScale);
    // Stops silently once the owner behind token is gone.
    Tween& SetLink(LivenessToken token);

    // Ends it; with complete, first jumps to the end and calls onComplete.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    double Duration(bool includeLoops = true) const;
    double Elapsed() const { return elapsed_; }
    const std::string& id() const { return id_; }
    const void* target() const { return target_; }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween() = default;

    // Moves to time (delay included) and applies it; true once the end is reached.
    bool Goto(double time);
    // Shows the point within one loop (0..duration), running backwards on a yoyo's way back.
    virtual void ApplyAt(double within, bool backwards);
    // Called with the eased progress of the current loop.
    virtual void Apply(double eased) = 0;
    // Called once when the delay is over, before the first Apply (start values are read here).
    virtual void OnStart() {}
    bool Alive() const;
    void FinishComplete();

    double duration_ = 0;
    const void* target_ = nullptr;
    LivenessToken life_;
    bool linked_ = false;

private:
    Ease ease_ = Ease::Unset;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onComplete_;
    std::string id_;
    bool ignoreTimeScale_ = false;
    bool started_ = false;
    bool killed_ = false;
    bool completed_ = false;
    double elapsed_ = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace folimo
