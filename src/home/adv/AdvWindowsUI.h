#pragma once

#include <cstdint>
#include <vector>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "net/entities/AdvListData.h"
#include "net/entities/HomeFunctionResult.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class HomeFunBtn;
class MainUI;

// The big or the small pop-up advert window: its adverts one after another, each for its
// display time, then the next step of the home screen's pop-ups.
class AdvWindowsUI : public UIBase {
public:
    static constexpr std::int32_t BigWindow = 1;
    static constexpr std::int32_t SmallWindow = 2;

    std::vector<AdvListData> _advListData;
    std::int32_t type = BigWindow;  // set on the layout
    std::int32_t index = 0;
    Ref<MainUI> _mainUi;
    Ref<folimo::HomeFunBtn> HomeFunBtn;  // the advert's picture
    HomeFunctionResult _homeFunctionResult;

    // Opens the big (1) or the small (2) window with the catalogue's adverts of that list.
    static void Open(std::int32_t windowType);
    // The run's pop-up cursor on the book controller: the list (1 big, 2 small) and the position in it.
    static void SetCursor(std::int32_t windowType, std::int32_t position);
    // How long an advert stays; a display time below 0 counts as none.
    static double DisplaySeconds(const AdvListData& advert);

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

    void InitView();
    // The display time is over: the next advert, or the end of the list.
    void DestoryUI();
    void CloseBtnClick();
    // An advert was taken: the home screen goes on from the next one when it is on top again.
    void SetAdaData(const EventParamsPtr& params);

private:
    const AdvListData* Current() const;
    Task<> NextAfter(double seconds, CancellationToken ct);
    Task<> EndNextFrame(CancellationToken ct);
    void EndOfList();
    // The big window gives way to the small one at its first advert, when there are small adverts.
    bool HandOverToSmall();
};

}  // namespace folimo
