/*
 * Gathers the three layout fields into one list at Awake, so that both fades run through one step
 * that moves an index, and do nothing before then.
 */
#include "framework/widgets/BGControlUI.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BGControlUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<BGControlUI>("BGControlUI")
        .Field("Bg", &BGControlUI::Bg)
        .Field("Bg1", &BGControlUI::Bg1)
        .Field("Bg2", &BGControlUI::Bg2);
    return true;
}();
}  // namespace

void BGControlUI::Awake() { Bgs = {Bg, Bg1, Bg2}; }

void BGControlUI::FadeLeft() { Step(1); }
void BGControlUI::FadeRight() { Step(-1); }

void BGControlUI::Step(int by) {
    if (!fadeAniIsOver || Bgs.empty()) return;
    fadeAniIsOver = false;
    const int n = static_cast<int>(Bgs.size());
    // In C++ % keeps the sign, so n is added back: from 0 with by -1, -1 % 3 is -1, plus 3 is 2,
    // the last picture.
    CurIndex = ((CurIndex + by) % n + n) % n;
    if (Image* current = Bgs[static_cast<std::size_t>(CurIndex)].get()) {
        current->node()->SetAsLastSibling();
        current->node()->SetActive(true);
    }
    fadeAniIsOver = true;
    for (int i = 0; i < n; ++i)
        if (Image* other = Bgs[static_cast<std::size_t>(i)].get(); other && i != CurIndex) other->node()->SetActive(false);
}

}  // namespace folimo
