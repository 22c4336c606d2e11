/*
 * Lists the books of one week and pages between weeks. The opener passes in the first week, so
 * InitUI shows it without a request; after that the paging methods move offset, ShowWeek sends the
 * request, and OnWeek stores the answer in currentData and bookNum before InitBooks redraws from
 * them. Paging keeps offset between ReportWeek::kOldest and 0, the latest week.
 */
#include "engagement/report/ReportBookUI.h"

#include "engagement/report/ReportBookDetailsUI.h"
#include "engagement/report/ReportUI.h"
#include "engagement/report/ReportWeek.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ReportBookUI);
FOLIMO_REGISTER_UI_ACTION(ReportBookUI, GetPreWeekData);
FOLIMO_REGISTER_UI_ACTION(ReportBookUI, GetNextWeekData);
FOLIMO_REGISTER_UI_ACTION(ReportBookUI, BackBtnClick);
FOLIMO_REGISTER_UI_ACTION(ReportBookUI, GotoMain);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ReportBookUI>("ReportBookUI")
        .Field("rightBtn", &ReportBookUI::rightBtn)
        .Field("leftBtn", &ReportBookUI::leftBtn)
        .Field("day", &ReportBookUI::day)
        .Field("detailsTemplate", &ReportBookUI::detailsTemplate)
        .Field("content", &ReportBookUI::content)
        .Field("empty", &ReportBookUI::empty)
        .Field("reportData", &ReportBookUI::reportData)
        .Field("des", &ReportBookUI::des);
    return true;
}();

void Event(std::string_view name) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->SetAmplitudeEvent(name);
}
}  // namespace

void ReportBookUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    // Data of another type, or none, leaves a new panel at offset 0 with no books, which InitBooks
    // shows as an empty week.
    if (const auto* week = dynamic_cast<const ReportDetailData*>(data.get())) {
        offset = week->offset;
        bookNum = week->bookNum;
        currentData = week->details;
    }
    ShowWeek(false);
    InitBooks();
}

void ReportBookUI::ShowWeek(bool request) {
    ReportWeek::SetButtons(leftBtn.get(), rightBtn.get(), offset);
    if (Text* heading = day.get()) heading->SetText(ReportWeek::At(offset).LogHeading());
    // The lambda may hold a bare this, because RequestReportWeek drops the answer once this
    // component is no longer alive.
    if (request) RequestReportWeek(*this, offset, [this](const std::string& text, int week) { OnWeek(text, week); });
}

void ReportBookUI::OnWeek(const std::string& text, int requestOffset) {
    // Answers can come late: after two quick steps back from 0 the offset is -2, and the answer
    // for -1 is dropped here.
    if (requestOffset != offset) return;
    const auto reply = ReportReply::Parse(text);
    // A week whose answer failed says so instead of listing the books of the week shown before.
    currentData = reply ? reply->weekData : nlohmann::ordered_json::array();
    bookNum = reply ? reply->books : 0;
    InitBooks();
    // Has to follow InitBooks, which at bookNum 0 has just put the empty-week note into des; the
    // failure note replaces it.
    if (!reply)
        if (LocalizationText* note = des.get()) note->SetKey(std::string(kLoadFail));
}

void ReportBookUI::InitBooks() {
    Node* list = content.get();
    // bookNum decides, not currentData. The day blocks of an earlier week stay in the list here
    // until the next week with books removes them.
    if (bookNum == 0) {
        if (Node* none = empty.get()) none->SetActive(true);
        if (Node* books = reportData.get()) books->SetActive(false);
        if (LocalizationText* text = des.get()) text->SetKey(std::string(offset == 0 ? kEmptyNow : kEmptyBefore));
        return;
    }
    if (Node* none = empty.get()) none->SetActive(false);
    if (Node* books = reportData.get()) books->SetActive(true);
    if (!list) return;
    for (Node* old : list->Children()) Node::Destroy(old);
    const ReportBookDetailsUI* model = detailsTemplate.get();
    if (!model) return;
    int total = 0;
    bool lastMarked = false;
    // At most seven entries are used, as there are labels for days 1 to 7; anything but an array
    // counts as no days.
    const std::size_t days = currentData.is_array() ? std::min<std::size_t>(currentData.size(), 7) : 0;
    for (std::size_t i = 0; i < days; ++i) {
        const int count = ReportReply::BookCount(currentData[i]);
        if (count <= 0) continue;
        Node* placed = Node::Instantiate(*model->node(), list);
        placed->SetActive(true);
        auto* block = placed->GetComponent<ReportBookDetailsUI>();
        // The day number comes from the index, so skipped days do not shift it: with books only in
        // entries 0 and 3 the blocks are days 1 and 4.
        block->InitView(static_cast<int>(i) + 1, currentData[i]);
        total += count;
        // The running total finds the last day with books without looking ahead. With bookNum 5
        // and counts 2, 0 and 3 it reaches 5 at the third entry, whose block drops its decoration.
        // lastMarked keeps this to one block should the counts add up to more than bookNum.
        if (!lastMarked && total >= bookNum) {
            block->SetImageState();
            lastMarked = true;
        }
    }
    // Done once after the last block, so the layout takes in all of them.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list->rectTransform());
}

void ReportBookUI::GetPreWeekData() {
    // At the oldest week a press neither logs an event nor sends a request.
    if (offset <= ReportWeek::kOldest) return;
    Event(AmplitudeEventName::ClickLeftButtonInLog);
    --offset;
    ShowWeek(true);
}

void ReportBookUI::GetNextWeekData() {
    if (offset >= 0) return;
    Event(AmplitudeEventName::ClickRightButtonInLog);
    ++offset;
    ShowWeek(true);
}

void ReportBookUI::BackBtnClick() {
    // ReportUI handles this event by going back to its own week 0, so the week paged to here is
    // not carried over.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::BackFromReportBooks);
    CloseUIDestroy();
}

void ReportBookUI::GotoMain() {
    Event(AmplitudeEventName::ClickGoRead);
    // Closes the settings panel along with the log. BackFromReportBooks is not sent on this way
    // out, so that event does not reload the report tab.
    ClassExtent::closeUI(this, UILayoutConstants::SettingsPanelUIName, false);
    CloseUIDestroy();
}

}  // namespace folimo
