#pragma once

#include <string>
#include <utility>

#include "framework/event/BaseEventParams.h"

namespace folimo {

// Payload of "openUI": which panel, from which layout, with what open data.
class OpenUIEventParams : public BaseEventParams {
public:
    OpenUIEventParams() = default;
    OpenUIEventParams(std::string uiName, std::string uiPath) : uiName(std::move(uiName)), uiPath(std::move(uiPath)) {}

    const std::string& UIName() const { return uiName; }
    const std::string& UIPath() const { return uiPath; }
    const ObjectPtr& Data() const { return data; }

    std::string uiName;
    std::string uiPath;
    ObjectPtr data;
    int SiblingIndex = 0;
};

// Payload of "closeUIHidden": which panel, and whether it is hidden for reuse.
class CloseUIEventParams : public BaseEventParams {
public:
    CloseUIEventParams() = default;
    CloseUIEventParams(std::string name, bool repeat) : uiName(std::move(name)), isRepeat(repeat) {}

    const std::string& UIName() const { return uiName; }
    bool IsRepeat() const { return isRepeat; }

    std::string uiName;
    bool isRepeat = false;
};

}  // namespace folimo
