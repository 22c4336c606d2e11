#pragma once

#include <memory>

#include "home/mybooks/MyBooksDataCtrType.h"
#include "platform/runtime/Component.h"

namespace folimo {

class MyBooksItem;
struct CommonPage;

// One My books list, which owns its tiles.
class MyBooksScrollviewBase : public Component {
public:
    // Which list this is, set in the layout.
    MyBooksDataCtrType scrollType = MyBooksDataCtrType::none;

    // Fills the list from its first page (never null).
    virtual void IniFirstPageData(std::shared_ptr<CommonPage> page);
    // A tile's unlike button was pressed; only the favourites list acts on it.
    virtual void UnLikeBtnEvent(MyBooksItem* item);
    // A later page, or null when it did not come: its tiles go after the others.
    void AddBookItem(std::shared_ptr<CommonPage> page);
    // A page asked for again, or null: its tiles are brought up to date.
    void UpdatePageData(std::shared_ptr<CommonPage> page);
};

}  // namespace folimo
