/*
 * Starts one queued job by binding its book, then choosing the installer route from downloadType.
 */
#include "reading/controller/DownloadInfo.h"

#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo {

void DownloadInfo::Start() {
    if (BrenvikBook* controller = BrenvikBook::Instance())
        controller->BindBookItem(bookItemData->bookCode.value_or(""), bookItemData);
    // Set before the route runs, so the job already counts against the slot limit if the queue is
    // re-entered.
    working = true;
    switch (downloadType) {
    case downloadTypeBV: bookItemData->DownloadAsBrenvikBook(); break;
    case downloadTypeMirel: bookItemData->DownloadByBrenvik(); break;
    default: PicBookDebug::LogError("download job of an unknown route: ", downloadType); break;
    }
}

}  // namespace folimo
