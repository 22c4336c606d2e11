#include "net/catalogue/LoadBookDataMgr.h"

#include "platform/runtime/Provider.h"

namespace folimo {

FOLIMO_PROVIDE(CatalogueStart, []() -> CatalogueStart* { return &LoadBookDataMgr::Instance(); });

// Empty until the catalogue's handlers and download list are built.
void LoadBookDataMgr::init() {}

}  // namespace folimo
