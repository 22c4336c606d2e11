#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Button;
class CreatAccountLogic;
class Image;
class InputField;
class LineChart;
class Text;
struct PhoneCodeItemInfo;

// The Report tab of the settings panel: for a parent, one week of reading at a time with its
// chart, the reading log, the rules and the share card; for a guest, the free-class phone form.
class ReportUI : public UIBase {
public:
    static constexpr std::string_view TabPath = "prefabs/UI/Setting/ReportTab";

    ReportUI() = default;
    ReportUI(const ReportUI& other)
        : UIBase(other),
          panelName(other.panelName),
          day(other.day),
          lineChart(other.lineChart),
          reprotsPanel(other.reprotsPanel),
          emailPanel(other.emailPanel),
          userHeader(other.userHeader),
          PhoneCode(other.PhoneCode),
          PhoneNumber(other.PhoneNumber),
          nameText(other.nameText),
          rightBtn(other.rightBtn),
          leftBtn(other.leftBtn),
          bookCounts(other.bookCounts),
          bookTimes(other.bookTimes),
          BookTime(other.BookTime),
          shareBtn(other.shareBtn),
          bookdes(other.bookdes),
          timedes(other.timedes),
          loadFail(other.loadFail) {}

    std::string panelName;  // the settings panel this tab belongs to
    Ref<Text> day;
    Ref<LineChart> lineChart;
    Ref<Node> reprotsPanel;
    Ref<Node> emailPanel;
    Ref<Image> userHeader;
    Ref<Text> PhoneCode;
    Ref<InputField> PhoneNumber;
    Ref<Text> nameText;
    Ref<Button> rightBtn;
    Ref<Button> leftBtn;
    Ref<Text> bookCounts;
    Ref<Text> bookTimes;
    Ref<Node> BookTime;
    Ref<Button> shareBtn;
    Ref<Text> bookdes;
    Ref<Text> timedes;
    Ref<Node> loadFail;  // over the week's figures while its answer failed
    CreatAccountLogic* _logicCreat = nullptr;
    PhoneCodeItemInfo* currentPhoneInfo = nullptr;  // a row of the dial-code table, which outlives the tab
    nlohmann::ordered_json currentData = nlohmann::ordered_json::array();
    int booknum = 0;
    int offset = 0;

    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void InitView();
    void OnInitView(const EventParamsPtr& params);
    void GetPreWeekData();
    void GetNextWeekData();
    // The answer for the week at requestOffset; one for a week no longer shown is dropped.
    void ReportsData(const std::string& text, int requestOffset);
    void ReadMore();
    void Share();
    void ShowReportRule();
    void BtnClickOpenCodeScroll();
    void ChangeCodeText(const EventParamsPtr& params);
    void GetRewardBtn();
    void CreateAccount();

protected:
    void Awake() override;

private:
    void ShowWeek();

    int readTime_ = 0;  // the minutes of the week shown, as the server sent them
};

// The report's unit words: "book"/"books" and "minute"/"minutes" in English, "书" and "分钟" in Chinese.
std::string ReportBookUnit(int books);
std::string ReportMinuteUnit(int minutes);
// Asks for the week at offset; the answer goes to onAnswer only while owner lives.
void RequestReportWeek(const Component& owner, int offset, std::function<void(const std::string&, int)> onAnswer);

}  // namespace folimo
