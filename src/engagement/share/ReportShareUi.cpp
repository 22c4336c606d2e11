/*
 * Fills the weekly reading card and then shares a picture of it. InitUI copies the week out of the
 * open data, InitShareUI writes it into the widgets, and a detached task captures the card after a
 * delay. The widgets must be filled before that task is started, since the picture is taken from
 * the screen.
 */
#include "engagement/share/ReportShareUi.h"

#include <algorithm>

#include "engagement/report/ReportWeek.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/storage/Platform.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/LineChart.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(ReportShareUi);
FOLIMO_REGISTER_UI_ACTION(ReportShareUi, CloseUIDestroy);

namespace {
// The initialiser runs the lambda during static initialisation; the true it returns only gives the
// constant a value.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<ReportShareUi>("ReportShareUi")
        .Inherits<ShareCardBase>("ShareCardBase")
        .Field("readBooks", &ReportShareUi::readBooks)
        .Field("readTimes", &ReportShareUi::readTimes)
        .Field("Times", &ReportShareUi::Times)
        .Field("lineChart", &ReportShareUi::lineChart);
    return true;
}();

}  // namespace

void ReportShareUi::ShowWeek(LineChart& chart, const nlohmann::ordered_json& days) {
    chart.ClearData();
    int largest = 0;
    if (days.is_array())
        for (const auto& day : days) {
            const int count = ReportReply::BookCount(day);
            chart.AddData(0, count);
            largest = std::max(largest, count);
        }
    // Counts of 3, 0 and 5 give a maximum of 5, while a largest count of 130 is held at 100.
    // Without any days the chart stays empty with a maximum of 0.
    chart.SetYMax(std::min(kChartCeiling, largest));
}

void ReportShareUi::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* week = dynamic_cast<const ReportShareData*>(data.get());
    // Open data of another type, or none, leaves the card unfilled and starts no capture.
    if (!week) return;
    _reportBooks = week->readBooks;
    _reportTimes = week->readTimes;
    _reportData = week->readData;
    if (Node* times = Times.get()) times->SetActive(_reportTimes != 0);
    InitShareUI();
    ScreenShotAndShare().Forget();
}

void ReportShareUi::InitShareUI() {
    ShowUser();
    if (Text* books = readBooks.get()) books->SetText(std::to_string(_reportBooks));
    if (Text* times = readTimes.get()) times->SetText(std::to_string(_reportTimes));
    if (LineChart* chart = lineChart.get()) ShowWeek(*chart, _reportData);
}

Task<> ReportShareUi::ScreenShotAndShare() {
    const CancellationToken ct = Ct();
    co_await Delay(kCaptureDelay, ct);
    co_await ScreenShotShare(Platform::PERSISTENT_DATA_PATH() + std::string(kFolder), std::string(kFile),
                             ShareShotRectStart, ShareShotRectEnd, std::string(kShareText));
}

}  // namespace folimo
