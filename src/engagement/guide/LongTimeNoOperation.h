#pragma once

#include "engagement/guide/GuideData.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class UIBase;

// The idle watchdog of a page: opens its guide after a stretch without a touch while the
// page is on top, and again after every further stretch, for the life of the page.
class LongTimeNoOperation : public Component {
public:
    // Arms (or re-arms) the watchdog with the guide, counting from now.
    void OpenTimeCheck(const GuideData& guide);

    int maxTimeOffset = 0;  // seconds
    GuideData guideData;
    double lasterTime = 0;  // frame-clock seconds of the last touch or reset
    bool isOpenCheck = false;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Ref<UIBase> _uiBase;
};

}  // namespace folimo
