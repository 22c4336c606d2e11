/*
 * Fills one day of the reading log: the weekday label and a row cloned from bookTemplate for each
 * book. InitView adds rows without removing earlier ones, so it expects a fresh block, as
 * ReportBookUI::InitBooks gives it. SetImageState is a separate call because only the caller can
 * tell which day is the last with books.
 */
#include "engagement/report/ReportBookDetailsUI.h"

#include <string>

#include "engagement/report/ReportSingleBook.h"
#include "framework/localization/LocalizationText.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ReportBookDetailsUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ReportBookDetailsUI>("ReportBookDetailsUI")
        .Field("bookTemplate", &ReportBookDetailsUI::bookTemplate)
        .Field("content", &ReportBookDetailsUI::content)
        .Field("week", &ReportBookDetailsUI::week)
        .Field("image", &ReportBookDetailsUI::image);
    return true;
}();

constexpr std::string_view kDayLabels[] = {"REPORTS_CHART_1", "REPORTS_CHART_2", "REPORTS_CHART_3", "REPORTS_CHART_4",
                                           "REPORTS_CHART_5", "REPORTS_CHART_6", "REPORTS_CHART_7"};
}  // namespace

void ReportBookDetailsUI::InitView(int dayNumber, const nlohmann::ordered_json& dayJson) {
    const auto list = dayJson.is_object() ? dayJson.find("bookList") : dayJson.end();
    // A day that is no object, or whose bookList is missing or no array, becomes an empty array,
    // so the loop below simply places no rows.
    details = list != dayJson.end() && list->is_array() ? *list : nlohmann::ordered_json::array();
    // Day 1 takes kDayLabels[0] and day 7 kDayLabels[6]; a number outside 1 to 7 leaves the label
    // as it was.
    if (LocalizationText* label = week.get(); label && dayNumber >= 1 && dayNumber <= 7)
        label->SetKey(std::string(kDayLabels[dayNumber - 1]));
    Node* rows = content.get();
    const ReportSingleBook* model = bookTemplate.get();
    if (!rows || !model) return;
    for (const auto& book : details) {
        Node* placed = Node::Instantiate(*model->node(), rows);
        // The template is kept inactive, so its copy has to be switched on.
        placed->SetActive(true);
        placed->GetComponent<ReportSingleBook>()->InitView(book);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(rows->rectTransform());
}

void ReportBookDetailsUI::SetImageState() {
    if (Node* decoration = image.get()) decoration->SetActive(false);
}

}  // namespace folimo
