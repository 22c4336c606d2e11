/*
 * Checks the helpers that describe the device as text and those that reckon with dates and
 * durations. URL encoding, zone text and language codes are tested alone, then together through
 * the header, which combines device values, a language code and the zone text passed in. Fixture
 * tests first install a DeviceInfo service or set the profile held by UserMgr, because the helpers
 * read both from there. The date tests share one rule: a week runs from Monday to Sunday.
 */
#include "framework/tools/CommonSystemTool.h"
#include "net/session/UserMgr.h"
#include "platform/device/DeviceInfo.h"
#include "platform/json/Json.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace std::chrono;

namespace {

struct TextCase {
    std::string_view in, out;
};

TEST(CommonSystemTool, UrlEncodeKeepsTheSafeSetAndLowerCasesTheRest) {
    // Encoding works on bytes, so one ideograph of three UTF-8 bytes becomes three escapes. The
    // last case passes its length explicitly, because a plain literal would end at the zero byte.
    constexpr TextCase kCases[] = {
        {"a b", "a%20b"},           {"+", "%2b"},         {":", "%3a"},
        {"\n", "%0a"},              {"\"", "%22"},        {"-_.!*()", "-_.!*()"},
        {"AZaz09", "AZaz09"},       {"你", "%e4%bd%a0"},  {"{\"k\": 1}", "%7b%22k%22%3a%201%7d"},
        {std::string_view("\0\xff", 2), "%00%ff"},
    };
    for (const auto& c : kCases) EXPECT_EQ(CommonSystemTool::UrlEncode(c.in), c.out) << c.in;
    // A plus becomes %2b and a space %20. A bare plus must not remain, since form decoding would
    // turn it into a space.
    EXPECT_EQ(CommonSystemTool::UrlEncode("a+b c").find('+'), std::string::npos);
}

// The input is seconds east of UTC, and the CST prefix stays the same for every offset. For -12600
// the sign has to come off before splitting into 03 hours and 30 minutes, or the minutes would
// carry a minus of their own.
TEST(CommonSystemTool, TimeZoneTextIsTheSignedOffsetWithoutColons) {
    const std::pair<int, std::string_view> kCases[] = {
        {8 * 3600, "CST +080000"}, {-5 * 3600, "CST -050000"}, {5 * 3600 + 1800, "CST +053000"}, {0, "CST +000000"},
        {-(3 * 3600 + 1800), "CST -033000"},
    };
    for (const auto& [offset, text] : kCases) EXPECT_EQ(CommonSystemTool::TimeZoneText(offset), text) << offset;
}

// The codes do not all follow ISO: Finnish is fu here, not fi, and Traditional Chinese is tc. A
// standard language table cannot replace this mapping.
TEST(CommonSystemTool, LanguageCodesIncludeTheServersOwnCodes) {
    const std::pair<SystemLanguage, std::string_view> kCases[] = {
        {SystemLanguage::ChineseTraditional, "tc"}, {SystemLanguage::Finnish, "fu"},
        {SystemLanguage::ChineseSimplified, "zh"},  {SystemLanguage::Chinese, "zh"},
        {SystemLanguage::Norwegian, "nn"},          {SystemLanguage::SerboCroatian, "sr"},
        {SystemLanguage::English, "en"},            {SystemLanguage::Unknown, ""},
    };
    for (const auto& [language, code] : kCases)
        EXPECT_EQ(CommonSystemTool::LanguageCode(language), code) << static_cast<int>(language);
}

class DeviceHeader : public test::TestApp {
protected:
    void UseDevice(std::string os, SystemLanguage language) {
        DeviceInfo::Values v;
        v.deviceModel = "Tab 10";
        // The apostrophe, the space and the plus each need escaping, which the encoded header is
        // checked for.
        v.deviceName = "Mei's tablet+";
        v.operatingSystem = std::move(os);
        v.deviceUniqueIdentifier = "install-1";
        v.systemLanguage = language;
        // The service must be installed before the header is built, as the header takes its device
        // values from it.
        rt().InstallService<DeviceInfo>(std::make_unique<DeviceInfo>(v));
    }
};

TEST_F(DeviceHeader, DeviceJsonIsIndentedInOrderWithTheSystemCutAtItsFirstSlash) {
    UseDevice("Android OS 13 / API-33 (TP1A)", SystemLanguage::Finnish);
    // The whole text is compared, so key order and the two-space indent count too. The system text
    // is cut before the slash and not trimmed, which leaves the space after 13.
    EXPECT_EQ(CommonSystemTool::GetHeader("CST +080000"),
              "{\n"
              "  \"os_type\": \"android\",\n"
              "  \"device_model\": \"Tab 10\",\n"
              "  \"device_brand\": \"Mei's tablet+\",\n"
              "  \"device_uuid\": \"install-1\",\n"
              "  \"os_ver\": \"Android OS 13 \",\n"
              "  \"app_ver\": \"1.0.0\",\n"
              "  \"eLng\": \"fu\",\n"
              "  \"eTz\": \"CST +080000\"\n"
              "}");
    const std::string encoded = CommonSystemTool::UrlEncode(CommonSystemTool::GetHeader("CST +080000"));
    EXPECT_NE(encoded.find("Mei%27s%20tablet%2b"), std::string::npos) << encoded;
    EXPECT_NE(encoded.find("CST%20%2b080000"), std::string::npos);
}

// An unknown language still has its key in the header, with an empty value. The text is parsed
// here because layout is covered by the test above.
TEST_F(DeviceHeader, SystemWithoutSlashIsSentWholeAndAnUnknownLanguageAsEmpty) {
    UseDevice("Linux 6.1 generic", SystemLanguage::Unknown);
    auto info = json::ParseJson(CommonSystemTool::GetHeader("CST -050000"));
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["os_ver"], "Linux 6.1 generic");
    EXPECT_EQ((*info)["eLng"], "");
    EXPECT_EQ((*info)["device_uuid"], "install-1") << "no host id: the platform's identifier";
    EXPECT_EQ(CommonSystemTool::CheckAndSetUserLanguage(), "");
}

TEST_F(DeviceHeader, WeeksFromTheAccountsCreationOnMayBeBrowsed) {
    // Has to come before the profile is set: with no creation time to compare, even the earliest
    // date is accepted.
    EXPECT_TRUE(CommonSystemTool::JudgeCreateTimeInWeek(DateTime{})) << "no account";
    CreatUserInfoNew profile;
    profile.createTime = "2026-03-04 10:00:00";  // a Wednesday
    UserMgr::Instance().UserInfoNew = profile;
    using namespace std::chrono;
    // Nine in the morning on Monday lies before the creation moment on Wednesday, yet it is
    // accepted. The limit is the start of the creation week, not the creation time itself.
    const auto day = [](year_month_day d) { return DateTime(sys_days(d)) + hours(9); };
    EXPECT_FALSE(CommonSystemTool::JudgeCreateTimeInWeek(day(2026y / 3 / 1)));  // the Sunday before
    EXPECT_TRUE(CommonSystemTool::JudgeCreateTimeInWeek(day(2026y / 3 / 2)));   // that Monday
    EXPECT_TRUE(CommonSystemTool::JudgeCreateTimeInWeek(day(2026y / 3 / 8)));   // that Sunday
    EXPECT_TRUE(CommonSystemTool::JudgeCreateTimeInWeek(day(2026y / 6 / 1)));   // later weeks too
}

class ChangeSecToMin : public test::TestApp {};

// Up to 30 seconds count as no minute; beyond that a started minute is a full one, so 61 gives 2.
// Results stop at 15, which is why 3600 does not give 60. A negative time logs an error and yields
// 5.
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

// Sunday closes the week instead of opening it, so its Monday is six days back: 1 March goes to 23
// February, across the month's end. Saturday the 7th goes back five days and forward one.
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
