#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

// Shows an effect where a single finger touches down, and takes it back for reuse once its
// animation has played.
class ClickEffectUI : public Component {
public:
    static constexpr std::string_view AnimName = "animation";

    ClickEffectUI() = default;
    ClickEffectUI(const ClickEffectUI& other) : Component(other), go(other.go) {}

    Ref<Node> go;  // the effect's template
    std::vector<Ref<Node>> objectPools;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowAt(Vector2 screenPoint);
    void Return(Node* effect);

    std::vector<Node*> waiting_;  // effects whose return is scheduled
};

}  // namespace folimo
