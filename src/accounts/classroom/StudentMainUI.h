#pragma once

#include "framework/ui/UIBase.h"
#include "net/entities/Category.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class HorizontalLayoutGroup;
class ScrollRect;
class Text;

// The classroom home: the child's name and the assignment cards the teacher set for the
// class, in one row centred when it is narrower than its view.
class StudentMainUI : public UIBase {
public:
    static constexpr int kNameClipUnits = 10;
    static constexpr const char* kNoChildName = "Vorn Kid";

    Ref<Text> StudentName;
    Ref<Node> NoneObj;
    Ref<ScrollRect> assignmentRect;
    Ref<HorizontalLayoutGroup> group;

    void InitUI(const ObjectPtr& data) override;
    void CheckClassTime();
    // Waits for the classroom start-up's assignments, then builds the cards or the empty look.
    Task<> FillMainUI();
    Task<> CreatAssignmentCard(Category category);
    // The avatar: the classroom settings behind the parental gate.
    void OpenStudentAccount();
};

}  // namespace folimo
