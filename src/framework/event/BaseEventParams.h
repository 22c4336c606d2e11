#pragma once

#include <memory>

#include "framework/event/EventHandle.h"
#include "platform/runtime/Object.h"

namespace folimo {

// Base of every bus payload; on its own, the empty payload.
class BaseEventParams : public Object {};

// Senders may pass null; handlers read the payload itself, not a copy.
using EventParamsPtr = std::shared_ptr<BaseEventParams>;

using BrenvikEventHandle = EventHandle<const EventParamsPtr&>;

}  // namespace folimo
