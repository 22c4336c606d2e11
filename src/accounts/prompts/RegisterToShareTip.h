#pragma once

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Text;

// Asks a user without an account, who tapped share on a sticker, to sign up first.
class RegisterToShareTip : public UIBase {
public:
    Ref<Text> text;

    // English reads best left-aligned with more air between lines; Chinese centred.
    void InitUI(const ObjectPtr& data) override;
    void BtnEventGotoRegiser();
};

}  // namespace folimo
