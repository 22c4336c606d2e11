#pragma once

#include <memory>

#include "framework/event/BaseEventParams.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"
#include "reading/tiles/BookItemBase.h"

namespace folimo {

class Image;
class RectTransform;
class Text;

// The tile of a book collection on the home cards: its cover and name; a tap opens the
// collection's page.
class BookItemForCollection : public BookItemBase {
public:
    Ref<Image> cover;
    Ref<RectTransform> CoverRectTransform;  // absent: the picture shows at the layout's size
    Ref<Text> title;
    std::shared_ptr<CategoryPositionConten> bookItemData;
    // The cover's size in the layout; the height is fitted to each picture from it.
    Vector2 _itemOriginSize{222, 180};

    void init(const std::shared_ptr<CategoryPositionConten>& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

    void InitView();
    void ShowImageUrl();
    void BookItemClick();

private:
    BrenvikEventHandle IconHandler();
    void OnIconDownloaded(const EventParamsPtr& payload);

    // Read once: later refreshes would read the size an earlier picture gave the cover.
    bool originSizeRead_ = false;
};

}  // namespace folimo
