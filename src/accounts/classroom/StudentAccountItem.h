#pragma once

#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class Text;

// One child shown by name with a head picture: the classroom account tab's child and,
// as its base, every seat card of the seat picker.
class StudentAccountItem : public Component {
public:
    static constexpr int kNameWidth = 19;

    Ref<Text> nameText;
    Ref<Image> BgImage;
    Ref<Image> HeadImage;

    void InitItem(std::string_view title);

protected:
    // The name trimmed and clipped to that many width units.
    void ShowName(std::string_view name, int width);
    void ShowFirstHead();
};

}  // namespace folimo
