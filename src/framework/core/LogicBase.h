#pragma once

namespace folimo {

// Base of the logic modules that LogicMgr creates on first request and keeps.
class LogicBase {
public:
    virtual ~LogicBase() = default;
};

}  // namespace folimo
