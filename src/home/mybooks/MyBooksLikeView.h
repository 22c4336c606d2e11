#pragma once

#include "framework/event/BaseEventParams.h"
#include "home/mybooks/MyBooksScrollviewBase.h"

namespace folimo {

// The favourites list: each tile has an unlike button, and a book unliked anywhere leaves it.
class MyBooksLikeView : public MyBooksScrollviewBase {
public:
    // The tile whose unlike is being handled.
    Ref<MyBooksItem> unLikeBook;

    void UnLikeBtnEvent(MyBooksItem* item) override;
    void UnlikeEvent(const EventParamsPtr& payload);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace folimo
