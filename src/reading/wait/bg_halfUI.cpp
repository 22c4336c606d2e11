/*
 * Shows download activity as two pairs of an animation and a text, one for running and one for
 * finished. The events are not filtered by book, so the panel follows whichever download reported
 * last. A start event swaps finished for running, an end event does the reverse, and progress
 * events change only the text. The child can dismiss the finished pair by going to the downloads
 * or clear both pairs with OverClick.
 */
#include "reading/wait/bg_halfUI.h"

#include <memory>
#include <string>
#include <string_view>

#include "accounts/settings/ToggleTitle.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/EventSubscriptions.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"
#include "reading/tiles/BookEventPayload.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(bg_halfUI);
FOLIMO_REGISTER_UI_ACTION(bg_halfUI, GoToMyBooks);
FOLIMO_REGISTER_UI_ACTION(bg_halfUI, OverClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<bg_halfUI>("bg_halfUI")
        .Field("DownLodingAnim", &bg_halfUI::DownLodingAnim)
        .Field("DownloadingTexg", &bg_halfUI::DownloadingTexg)
        .Field("DownloadOverAnim", &bg_halfUI::DownloadOverAnim)
        .Field("DownloadOverText", &bg_halfUI::DownloadOverText);
    return true;
}();

constexpr EventSubscription<bg_halfUI> kEvents[] = {
    {BrenvikEventName::StartDownload, &HandleOf<&bg_halfUI::OnStartDownload>},
    {BrenvikEventName::Downloading, &HandleOf<&bg_halfUI::OnDownloading>},
    {BrenvikEventName::DownloadEnd, &HandleOf<&bg_halfUI::OnDownloadEnd>},
    {BrenvikEventName::HideDownload, &HandleOf<&bg_halfUI::OnHideDownload>},
};

// Cuts the fraction off: 99.9 shows as "99%".
std::string Percent(float value) { return std::to_string(static_cast<int>(value)) + "%"; }
}  // namespace

void bg_halfUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    Subscribe<bg_halfUI>(this, kEvents, true);
}

void bg_halfUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    Subscribe<bg_halfUI>(this, kEvents, false);
}

void bg_halfUI::ShowDownloading(bool on) {
    if (DownLodingAnim) DownLodingAnim->SetActive(on);
    if (DownloadingTexg) DownloadingTexg->node()->SetActive(on);
}

void bg_halfUI::ShowFinished(bool on) {
    if (DownloadOverAnim) DownloadOverAnim->SetActive(on);
    if (DownloadOverText) DownloadOverText->node()->SetActive(on);
}

void bg_halfUI::OnStartDownload(const EventParamsPtr&) {
    ShowFinished(false);
    // The text is reset before the pair is shown, so the last figure of an earlier download does
    // not flash up.
    if (DownloadingTexg) DownloadingTexg->SetText(Percent(0));
    ShowDownloading(true);
}

// Visibility is left alone: after OverClick the running pair stays hidden through further progress
// and returns with the next start event. A payload without progress shows "0%".
void bg_halfUI::OnDownloading(const EventParamsPtr& payload) {
    const std::string* text = DictValue(payload, "progress");
    if (DownloadingTexg) DownloadingTexg->SetText(Percent(text ? ProgressPercent(*text) : 0));
}

void bg_halfUI::OnDownloadEnd(const EventParamsPtr&) {
    ShowDownloading(false);
    if (DownloadOverText) DownloadOverText->SetText(kFinishedLabel);
    ShowFinished(true);
}

// BookTileSteps sends this event when the child declines to download over carrier data. The
// finished pair is not touched, so an earlier result stays on screen.
void bg_halfUI::OnHideDownload(const EventParamsPtr&) { ShowDownloading(false); }

// Opens the settings panel with the Download tab passed as its data. Only the finished pair is
// dismissed; a download still running keeps its display.
void bg_halfUI::GoToMyBooks() {
    ClassExtent::openUI(this, UILayoutConstants::SettingsPanelUIPath, UILayoutConstants::SettingsPanelUIName,
                        std::make_shared<ToggleTitle>(static_cast<int>(SettingTogTypes::Download)));
    ShowFinished(false);
}

void bg_halfUI::OverClick() {
    ShowFinished(false);
    ShowDownloading(false);
}

}  // namespace folimo
