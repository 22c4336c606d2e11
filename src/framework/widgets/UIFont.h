#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/ui/Font.h"

namespace folimo {

// Holds a font for its node.
class UIFont : public Component {
public:
    std::shared_ptr<Font> UseFont;
};

}  // namespace folimo
