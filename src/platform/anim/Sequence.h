#pragma once

#include <functional>
#include <vector>

#include "platform/anim/Tween.h"

namespace folimo {

// Tweens and callbacks on one timeline; the sequence loops, delays and completes as one.
class Sequence : public Tween {
public:
    static std::shared_ptr<Sequence> Create();

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);  // starts with the last appended one
    Sequence& Insert(double atTime, TweenPtr tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> fn);

protected:
    void ApplyAt(double within, bool backwards) override;
    void Apply(double) override {}

private:
    struct Item {
        double start = 0;
        TweenPtr tween;
        std::function<void()> callback;
    };
    Sequence() = default;
    void Add(double start, TweenPtr tween);

    std::vector<Item> items_;
    double lastStart_ = 0;
    double previous_ = -1;  // timeline point shown last, for callbacks
};

}  // namespace folimo
