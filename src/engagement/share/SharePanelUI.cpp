/*
 * Shows a gained sticker and shares the card as a picture once the sticker's image is in place.
 * InitUI stores the record, fills the widgets and starts a task that waits on _atlasImageIsSet.
 * That flag is set either by InitShareUI, when the sprite is available at once, or later by
 * OnIconDownloaded, so the capture does not run before one of them has succeeded.
 */
#include "engagement/share/SharePanelUI.h"

#include "framework/records/AtlasResult.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/storage/CommonConstance.h"
#include "framework/storage/Platform.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SharePanelUI);
FOLIMO_REGISTER_UI_ACTION(SharePanelUI, CloseUIDestroy);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SharePanelUI>("SharePanelUI")
        .Inherits<ShareCardBase>("ShareCardBase")
        .Field("AtlasImage", &SharePanelUI::AtlasImage)
        .Field("AtlasName", &SharePanelUI::AtlasName)
        .Field("GetPeoPleCount", &SharePanelUI::GetPeoPleCount);
    return true;
}();

BrenvikEventHandle IconHandle(SharePanelUI* self) { return BrenvikEventHandle::Of<&SharePanelUI::OnIconDownloaded>(self); }
}  // namespace

void SharePanelUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* sticker = As<std::shared_ptr<AtlasResult>>(data);
    _atlasResult = sticker ? *sticker : nullptr;
    // Reset before InitShareUI, which may set it again straight away; a value left from an earlier
    // opening would let the capture start too soon.
    _atlasImageIsSet = false;
    // InitShareUI reads the record without checking it, so it must not be reached without one.
    if (!_atlasResult) return;
    InitShareUI();
    ScreenShotAndShare().Forget();
}

void SharePanelUI::InitShareUI() {
    ShowUser();
    if (Text* name = AtlasName.get()) name->SetText(_atlasResult->atlasName.value_or(""));
    // The number shown is the count times 7, so 12 appears as 84. Widening comes before the
    // multiplication: 400,000,000 gives 2,800,000,000, which a 32-bit int cannot hold.
    if (Text* count = GetPeoPleCount.get())
        count->SetText("<color=#387EFF>" + std::to_string(static_cast<long long>(_atlasResult->count) * 7) + "</color>\r\n" +
                       std::string(ToastConstants::PeopleGetText));
    const std::string url = _atlasResult->picUrl.value_or("");
    // A false result leaves the flag down, and the download event is then what completes the
    // image.
    if (Image* image = AtlasImage.get(); image && !url.empty())
        _atlasImageIsSet = LoadBookDataMgr::Instance().GetBookSprite(url, image);
}

void SharePanelUI::RegisterEventMessage() {
    // The base registration has to stay, as it is what closes this card when sharing ends.
    ShareCardBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, IconHandle(this));
}

void SharePanelUI::UnRegisterEventMessage() {
    ShareCardBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::IconOneDownloadSuccess, IconHandle(this));
}

void SharePanelUI::OnIconDownloaded(const EventParamsPtr& params) {
    const auto* over = dynamic_cast<const IconDownLoadOverParams*>(params.get());
    if (_atlasImageIsSet || !_atlasResult || !over || !over->bookIcon) return;
    // The event can concern some other icon, so only the one with this sticker's URL is used.
    if (over->bookIcon->url != _atlasResult->picUrl.value_or("")) return;
    Image* image = AtlasImage.get();
    if (!image) return;
    image->SetSprite(over->bookIcon->sprite);
    // A null sprite keeps the flag down, so the capture goes on waiting for a later event.
    _atlasImageIsSet = over->bookIcon->sprite != nullptr;
}

Task<> SharePanelUI::ScreenShotAndShare() {
    const CancellationToken ct = Ct();
    co_await WaitUntil([this] { return _atlasImageIsSet; }, ct);
    co_await ScreenShotShare(Platform::PERSISTENT_DATA_PATH() + std::string(kFolder), std::string(kFile),
                             ShareShotRectStart, ShareShotRectEnd, std::string(CommonConstance::ShareText));
}

}  // namespace folimo
