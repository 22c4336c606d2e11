#pragma once

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class Text;

// The check-in rules, in the font of the interface language.
class SignRuleUI : public UIBase {
public:
    Ref<Button> CloseBtn;
    Ref<Text> ruleText;

    void InitUI(const ObjectPtr& data) override;
};

}  // namespace folimo
