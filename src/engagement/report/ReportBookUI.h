/*
 * Declares the reading log panel, which is opened with a ReportDetailData and keeps the week it
 * shows in offset, currentData and bookNum.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class LocalizationText;
class ReportBookDetailsUI;
class Text;

// The reading log: the books of each day of one week, paged by week on its own.
class ReportBookUI : public UIBase {
public:
    static constexpr std::string_view kEmptyNow = "REPORTS_DETAILS_CONTENT_1";
    static constexpr std::string_view kEmptyBefore = "REPORTS_DETAILS_CONTENT_2";
    static constexpr std::string_view kLoadFail = "REPORTS_LOAD_FAIL";

    ReportBookUI() = default;
    // Copies the layout references but not offset, currentData or bookNum, so a copy starts at
    // week 0 with no books.
    ReportBookUI(const ReportBookUI& other)
        : UIBase(other),
          rightBtn(other.rightBtn),
          leftBtn(other.leftBtn),
          day(other.day),
          detailsTemplate(other.detailsTemplate),
          content(other.content),
          empty(other.empty),
          reportData(other.reportData),
          des(other.des) {}

    // 0 is the latest week and -1 the one before it.
    int offset = 0;
    Ref<Button> rightBtn;
    Ref<Button> leftBtn;
    Ref<Text> day;
    Ref<ReportBookDetailsUI> detailsTemplate;  // kept inactive
    Ref<Node> content;
    Ref<Node> empty;
    Ref<Node> reportData;
    Ref<LocalizationText> des;
    // One entry per day, index 0 being day 1; an empty array after a failed answer.
    nlohmann::ordered_json currentData = nlohmann::ordered_json::array();
    // The week's total; at 0 the empty view is shown whatever currentData holds.
    int bookNum = 0;

    void InitUI(const ObjectPtr& data) override;
    void InitBooks();
    void GetPreWeekData();
    void GetNextWeekData();
    void BackBtnClick();
    void GotoMain();

private:
    // With request false only the heading and buttons are set, for a week whose data is already
    // here.
    void ShowWeek(bool request);
    // requestOffset is the week that was asked for; the answer is ignored when offset has moved on
    // since.
    void OnWeek(const std::string& text, int requestOffset);
};

}  // namespace folimo
