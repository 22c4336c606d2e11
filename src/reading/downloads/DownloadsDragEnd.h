#pragma once

#include "platform/runtime/Component.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Ref.h"

namespace folimo {

class DownloadsUI;

// Beside the Downloads list's scroll view, which takes its drags: tells the page when one ends.
class DownloadsDragEnd : public Component, public IEndDragHandler {
public:
    Ref<DownloadsUI> page;

    void OnEndDrag(PointerEventData& eventData) override;
};

}  // namespace folimo
