#pragma once

#include "home/cards/PageBase.h"
#include "net/entities/HomeFunctionResult.h"

namespace folimo {

class HomeFunBtn;
class MainUI;

// An operation card: one button made from the first content.
class PageOperateUI : public PageBase {
public:
    Contents _data;
    HomeFunctionResult _homeFunctionResult;
    Ref<folimo::HomeFunBtn> HomeFunBtn;
    MainUI* _mainUi = nullptr;  // the home panel on the stack, or null; it outlives its cards

    void FillPage(const Contents& contents) override;
};

}  // namespace folimo
