#pragma once

#include "home/mybooks/MyBooksScrollviewBase.h"

namespace folimo {

// The downloaded-books list, with a delete toggle on each tile.
class MyBooksScrollviewDownLoad : public MyBooksScrollviewBase {
public:
    // The delete button follows the tiles' delete toggles.
    virtual void SetDeleteBtnState();
};

}  // namespace folimo
