#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/event/BaseEventParams.h"

namespace folimo {

struct HomeFunctionResult;  // one home function button, as the server sends it

class HomeFunctionData : public BaseEventParams {
public:
    std::shared_ptr<HomeFunctionResult> homeFunction;
};

// Removal of a favourite.
class UnLikeEventData : public BaseEventParams {
public:
    bool success = false;
    std::string unLikeBookCode;
};

// Open data of the report share panel.
class ReportShareData : public BaseEventParams {
public:
    int readBooks = 0;
    int readTimes = 0;
    nlohmann::ordered_json readData = nlohmann::ordered_json::array();
};

// Open data of the report book list.
class ReportDetailData : public BaseEventParams {
public:
    int offset = 0;
    int bookNum = 0;
    nlohmann::ordered_json details = nlohmann::ordered_json::array();
};

// Open data of the child-profile chooser.
class OpenStudentSelUIEventData : public BaseEventParams {
public:
    bool canClose = true;
    bool updateStudentList = true;
};

}  // namespace folimo
