/*
 * Sets a password input and its eye to the same shown or masked state; either may be null, and the
 * other is still updated.
 */
#include "accounts/input/PasswordEye.h"

#include "framework/widgets/UpdateLabelImputField.h"
#include "platform/runtime/Node.h"

namespace folimo::PasswordEye {

void Show(bool shown, UpdateLabelImputField* input, Node* eye) {
    if (eye) {
        const auto looks = eye->Children();
        if (looks.size() > 1) {
            looks[0]->SetActive(!shown);
            looks[1]->SetActive(shown);
        }
    }
    if (!input) return;
    input->contentType = shown ? InputField::ContentType::Standard : InputField::ContentType::Password;
    // Must follow the contentType change, so the label is refreshed in the new mode.
    input->MyUpdateLabel();
}

}  // namespace folimo::PasswordEye
