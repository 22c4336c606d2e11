#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;

// Three backgrounds shown one at a time, stepped left or right with wrap-around.
class BGControlUI : public Component {
public:
    BGControlUI() = default;
    BGControlUI(const BGControlUI& other) : Component(other), Bg(other.Bg), Bg1(other.Bg1), Bg2(other.Bg2) {}

    Ref<Image> Bg;
    Ref<Image> Bg1;
    Ref<Image> Bg2;
    std::vector<Ref<Image>> Bgs;  // the three, in that order
    int CurIndex = 0;
    bool fadeAniIsOver = true;

    void FadeLeft();
    void FadeRight();

protected:
    void Awake() override;

private:
    void Step(int by);
};

}  // namespace folimo
