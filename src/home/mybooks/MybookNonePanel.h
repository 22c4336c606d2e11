#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class LocalizationText;

// The placeholder of an empty My books list: one text for the favourites, one for the rest.
class MybookNonePanel : public Component {
public:
    Ref<LocalizationText> TextLike;
    Ref<LocalizationText> TextNor;
    Ref<Image> sign;

    void ShowLike();
    void ShowNor();
    void Hide();

private:
    void Show(bool like, bool nor);
};

}  // namespace folimo
