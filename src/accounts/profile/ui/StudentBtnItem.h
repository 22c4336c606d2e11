#pragma once

#include "accounts/profile/StudentInfo.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class SelStudentUI;
class Text;

// One profile's button in the chooser; the mark shows the one picked.
class StudentBtnItem : public Component {
public:
    Ref<Text> NameText;
    Ref<Node> SelUIObj;
    Ref<Button> clickBtn;
    StudentInfo StuData;
    SelStudentUI* selStudentUi = nullptr;  // the chooser that made it and outlives it

    void InitData(const StudentInfo& studentInfo, SelStudentUI* parUI);
    void SetSelected();
    void SetDefault();
    bool IsSelected() const;
};

}  // namespace folimo
