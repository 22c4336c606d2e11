#pragma once

#include "platform/runtime/Object.h"

namespace folimo {

// Base of the typed open data a panel keeps between opens.
class PanelBaseData : public Object {};

}  // namespace folimo
