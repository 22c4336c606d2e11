#pragma once

namespace folimo {

class Node;
class UpdateLabelImputField;

// The eye beside a password input: its first child is the masked look, its second the
// shown look; the input shows plain text or masks it to match.
namespace PasswordEye {
void Show(bool shown, UpdateLabelImputField* input, Node* eye);
}

}  // namespace folimo
