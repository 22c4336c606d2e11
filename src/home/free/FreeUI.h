#pragma once

#include "net/entities/HomeFreeResult.h"
#include "platform/runtime/Component.h"

namespace folimo {

// The home screen's free-books block.
class FreeUI : public Component {
public:
    void Init(const HomeFreeResult& data);
};

}  // namespace folimo
