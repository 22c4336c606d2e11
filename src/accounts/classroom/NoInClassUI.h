#pragma once

#include "framework/ui/UIBase.h"

namespace folimo {

// Outside class time: the child may close the notice and choose again, or go on to a
// parent's log-in or sign-up.
class NoInClassUI : public UIBase {
public:
    void Close();
    void CloseBtnClick();
    void ContiuneBtnClick();
};

}  // namespace folimo
