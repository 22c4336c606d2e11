/*
 * Gives the second-level pages their opening entry and their impression reports. A report is sent
 * at once through `ExhibitNow` after a page has built its tiles, or a second after a drag ends
 * through `OnEndDrag`; both end in `SendDataToExhibition`.
 */
#include "home/second/SecondPageBase.h"

#include "framework/log/PicBookDebug.h"
#include "net/entities/CategoryPositionConten.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "shell/analytics/ExhibitionMgr.h"

namespace folimo {

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SecondPageBase>("SecondPageBase").Field("content", &SecondPageBase::content);
    return true;
}();

constexpr double kExhibitionSeconds = 1;
}  // namespace

std::shared_ptr<CategoryPositionConten> SecondPageBase::Entry(const ObjectPtr& data) const {
    const auto* entry = As<std::shared_ptr<CategoryPositionConten>>(data);
    // Two checks: the data may not be a box of this type, and the box may hold a null pointer.
    if (entry && *entry) return *entry;
    PicBookDebug::LogError(uiName, ": opened without its books");
    return nullptr;
}

void SecondPageBase::ExhibitNow() {
    // New tiles have no final positions until the layout has run, and the impressions are tested
    // against positions.
    if (content) LayoutRebuilder::ForceRebuildLayoutImmediate(*content.get());
    SendDataToExhibition();
}

void SecondPageBase::OnEndDrag() { ExhibitionLater(Ct()).Forget(); }

Task<> SecondPageBase::ExhibitionLater(CancellationToken ct) {
    co_await Delay(kExhibitionSeconds, ct);
    SendDataToExhibition();
}

void SecondPageBase::SendDataToExhibition() {
    // Without content or a parent the area passed on is null.
    RectTransform* area = content && content->node()->parent() ? &content->node()->parent()->rectTransform() : nullptr;
    ExhibitionMgr::Instance().SetExhibitionData(area, content.get(), PageName());
}

void SecondPageBase::CloseUIToHide() { CloseUIDestroy(); }

}  // namespace folimo
