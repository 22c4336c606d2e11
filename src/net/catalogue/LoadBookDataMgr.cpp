#include "net/catalogue/LoadBookDataMgr.h"

namespace folimo {

// Empty until the catalogue's handlers and download list are built.
void LoadBookDataMgr::init() {}

}  // namespace folimo
