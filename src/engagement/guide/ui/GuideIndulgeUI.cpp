/*
 * Fills the reminder panel with the first line of the guide it was opened with and keeps the
 * elapsed time in it running. InitUI keeps the line in tipsStr as a template; ShowElapsed fills
 * that in anew on each tick of the timer. A line without the "00:00:00" marker is shown as it is
 * and starts no timer.
 */
#include "engagement/guide/ui/GuideIndulgeUI.h"

#include <string_view>

#include "engagement/guide/GuideManager.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/log/PicBookDebug.h"
#include "framework/time/TimeTools.h"
#include "framework/time/TovinTimer.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GuideIndulgeUI);
FOLIMO_REGISTER_UI_ACTION(GuideIndulgeUI, OnCloseGuideIndulgeUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<GuideIndulgeUI>("GuideIndulgeUI").Field("Content", &GuideIndulgeUI::Content);
    return true;
}();

constexpr std::string_view kElapsed = "00:00:00";

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so the loop also ends when `to` itself contains
    // `from`.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}
}  // namespace

void GuideIndulgeUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const GuideData* guide = As<GuideData>(data);
    if (!guide) {
        PicBookDebug::LogError("reminder opened without its guide");
        return;
    }
    const auto& groups = guide->relationLeadSubs;
    if (groups.empty() || groups.front().leadResGroups.empty()) return;  // the text as laid out
    actionData = groups.front().leadResGroups.front();
    tipsStr = actionData->LeadContent();
    if (LocalizationText* content = Content.get()) {
        content->IsOpenLocalize = false;
        // The line is in the guide language, which need not be the interface's: the font of
        // both scripts.
        content->SetFont(Resources::LoadFont(LocaliZationMgr::ZHFontPath));
        content->SetText(tipsStr);
    }
    if (tipsStr.find(kElapsed) == std::string::npos) return;
    ShowElapsed();
    // A repeated InitUI would otherwise leave the earlier timer ticking beside the new one.
    CancelTimer();
    // Holds a Ref instead of a bare this, so a tick after the panel is gone does nothing.
    const auto tick = [self = Ref<GuideIndulgeUI>(this)] {
        if (self) self->ShowElapsed();
    };
    timer = TovinTimer::RepeaterTime(1, tick, false);
}

void GuideIndulgeUI::ShowElapsed() {
    // Works from tipsStr, not from the label's text, where the marker has already been replaced by
    // a time.
    if (LocalizationText* content = Content.get())
        content->SetText(ReplaceAll(tipsStr, kElapsed, TimeTools::IntToTime(GuideManager::Instance().GetStartAppTime())));
}

void GuideIndulgeUI::OnCloseGuideIndulgeUI() {
    CancelTimer();
    CloseUIDestroy();
}

void GuideIndulgeUI::OnClose() {
    // However the reminder closed, its count stops with it.
    CancelTimer();
    UIBase::OnClose();
}

// May run twice in one closing, from the button and from OnClose; the reset makes the second call
// do nothing.
void GuideIndulgeUI::CancelTimer() {
    if (timer) timer->Cancel();
    timer.reset();
}

}  // namespace folimo
