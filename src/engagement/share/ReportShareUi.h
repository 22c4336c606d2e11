#pragma once

#include <nlohmann/json.hpp>

#include "engagement/share/ShareCardBase.h"

namespace folimo {

class LineChart;

// The week's card: books and minutes read with a chart of books per day, shared as a picture
// a second after it opens.
class ReportShareUi : public ShareCardBase {
public:
    static constexpr std::string_view kFolder = "/ReportShareImage";
    static constexpr std::string_view kFile = "ReportShareShot.png";
    static constexpr std::string_view kShareText = "我在Folimo读绘本，又是收获满满的一周~";
    static constexpr double kCaptureDelay = 1.0;
    static constexpr int kChartCeiling = 100;

    ReportShareUi() = default;
    ReportShareUi(const ReportShareUi& other)
        : ShareCardBase(other),
          readBooks(other.readBooks),
          readTimes(other.readTimes),
          Times(other.Times),
          lineChart(other.lineChart) {}

    Ref<Text> readBooks;
    Ref<Text> readTimes;
    Ref<Node> Times;
    Ref<LineChart> lineChart;
    nlohmann::ordered_json _reportData = nlohmann::ordered_json::array();
    int _reportBooks = 0;
    int _reportTimes = 0;

    void InitUI(const ObjectPtr& data) override;
    void InitShareUI();

    // Clears chart and plots each day's "bookCount", its y maximum the largest of them but at
    // most kChartCeiling. The weekly report draws its own chart the same way.
    static void ShowWeek(LineChart& chart, const nlohmann::ordered_json& days);

private:
    Task<> ScreenShotAndShare();
};

}  // namespace folimo
