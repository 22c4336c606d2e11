#pragma once

#include <nlohmann/json.hpp>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LocalizationText;
class ReportSingleBook;

// One day of the reading log: its label and a row per book.
class ReportBookDetailsUI : public Component {
public:
    ReportBookDetailsUI() = default;
    ReportBookDetailsUI(const ReportBookDetailsUI& other)
        : Component(other), bookTemplate(other.bookTemplate), content(other.content), week(other.week), image(other.image) {}

    Ref<ReportSingleBook> bookTemplate;  // kept inactive
    Ref<Node> content;
    Ref<LocalizationText> week;
    Ref<Node> image;  // the trailing decoration, which the last day with books leaves out
    nlohmann::ordered_json details = nlohmann::ordered_json::array();

    // dayNumber: 1 Monday to 7 Sunday.
    void InitView(int dayNumber, const nlohmann::ordered_json& dayJson);
    void SetImageState();
};

}  // namespace folimo
