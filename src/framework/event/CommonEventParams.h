#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/event/BaseEventParams.h"

namespace folimo {

class CommonBoolDataEventParams : public BaseEventParams {
public:
    CommonBoolDataEventParams() = default;
    explicit CommonBoolDataEventParams(bool b) : boolData(b) {}

    bool boolData = false;
};

class CommonStringDataEventParams : public BaseEventParams {
public:
    CommonStringDataEventParams() = default;
    explicit CommonStringDataEventParams(std::string s) : strData(std::move(s)) {}

    std::string strData;
};

// Book-download progress: the keys are the download queue's.
class CommonDictDataEventParams : public BaseEventParams {
public:
    static std::shared_ptr<CommonDictDataEventParams> Of(std::map<std::string, std::string> dict) {
        auto payload = std::make_shared<CommonDictDataEventParams>();
        payload->dictData = std::move(dict);
        return payload;
    }

    std::map<std::string, std::string> dictData;
};

class CommonDataEventParams : public BaseEventParams {
public:
    ObjectPtr data;
};

// Open data of the mobile-data download prompt: told the user's answer.
class CommonActionBoolEventParams : public BaseEventParams {
public:
    std::function<void(bool)> action;
};

// Open data of the one- and two-button dialogs; not a bus payload.
class CommonEventData : public Object {
public:
    ObjectPtr data1;
    ObjectPtr data2;
    ObjectPtr data3;
};

}  // namespace folimo
