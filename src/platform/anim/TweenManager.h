#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Tween.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// The running tweens of a Runtime, advanced at the start of every frame.
class TweenManager : public RuntimeService {
public:
    static std::unique_ptr<TweenManager> CreateDefault(Runtime&) { return std::make_unique<TweenManager>(); }
    static TweenManager& current() { return Runtime::Require().Service<TweenManager>(); }

    void Add(TweenPtr tween);
    void Remove(const Tween* tween);
    // Kills every tween made for target (or with that id); the count killed.
    int Kill(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillAll(bool complete = false);
    std::size_t activeCount() const;

    void OnFrameBegin() override;

private:
    std::vector<TweenPtr> tweens_;
};

}  // namespace folimo
