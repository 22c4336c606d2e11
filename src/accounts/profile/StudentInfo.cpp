/*
 * Fills a child profile from server data or from defaults and derives its age and its short
 * display name. The birthday is kept as text and just its four leading year digits count, so an
 * age is a plain difference of years. Missing names and birthdays are replaced on the way in, and
 * the getters leave the stored profile unchanged.
 */
#include "accounts/profile/StudentInfo.h"

#include <charconv>
#include <chrono>
#include <optional>

#include "accounts/input/RegexUtil.h"
#include "framework/time/DateTime.h"
#include "net/entities/UserDataInfo.h"

namespace folimo {

namespace {
constexpr int kDefaultAge = 3;
constexpr int kMaxAge = 18;
constexpr std::size_t kShortName = 20;
constexpr int kNameWidth = 20;

// The year of "2019-1-1" or "2019-01-01T00:00:00.000Z": four leading digits ending the text or
// followed by "-"; anything else has none.
std::optional<int> BirthYear(const std::string& birthday) {
    constexpr std::size_t kDigits = 4;
    if (birthday.size() < kDigits || (birthday.size() > kDigits && birthday[kDigits] != '-')) return std::nullopt;
    int year = 0;
    const auto [end, error] = std::from_chars(birthday.data(), birthday.data() + kDigits, year);
    if (error != std::errc{} || end != birthday.data() + kDigits) return std::nullopt;
    return year;
}

std::string YearFirstOfJanuary(int year) { return std::to_string(year) + "-1-1"; }

// Continuation bytes are skipped and a four-byte lead counts twice: a CJK character gives 1, an
// emoji outside the basic plane 2.
std::size_t Utf16Units(const std::string& text) {
    std::size_t units = 0;
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b & 0xC0) != 0x80) ++units;
        if (b >= 0xF0) ++units;  // outside the basic plane: a surrogate pair
    }
    return units;
}
}  // namespace

int StudentInfo::CurrentYear() {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(LocalNow())};
    return static_cast<int>(day.year());
}

void StudentInfo::SetBabyDataToNormal() {
    gender = 0;
    avatar.clear();
    name = "Vorn kid";
    birthday = YearFirstOfJanuary(CurrentYear() - kDefaultAge);
}

void StudentInfo::SetStudentData(const UserDataInfo& info) {
    id = info.studentId;
    name = info.babyName.value_or("");
    gender = info.gender;
    birthday = info.birthday.value_or("");
    avatar = std::to_string(info.avatar);
    selected = true;
    // Runs last, because a missing name or birthday was stored as empty text just above.
    CheckNull();
}

void StudentInfo::CheckNull() {
    if (birthday.empty()) birthday = YearFirstOfJanuary(CurrentYear() - kDefaultAge);
    if (name.empty()) name = "VORN kid";
}

void StudentInfo::SetBirthday(int age) {
    if (age <= 0) return;
    // In 2025 an age of 5 turns "2019-03-04" into "2020-03-04"; month and day survive.
    const std::string year = std::to_string(CurrentYear() - age);
    // Only the year's own position: the same digits may stand in the day or the time too.
    if (BirthYear(birthday))
        birthday.replace(0, 4, year);
    else
        birthday = year + "-01-01";
}

int StudentInfo::GetAgeInt() const {
    const auto year = BirthYear(birthday);
    if (!year) return kDefaultAge;
    // A birthday in the current year gives 0, raised to 3; one 30 years back gives 18.
    return std::clamp(CurrentYear() - *year, kDefaultAge, kMaxAge);
}

std::string StudentInfo::GetNameSplit() const {
    // This gate counts UTF-16 units, not width: 20 CJK characters are 40 units wide yet come back
    // whole, while 21 go on to the clipping.
    if (Utf16Units(name) <= kShortName) return name;
    return RegexUtil::NewTextClipByLength(kNameWidth, name);
}

}  // namespace folimo
