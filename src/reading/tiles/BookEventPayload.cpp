/*
 * Pulls single values out of shared event payloads. Both lookups cast to the payload shape they
 * expect and return a pointer into that payload, so the result must not outlive it.
 */
#include "reading/tiles/BookEventPayload.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "framework/event/CommonEventParams.h"

namespace folimo {

const std::string* DictValue(const EventParamsPtr& payload, const std::string& key) {
    const auto* dict = dynamic_cast<const CommonDictDataEventParams*>(payload.get());
    if (!dict) return nullptr;
    const auto it = dict->dictData.find(key);
    return it == dict->dictData.end() ? nullptr : &it->second;
}

const std::string* TextPayload(const EventParamsPtr& payload) {
    const auto* text = dynamic_cast<const CommonStringDataEventParams*>(payload.get());
    return text ? &text->strData : nullptr;
}

float ProgressPercent(const std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters make the whole text unreadable: "45%" gives 0, "45" gives 45, and "130"
    // is clamped to 100.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0;
    return std::clamp(value, 0.0f, 100.0f);
}

}  // namespace folimo
