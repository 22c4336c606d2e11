#pragma once

#include <functional>
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class Image;
class Sprite;
class Toggle;

// A sliding on/off switch over a toggle: the knob slides to the right end when on, over its
// "on" background, and back to the left when off.
class OFF : public Component {
public:
    static constexpr double kMoveSeconds = 0.1;

    OFF() = default;
    OFF(const OFF& other)
        : Component(other), toggle(other.toggle), bg(other.bg), off(other.off), on(other.on), offBG(other.offBG) {}
    ~OFF() override;

    Ref<Toggle> toggle;
    Ref<Node> bg;  // the "on" background
    std::shared_ptr<Sprite> off, on;  // the knob's pictures
    Ref<Image> offBG;  // the knob
    Vector2 StartPos;  // the knob's off position

    void Init(bool active, std::function<void(bool)> changeAction);
    void ToggleOnClick(bool isOn, bool isInit);

protected:
    void OnDestroy() override;

private:
    void Changed(bool value);
    void StopListening();

    std::function<void(bool)> changeAction_;
    ListenerId listener_ = 0;
    Ref<Toggle> listened_;
};

}  // namespace folimo
