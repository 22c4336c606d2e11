// The check-in button's look, which follows today's check-in status.
#include "engagement/sign/SginLogic.h"
#include "engagement/sign/SignManager.h"
#include "framework/core/LogicMgr.h"
#include "home/buttons/HomeFunBtn.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/Liveness.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"

namespace folimo {

// The callback captures this, so it is bound to the button's Liveness: the answer may come after
// the button is gone. Without a SginLogic object no request is made and the look stays as it is.
void HomeFunBtn::RequestSignState() {
    if (auto* sign = LogicMgr::Instance().GetLogicObjectByType<SginLogic>())
        sign->PostFirstPageSignState(BindToLife(Liveness(), [this] { SetSignBtnState(); }, "check-in status"));
}

// Reads the status from SignManager, not from the reply, so it must run after the status was
// updated.
void HomeFunBtn::SetSignBtnState() {
    const int status = SignManager::Instance().checkinStatus;
    if (status == 1 || status == 3) {
        node()->SetName(std::string(SignNodeName));
        SetHomeBtnAnim(SignAnimPath, SignAnimName);
        return;
    }
    // Undoes SetHomeBtnAnim, which disabled the icon and activated the skeleton; both steps are
    // needed when the status leaves 1 or 3.
    if (Image* icon = image.get()) icon->SetEnabled(true);
    if (SkeletonGraphic* a = anim.get()) a->node()->SetActive(false);
}

void HomeFunBtn::UpdateQiandaoBtn(const EventParamsPtr&) { RequestSignState(); }

}  // namespace folimo
