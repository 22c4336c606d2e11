/*
 * Draws one cell of the check-in history from a day's record and the current time. SetData turns
 * year, month and day into a date, sorts it into future, today, past or expired, and derives
 * colours, icon and marks from that. The time is passed in by the caller, so cells given the same
 * value agree on which day is today.
 */
#include "engagement/sign/ui/DayItem.h"

#include <string>

#include "engagement/sign/ui/SignRecords.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(DayItem);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<DayItem>("DayItem")
        .Field("bg", &DayItem::bg)
        .Field("icon", &DayItem::icon)
        .Field("day", &DayItem::day)
        .Field("noSign", &DayItem::noSign)
        .Field("right", &DayItem::right);
    return true;
}();

// The icon of the reward type, past (or today) or future variant; -1 for another type.
int RewardIconIndex(int type, bool future) {
    switch (type) {
        case SignRecords::RewardTypeDayGift: return future ? SignRecords::IconIndexDayGift1 : SignRecords::IconIndexDayGift0;
        case SignRecords::RewardTypeHeart: return future ? SignRecords::IconIndexHeart1 : SignRecords::IconIndexHeart0;
        case SignRecords::RewardTypeCredit: return future ? SignRecords::IconIndexCredit1 : SignRecords::IconIndexCredit0;
        default: return -1;
    }
}

void SetSprite(Image* image, int index) {
    // The index -1 of an unknown reward type ends here, leaving the image as it was.
    if (!image || index < 0) return;
    if (auto sprite = SignRecords::IconFrame(index)) image->SetSprite(std::move(sprite));
}
}  // namespace

std::optional<std::chrono::sys_days> DayItem::DateOf(int year, int month, int checkinDay) {
    // Checked before the casts, since a negative number would turn into a large unsigned one.
    if (month < 1 || month > 12 || checkinDay < 1 || checkinDay > 31) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(checkinDay))};
    // Catches days the range check lets through, such as 30 February.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

void DayItem::SetData(const SignItemData& item, int y, int m, DateTime at) {
    data = item;
    year = y;
    month = m;
    now = at;
    if (day) day->SetText(std::to_string(data.checkinDay));
    const auto date = DateOf(year, month, data.checkinDay);
    // With an invalid date only the number is updated; colours, icon and marks keep their earlier
    // look.
    if (!date) return;
    // Cut to whole days, so that the time of day cannot affect the comparisons.
    const auto today = std::chrono::floor<std::chrono::days>(now);
    const bool future = *date > today;
    const bool isToday = *date == today;
    // The 90th day already counts as expired: on 10 April 2023 that is 10 January, while 11
    // January, 89 days back, is not.
    const bool expired = !future && today - *date >= std::chrono::days(kExpiredDays);

    if (day) day->color = future ? SignRecords::NormalTextColor : isToday ? SignRecords::CurrTextColor : SignRecords::ExpiredTextColor;
    // Today comes first, claimed or not. Of the other days only a claimed one less than 90 days
    // old gets the normal background; missed, expired and future days share the expired one.
    if (bg)
        bg->color = isToday                         ? SignRecords::CurrBgColor
                    : !future && !expired && data.receiveFlag ? SignRecords::NormalBgColor
                                                              : SignRecords::ExpiredBgColor;
    SetSprite(icon.get(), RewardIconIndex(data.rewardsType, future));
    if (icon && !future && !isToday) icon->color = SignRecords::ExpiredIconColor;
    // The missed mark is for past days still within the 90; today can still be claimed and is left
    // out.
    if (noSign) noSign->SetActive(!future && !expired && !isToday && !data.receiveFlag);
    if (right) {
        // An expired day keeps its tick if it was claimed.
        right->node()->SetActive(!future && data.receiveFlag);
        SetSprite(right.get(), isToday ? SignRecords::IconIndexRight0 : SignRecords::IconIndexRight1);
    }
}

}  // namespace folimo
