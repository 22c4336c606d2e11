/*
 * Measures a page's idle time as the distance between now and lasterTime, and opens the guide once
 * that passes the limit. Update does nothing until OpenTimeCheck has armed it.
 */
#include "engagement/guide/LongTimeNoOperation.h"

#include "engagement/guide/GuideManager.h"
#include "framework/ui/UIBase.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Input.h"
#include "reading/state/RuningBehaviorStateMgr.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(LongTimeNoOperation);

void LongTimeNoOperation::OpenTimeCheck(const GuideData& guide) {
    guideData = guide;
    // Minutes to seconds: 2 becomes 120.
    maxTimeOffset = guide.triggerTime * 60;
    _uiBase = guide.UiBase.get();
    lasterTime = Time::time();
    isOpenCheck = true;
}

// A page that was hidden was not idle on screen: its count starts again when it shows.
void LongTimeNoOperation::OnEnable() { lasterTime = Time::time(); }

void LongTimeNoOperation::Update() {
    if (!isOpenCheck) return;
    const double now = Time::time();
    const UIBase* page = _uiBase.get();
    // Moving lasterTime along keeps covered or reading time out of the count, so a full stretch is
    // needed afterwards.
    if (!page || page->IsUiPause() || RuningBehaviorStateMgr::Instance().IsReading()) {
        lasterTime = now;
        return;
    }
    if (Input::touchCount() > 0) lasterTime = now;
    if (now - lasterTime > maxTimeOffset) {
        lasterTime = now;
        GuideManager::Instance().OpenGuideUI(guideData, 0);
    }
}

}  // namespace folimo
