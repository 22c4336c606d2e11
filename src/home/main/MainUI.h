#pragma once

#include <vector>

#include "framework/tools/AppUtils.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class FreeUI;

// The home screen panel.
class MainUI : public UIBase, public RewardLayerPanel {
public:
    // The home panel from the moment it opens until it is destroyed, else null.
    static MainUI* Instance();

    static constexpr int RewardLayer = 3000;  // above the reward panels

    // MAX_TOP lifts the hearts counter above the reward panels; RESET puts it back.
    void SetUiLayer(UILayerEnum layerEnum) override;
    // Hides the gift-box entry once the phone-number form was accepted.
    void CloseLiuzi();
    // The check-in button's target: the daily sign-in page.
    void SignBtnClickEvent();

    Ref<Node> XinXinTabObj;  // the hearts counter of the header
    Ref<FreeUI> freeUi;      // the free-books block, where the home screen has one
    // Every single-book tile of the page cards, in tab and page order, for impressions.
    std::vector<Ref<RectTransform>> AllBooksitem;
    // True once the first build of tabs and cards is over; the loading screen waits for it.
    bool MainuiIsReady = false;

    void InitUI(const ObjectPtr& data) override;

protected:
    void OnDestroy() override;
};

}  // namespace folimo
