#pragma once

#include <chrono>
#include <optional>

#include "engagement/sign/SignData.h"
#include "framework/time/DateTime.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Image;
class Node;
class Text;

// One day of the history grid: its number, its reward icon and whether it was claimed,
// missed, is today, is still to come or is too old to count.
class DayItem : public Component {
public:
    Ref<Image> bg;
    Ref<Image> icon;
    Ref<Text> day;
    Ref<Node> noSign;  // the "missed" mark
    Ref<Image> right;  // the tick
    SignItemData data;
    int year = 0, month = 0;
    DateTime now{};

    static constexpr int kExpiredDays = 90;

    // The day's date, or none when (year, month, checkinDay) is no date.
    static std::optional<std::chrono::sys_days> DateOf(int year, int month, int checkinDay);
    void SetData(const SignItemData& item, int year, int month, DateTime now);
};

}  // namespace folimo
