#pragma once

#include <cstddef>

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Text;

// The notice that the session ran out: it names the child and the account of the device's
// last sign-up and leads back to logging in.
class QuitLoginUI : public UIBase {
public:
    // Names above this many UTF-16 units are cut and get "...".
    static constexpr std::size_t NameUnits = 20;
    // A quoted name longer than this does not fit the message's line.
    static constexpr std::size_t CommonNameUnits = 17;

    Ref<Text> nameText;
    Ref<Text> email;  // the account label
    Ref<Node> commonText;
    Ref<Node> LongText;

    void InitUI(const ObjectPtr& data) override;
    void QuitButClick();
    void LoginButClick();
};

}  // namespace folimo
