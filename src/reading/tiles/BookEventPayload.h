#pragma once

#include <string>

#include "framework/event/BaseEventParams.h"

namespace folimo {

// Readers of the book-download events' payloads; null for a payload of another shape.
const std::string* DictValue(const EventParamsPtr& payload, const std::string& key);
const std::string* TextPayload(const EventParamsPtr& payload);
// A percentage sent as text, within 0 to 100; an unreadable one counts as 0.
float ProgressPercent(const std::string& text);

}  // namespace folimo
