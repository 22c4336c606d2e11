#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Sequence;
class Text;

// The parental gate: a product of two digits from 1 to 9 to type on a keypad. A right
// answer runs the protected action once and raises "LockIsSuccess"; closing the gate in
// any other way runs nothing.
class LockPanel : public UIBase {
public:
    Ref<Text> numLeft;
    Ref<Text> numRight;
    Ref<Text> answerText;
    Ref<Node> numBtnPar;  // the keypad buttons, in keypad order
    std::function<void()> correctAction;
    int answer = 0;

    void InitUI(const ObjectPtr& data) override;
    void InitNumBtn();
    void OpenLockPanel();
    // Two factors from 1 to 9 whose product has no digit 0, so it can be typed on the keypad.
    std::pair<int, int> RandomNumber();
    void ClickEvent(int number);
    Task<> unLockClose();
    void CloseLock();

private:
    void Shake();

    std::shared_ptr<Sequence> shake_;
};

}  // namespace folimo
