#pragma once

#include <cstdint>

#include "platform/runtime/Object.h"

namespace folimo {

enum class SettingTogTypes : std::int32_t { Settings = 0, Account = 1, Report = 2, Download = 3 };

// The open data of the settings panel: the tab to show.
class ToggleTitle : public Object {
public:
    explicit ToggleTitle(int i) : togType(static_cast<SettingTogTypes>(i)) {}
    SettingTogTypes togType;
};

}  // namespace folimo
