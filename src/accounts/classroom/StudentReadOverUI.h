#pragma once

#include <memory>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
struct PictureBooks;
class Text;
struct Font;

// The classroom end page: how many books the child has read, the cover of the one just
// finished, and reading it again.
class StudentReadOverUI : public UIBase {
public:
    Ref<Image> Bookimage;
    Ref<Text> ReadCountText;
    std::shared_ptr<Font> enFont;
    std::shared_ptr<Font> zhFont;
    std::shared_ptr<PictureBooks> bookItemData;

    void InitUI(const ObjectPtr& data) override;
    void IconDownSuccess(const EventParamsPtr& params);
    void AgainHand();
    void CloseBtnClick();
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
};

}  // namespace folimo
