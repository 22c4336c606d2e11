#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engagement/sign/SignHistoryData.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class Node;
class Sprite;
class Text;

constexpr Color SignRgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }

// One month of check-ins as a calendar grid, paged back to the month of the day 90 days
// ago and forward to the current month.
class SignRecords : public UIBase {
public:
    static constexpr Color NormalTextColor = SignRgb(96, 105, 114);
    static constexpr Color FinishTextColor = SignRgb(96, 105, 114);
    static constexpr Color ExpiredTextColor = SignRgb(183, 187, 190);
    static constexpr Color CurrTextColor = SignRgb(255, 255, 255);
    static constexpr Color NormalBgColor = SignRgb(255, 246, 235);
    static constexpr Color ExpiredBgColor = SignRgb(255, 255, 255);
    static constexpr Color ExpiredIconColor = SignRgb(184, 188, 192);
    static constexpr Color CurrBgColor = SignRgb(255, 162, 66);
    static constexpr int RewardTypeDayGift = 1, RewardTypeHeart = 2, RewardTypeCredit = 3;
    // Weekday names by day of week, 0 = Sunday.
    static constexpr std::array<std::string_view, 7> WeekDays = {"REPORTS_CHART_7", "REPORTS_CHART_1", "REPORTS_CHART_2",
                                                                 "REPORTS_CHART_3", "REPORTS_CHART_4", "REPORTS_CHART_5",
                                                                 "REPORTS_CHART_6"};
    static constexpr int IconIndexCredit0 = 0, IconIndexCredit1 = 1;
    static constexpr int IconIndexHeart0 = 2, IconIndexHeart1 = 3;
    static constexpr int IconIndexRight0 = 4, IconIndexRight1 = 5;
    static constexpr int IconIndexDayGift0 = 6, IconIndexDayGift1 = 7;
    static constexpr int IconIndexArrow0 = 8, IconIndexArrow1 = 9;

    // The icon atlas: images whose sprites are the panel's icons, by the indexes above.
    std::vector<Ref<Image>> iconsFrames;
    Ref<Image> leftArrow, rightArrow;
    Ref<Text> tip1, monthLabel, dayCountLabel;
    Ref<Node> weekContainer, grid;
    Ref<Node> dayItem, weekDay;  // templates
    std::optional<SignHistoryData> currData;
    bool turning = false;

    // The open history panel, for its day cells; null when none is open.
    static SignRecords*& instance();
    // The sprite of the open panel's atlas at index; null without one.
    static std::shared_ptr<Sprite> IconFrame(int index);

    void InitUI(const ObjectPtr& data) override;
    void InitData(const ObjectPtr& data) override;
    void UpdateArrows();
    void Setup();
    void OnLeftArrowClicked();
    void OnRightArrowClicked();
    void OnXClicked();
    bool CanBackward() const;
    bool CanForward() const;

protected:
    void OnDestroy() override;

private:
    // Pages by step months (-1 back, +1 forward).
    void Turn(int step);
    void SetMonth(const SignHistoryData& month);
};

}  // namespace folimo
