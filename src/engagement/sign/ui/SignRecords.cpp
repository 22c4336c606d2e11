/*
 * Shows one month of check-ins as a title, a counter, a row of weekday names and a grid of day
 * cells. The month lives in currData: it comes in with the open data and is replaced by each
 * answer to a page turn, after which the arrows and the grid are rebuilt from it. A turn asks
 * SginLogic for the neighbouring month and blocks further turns until SetMonth has run. The open
 * panel is also reachable through instance(), which IconFrame needs to find the icon sprites.
 */
#include "engagement/sign/ui/SignRecords.h"

#include <chrono>
#include <string>

#include "engagement/sign/SginLogic.h"
#include "engagement/sign/ui/DayItem.h"
#include "engagement/sign/ui/SignTexts.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/time/DateTime.h"
#include "framework/ui/ClassExtent.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(SignRecords);
FOLIMO_REGISTER_UI_ACTION(SignRecords, OnLeftArrowClicked);
FOLIMO_REGISTER_UI_ACTION(SignRecords, OnRightArrowClicked);
FOLIMO_REGISTER_UI_ACTION(SignRecords, OnXClicked);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<SignRecords>("SignRecords")
        .Field("iconsFrames", &SignRecords::iconsFrames)
        .Field("leftArrow", &SignRecords::leftArrow)
        .Field("rightArrow", &SignRecords::rightArrow)
        .Field("tip1", &SignRecords::tip1)
        .Field("monthLabel", &SignRecords::monthLabel)
        .Field("dayCountLabel", &SignRecords::dayCountLabel)
        .Field("weekContainer", &SignRecords::weekContainer)
        .Field("grid", &SignRecords::grid)
        .Field("dayItem", &SignRecords::dayItem)
        .Field("weekDay", &SignRecords::weekDay);
    return true;
}();

// Holds the pointer behind instance(); it starts as null, which means no panel is open.
struct OpenSignRecords {
    SignRecords* panel = nullptr;
};

SginLogic* SignLogic() { return LogicMgr::Instance().GetLogicObjectByType<SginLogic>(); }

unsigned MonthOf(std::chrono::sys_days day) { return static_cast<unsigned>(std::chrono::year_month_day(day).month()); }

std::chrono::sys_days Today() { return std::chrono::floor<std::chrono::days>(LocalNow()); }

void SetText(Text* text, const LocaliZationMgr::TextAndFont& shown) {
    if (!text) return;
    text->SetText(shown.first);
    // A text without a font of its own keeps the one it already has.
    if (shown.second) text->SetFont(shown.second);
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot cause an endless loop.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}
}  // namespace

// Returned by reference, because InitUI and OnDestroy assign through it.
SignRecords*& SignRecords::instance() { return RuntimeStatic<OpenSignRecords>::Get().panel; }

std::shared_ptr<Sprite> SignRecords::IconFrame(int index) {
    const SignRecords* open = instance();
    if (!open || index < 0 || index >= static_cast<int>(open->iconsFrames.size())) return nullptr;
    const Image* frame = open->iconsFrames[static_cast<std::size_t>(index)].get();
    return frame ? frame->sprite() : nullptr;
}

void SignRecords::InitUI(const ObjectPtr& data) {
    // Must come before the base call: that leads to InitData and UpdateArrows, whose IconFrame
    // lookups go through instance() and would find no sprites.
    instance() = this;
    turning = false;
    UIBase::InitUI(data);  // takes the month (InitData)
    // The templates stay hidden; Setup switches on the copies it makes.
    if (dayItem) dayItem->SetActive(false);
    if (weekDay) weekDay->SetActive(false);
    Setup();
}

void SignRecords::InitData(const ObjectPtr& data) {
    UIBase::InitData(data);
    const SignHistoryData* month = As<SignHistoryData>(data);
    // Drops any former month first, so that without usable data Setup returns early and neither
    // arrow can turn the page.
    currData.reset();
    if (!month) {
        PicBookDebug::LogError("check-in history opened without a month");
        return;
    }
    currData = *month;
    UpdateArrows();
}

void SignRecords::OnDestroy() {
    UIBase::OnDestroy();
    // Cleared just when it still points here, so a panel opened later keeps its registration.
    if (instance() == this) instance() = nullptr;
}

// Paging back ends at the month that holds the oldest day in reach. On 15 May, 90 days back falls
// in February, so May, April and March allow a step back and February does not.
bool SignRecords::CanBackward() const {
    return currData && static_cast<int>(MonthOf(Today() - std::chrono::days(DayItem::kExpiredDays))) != currData->monthInt;
}

bool SignRecords::CanForward() const { return currData && static_cast<int>(MonthOf(Today())) != currData->monthInt; }

void SignRecords::UpdateArrows() {
    const auto set = [](Image* arrow, bool enabled, double enabledScale) {
        if (!arrow) return;
        // Without a sprite the old picture stays, but the scale below is still applied.
        if (auto sprite = IconFrame(enabled ? IconIndexArrow1 : IconIndexArrow0)) arrow->SetSprite(std::move(sprite));
        // Enabled and disabled are mirrored against each other: the left arrow has x scale -1 when
        // enabled and 1 when not, the right arrow the reverse.
        const double x = enabled ? enabledScale : -enabledScale;
        arrow->node()->rectTransform().SetLocalScale({x, 1, 1});
    };
    set(leftArrow.get(), CanBackward(), -1);
    set(rightArrow.get(), CanForward(), 1);
}

void SignRecords::OnLeftArrowClicked() {
    // UpdateArrows changes just the look of an arrow, so the limit is tested again on the click.
    if (CanBackward()) Turn(-1);
}

void SignRecords::OnRightArrowClicked() {
    if (CanForward()) Turn(1);
}

void SignRecords::Turn(int step) {
    SginLogic* logic = SignLogic();
    // Checked before turning is set, because without a request no answer would come to clear it.
    if (turning || !currData || !logic) return;
    turning = true;
    // A step across the year's end moves the year too: month 1 of 2024 with step -1 becomes month
    // 12 of 2023.
    int month = currData->monthInt + step, year = currData->year;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    const LivenessToken life = Liveness();
    logic->GetSignHistory(month, year, [this, life](const SignHistoryData& answer) {
        if (life.alive()) SetMonth(answer);
    });
}

void SignRecords::SetMonth(const SignHistoryData& month) {
    // Replaced first, since the arrows and the grid are both built from it; turning is cleared
    // last, when the new month is in place.
    currData = month;
    UpdateArrows();
    Setup();
    turning = false;
}

void SignRecords::OnXClicked() {
    if (SginLogic* logic = SignLogic()) logic->ClearSignHistory();
    CloseUIDestroy();
}

void SignRecords::Setup() {
    if (!currData) return;
    // Setup runs again for each new month, so the former labels and cells have to go first.
    ClassExtent::DeleteAllChild(weekContainer.get());
    ClassExtent::DeleteAllChild(grid.get());
    const SignHistoryData& month = *currData;

    if (month.monthInt >= 1 && month.monthInt <= 12) {
        auto name = LocaliZationMgr::Get(MonthKey(month.monthInt));
        // Simplified Chinese puts the year before the month name, the other languages after it
        // with a space.
        const std::string year = std::to_string(month.year);
        name.first = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::ChineseSimplified ? year + "年" + name.first
                                                                                      : name.first + " " + year;
        SetText(monthLabel.get(), name);
    } else {
        PicBookDebug::LogError("check-in history: no month ", month.monthInt);
    }
    const std::string count = std::to_string(month.beforeCheckinCount);
    if (dayCountLabel) dayCountLabel->SetText(count);
    auto sentence = LocaliZationMgr::Get("CHECK_IN_DAYS");
    // The placeholder is replaced by the count in colour markup, so the number stands out in the
    // sentence.
    ReplaceAll(sentence.first, "{0}", "<color=yellow>" + count + "</color>");
    SetText(tip1.get(), sentence);

    // Days that are no date are left out; the first real one starts the weekday row.
    std::vector<const SignItemData*> days;
    // The collected pointers lead into currData's own list, so currData must not be replaced until
    // the cells are filled.
    for (const auto& item : month.dailyRewardsList) {
        if (DayItem::DateOf(month.year, month.monthInt, item.checkinDay))
            days.push_back(&item);
        else
            PicBookDebug::LogError("check-in history: no day ", item.checkinDay, " in ", month.year, "-", month.monthInt);
    }
    if (days.empty()) return;
    // Has a value for certain: days holds just those entries for which DateOf gave one.
    const auto first = *DayItem::DateOf(month.year, month.monthInt, days.front()->checkinDay);
    // The encoding counts from 0 for Sunday, as WeekDays does. If the first day is a Wednesday it
    // is 3, and the labels take indexes 3, 4, 5, 6, 0, 1, 2. The first cell thus sits under its
    // own weekday without blank cells before it.
    const unsigned weekday = std::chrono::weekday(first).c_encoding();
    for (unsigned k = 0; k < 7 && weekDay && weekContainer; ++k) {
        Node* label = Node::Instantiate(*weekDay.get(), weekContainer.get());
        label->SetActive(true);
        SetText(label->GetComponent<Text>(), LocaliZationMgr::Get(WeekDays[(weekday + k) % 7]));
    }
    // Read once, so the cells are judged against the same moment.
    const DateTime now = LocalNow();
    for (const SignItemData* item : days) {
        if (!dayItem || !grid) break;
        Node* cell = Node::Instantiate(*dayItem.get(), grid.get());
        cell->SetActive(true);
        if (auto* filled = cell->GetComponent<DayItem>()) filled->SetData(*item, month.year, month.monthInt, now);
    }
}

}  // namespace folimo
