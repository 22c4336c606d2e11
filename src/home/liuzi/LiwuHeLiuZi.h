#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Node;

// The home screen's gift-box entry. It is kept hidden: every way in hides it again.
class LiwuHeLiuZi : public Component {
public:
    Ref<Node> LiwuObj;

    void TryOpenLiwu();
    void CloseLiWu();
    void OpenLiuziPanel();

private:
    void Hide();
};

}  // namespace folimo
