/*
 * Passes the end of a drag to the Downloads page bound in the layout, which then records tile
 * impressions; with no page bound, the event is dropped.
 */
#include "reading/downloads/DownloadsDragEnd.h"

#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "reading/downloads/DownloadsUI.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(DownloadsDragEnd);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<DownloadsDragEnd>("DownloadsDragEnd").Field("page", &DownloadsDragEnd::page);
    return true;
}();
}  // namespace

void DownloadsDragEnd::OnEndDrag(PointerEventData&) {
    if (DownloadsUI* downloads = page.get()) downloads->OnEndDrag();
}

}  // namespace folimo
