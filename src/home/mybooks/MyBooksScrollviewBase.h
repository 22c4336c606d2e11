#pragma once

#include "platform/runtime/Component.h"

namespace folimo {

class MyBooksItem;

// One My books list, which owns its tiles.
class MyBooksScrollviewBase : public Component {
public:
    // A tile's unlike button was pressed; only the favourites list acts on it.
    virtual void UnLikeBtnEvent(MyBooksItem* item);
};

}  // namespace folimo
