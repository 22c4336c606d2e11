#pragma once

#include "framework/event/BaseEventParams.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class Node;
class Text;

// The home screen's header: the child's name, head picture and hearts.
class UserHeadUI : public Component {
public:
    Ref<Text> NameText;
    Ref<Text> NameTextShadow;
    Ref<Text> XinText;  // the hearts number
    Ref<Image> XinBg;   // the hearts icon, where awarded hearts fly to
    Ref<Image> UserHead;
    Ref<Node> XinXinTabObj;

    void UpdateUserHeadShow();

protected:
    void OnEnable() override { UpdateUserHeadShow(); }
};

}  // namespace folimo
