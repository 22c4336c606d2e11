#pragma once

#include <string>

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class InputField;

// The delete-account page: its button works only while the input reads exactly "DELETE".
class DeleteUI : public UIBase {
public:
    Ref<InputField> deleteInput;
    Ref<Button> DelBtn;

    void InitUI(const ObjectPtr& data) override;
    void EndEditor(const std::string& text);
    void DeleteBtnClick();
    // 200 when the server deleted the account, else 500.
    void DeleteCall(int code);

private:
    void SetDeleteButton(bool on);
};

}  // namespace folimo
