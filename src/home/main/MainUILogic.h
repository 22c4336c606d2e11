#pragma once

#include <vector>

#include "framework/core/LogicBase.h"
#include "net/entities/CategoryPositionConten.h"

namespace folimo {

class LogicMgr;
class Node;

// The home card factory, shared by the home screen and the classroom home.
class MainUILogic : public LogicBase {
public:
    // A filled card with no parent yet; null for an unknown kind, absent contents or an
    // operation card without contents.
    Node* CreatPage(const std::vector<CategoryPositionConten>* contents, int type);

protected:
    friend class LogicMgr;
    MainUILogic() = default;
};

}  // namespace folimo
