#pragma once

#include "home/mybooks/MyBooksDataCtrType.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class MyBooksUI;

// One tab of the My books panel, with a selected and a normal look.
class MyBooksTypeBtn : public Component {
public:
    Ref<Node> SelObj;
    Ref<Node> NorObj;
    MyBooksDataCtrType type = MyBooksDataCtrType::none;
    Ref<MyBooksUI> booksUi;

    void BtnClick();
    void SetSelected(bool selected);
};

}  // namespace folimo
