#pragma once

#include <memory>
#include <vector>

#include "framework/event/BaseEventParams.h"
#include "net/entities/HomeFreeResult.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class BookItemForSingle;
class Image;

// The home screen's free-books block: a title picture, three of the free books and the
// "free now" button that leads to all of them.
class FreeUI : public Component {
public:
    static constexpr std::string_view ExhibitionPage = "homepage";
    static constexpr int ShortCoverType = 2;

    Ref<Image> FreeBookTitleBG;
    Ref<BookItemForSingle> book1;
    Ref<BookItemForSingle> book2;
    Ref<BookItemForSingle> book3;
    HomeFreeResult data;
    // The books the three are drawn from: the short-cover ones when there are more than two.
    std::vector<std::shared_ptr<PictureBooks>> shortBooks;

    // Shows the block for the home reply's free books; fewer than three leave it as laid out.
    void Init(const HomeFreeResult& freedata);
    // The "free now" button: the free-books page with the whole free list.
    void FreeNowBtnClick();
    void GetSprite(const EventParamsPtr& params);

protected:
    void OnDestroy() override;

private:
    bool listensForTitle_ = false;
};

}  // namespace folimo
