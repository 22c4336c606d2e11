#include "framework/tools/CommonSystemTool.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace std::chrono;

namespace {

struct TextCase {
    std::string_view in, out;
};

TEST(CommonSystemTool, UrlEncodeKeepsTheSafeSetAndLowerCasesTheRest) {
    constexpr TextCase kCases[] = {
        {"a b", "a%20b"},           {"+", "%2b"},         {":", "%3a"},
        {"\n", "%0a"},              {"\"", "%22"},        {"-_.!*()", "-_.!*()"},
        {"AZaz09", "AZaz09"},       {"你", "%e4%bd%a0"},  {"{\"k\": 1}", "%7b%22k%22%3a%201%7d"},
        {std::string_view("\0\xff", 2), "%00%ff"},
    };
    for (const auto& c : kCases) EXPECT_EQ(CommonSystemTool::UrlEncode(c.in), c.out) << c.in;
    EXPECT_EQ(CommonSystemTool::UrlEncode("a+b c").find('+'), std::string::npos);
}

TEST(CommonSystemTool, TimeZoneTextIsTheSignedOffsetWithoutColons) {
    const std::pair<int, std::string_view> kCases[] = {
        {8 * 3600, "CST +080000"}, {-5 * 3600, "CST -050000"}, {5 * 3600 + 1800, "CST +053000"}, {0, "CST +000000"},
        {-(3 * 3600 + 1800), "CST -033000"},
    };
    for (const auto& [offset, text] : kCases) EXPECT_EQ(CommonSystemTool::TimeZoneText(offset), text) << offset;
}

TEST(CommonSystemTool, LanguageCodesIncludeTheServersOwnCodes) {
    const std::pair<std::string_view, std::string_view> kCases[] = {
        {"ChineseTraditional", "tc"}, {"Finnish", "fu"}, {"ChineseSimplified", "zh"}, {"Chinese", "zh"},
        {"Norwegian", "nn"},         {"SerboCroatian", "sr"}, {"English", "en"}, {"Klingon", ""}, {"", ""},
        {"Unknown", ""},
    };
    for (const auto& [name, code] : kCases) EXPECT_EQ(CommonSystemTool::LanguageCode(name), code) << name;
}

class ChangeSecToMin : public test::TestApp {};

TEST_F(ChangeSecToMin, RoundsUpWithinTheReportedRange) {
    const std::pair<std::int64_t, std::int64_t> kCases[] = {
        {0, 0}, {30, 0}, {31, 1}, {60, 1}, {61, 2}, {900, 15}, {3600, 15}, {-1, 5},
    };
    for (const auto& [sec, min] : kCases) EXPECT_EQ(CommonSystemTool::ChangeSecToMin(sec), min) << sec;
    EXPECT_EQ(log.Errors().size(), 1u) << "only the negative time is an error";
}

DateTime At(year_month_day d, int h, int m) {
    return DateTime(sys_days(d)) + hours(h) + minutes(m);
}

TEST(CommonSystemTool, WeekRunsFromMondayToSundayKeepingTheTimeOfDay) {
    // 2026-03-01 is a Sunday.
    const DateTime sunday = At(2026y / 3 / 1, 14, 30);
    EXPECT_EQ(CommonSystemTool::GetDateTimeWeekFirstDayMon(sunday), At(2026y / 2 / 23, 14, 30));
    EXPECT_EQ(CommonSystemTool::GetDateTimeWeekLastDaySun(sunday), sunday);
    const DateTime monday = At(2026y / 3 / 2, 8, 5);
    EXPECT_EQ(CommonSystemTool::GetDateTimeWeekFirstDayMon(monday), monday);
    EXPECT_EQ(CommonSystemTool::GetDateTimeWeekLastDaySun(monday), At(2026y / 3 / 8, 8, 5));
    const DateTime saturday = At(2026y / 3 / 7, 23, 59);
    EXPECT_EQ(CommonSystemTool::GetDateTimeWeekFirstDayMon(saturday), At(2026y / 3 / 2, 23, 59));
    EXPECT_EQ(CommonSystemTool::GetDateTimeWeekLastDaySun(saturday), At(2026y / 3 / 8, 23, 59));
}

}  // namespace
