#pragma once

#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LocalizationText;
class SkeletonGraphic;

// Confirms a favourite saved after a sign-in from inside the player, then takes the child
// back to the book: the line shows after 1 s, the book reopens 3 s later, the notice goes 1 s
// after that.
class CollectionSuccessUI : public UIBase {
public:
    static constexpr double kDesWait = 1;
    static constexpr double kReadWait = 3;
    static constexpr double kCloseWait = 1;

    Ref<LocalizationText> des;
    Ref<SkeletonGraphic> successAni;

    void InitUI(const ObjectPtr& data) override;
    void ShowDes();
    void GotoReadBook();
    void CloseUi();

private:
    Task<> Steps(CancellationToken ct);
};

}  // namespace folimo
