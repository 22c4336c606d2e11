#pragma once

#include "platform/ui/InputField.h"

namespace folimo {

// An input field whose label can be redrawn on demand, for a password field that switches
// between masked and plain text.
class UpdateLabelImputField : public InputField {
public:
    void MyUpdateLabel() { ForceLabelUpdate(); }
};

}  // namespace folimo
