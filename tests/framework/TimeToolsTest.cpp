/*
 * Checks the time helpers: duration text, the current UTC time, parsing of the server and local
 * formats, and a counter of reading seconds. The wall clock and frames are set by hand, so the
 * results are exact. Parsers answer unreadable text with the zero date instead of throwing. The
 * counter runs as a task that adds one after each second waited, so stopping it does not cut short
 * the wait already begun.
 */
#include "framework/time/TimeTools.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace std::chrono;

namespace {

class TimeToolsTest : public test::TestApp {};

TEST_F(TimeToolsTest, IntToTimeDoesNotWrapAtADay) {
    // 3725 is 1 × 3600 + 2 × 60 + 5. 360000 is a hundred hours, so the hour field grows to three
    // digits instead of starting over at 24.
    const std::pair<int, std::string_view> kCases[] = {{3725, "01:02:05"}, {360000, "100:00:00"}, {0, "00:00:00"}, {59, "00:00:59"}};
    for (const auto& [sec, text] : kCases) EXPECT_EQ(TimeTools::IntToTime(sec), text) << sec;
}

TEST_F(TimeToolsTest, CurrentUtcTimeComesFromTheWallClock) {
    wallClock().Set(sys_days{2026y / 5 / 26} + hours{15} + minutes{49} + seconds{59});
    // With eight hours of offset the local time would read 23:49:59, so a mix-up of local and UTC
    // cannot pass.
    wallClock().SetUtcOffset(8 * 3600);
    EXPECT_EQ(TimeTools::GetCurrentUTCTime(), "2026-05-26 15:49:59");
}

TEST_F(TimeToolsTest, ServerFormatParsesAndBadTextsGiveTheZeroDate) {
    EXPECT_EQ(TimeTools::StrToUtcTimeServerFormat("2022-05-26T15:49:59Z"),
              DateTime(sys_days{2022y / 5 / 26}) + hours{15} + minutes{49} + seconds{59});
    EXPECT_EQ(TimeTools::StrToUtcTimeServerFormat("9999-12-31T23:59:59Z"),
              DateTime(sys_days{9999y / 12 / 31}) + hours{23} + minutes{59} + seconds{59});
    EXPECT_TRUE(log.Errors().empty());
    const std::string_view kBad[] = {
        "2022-05-26 15:49:59",   // no T or Z
        "2022-05-26T15:49:59.5Z",  // fractional seconds
        "2022-05T15:49:59Z",     // a missing piece
        "2022-13-26T15:49:59Z",  // no such month
        "0000-05-26T15:49:59Z",  // no such year
        "10000-01-01T00:00:00Z",
        "2022-05-26T25:00:00Z",
        "",
    };
    for (auto text : kBad) EXPECT_EQ(TimeTools::StrToUtcTimeServerFormat(text), TimeTools::ZeroDate()) << text;
    // One logged error per bad text, the empty one included; the good texts above logged none.
    EXPECT_EQ(log.Errors().size(), std::size(kBad));
}

TEST_F(TimeToolsTest, LocalFormatIsReadExactly) {
    EXPECT_EQ(TimeTools::StrToUtcTimeLocalFormat("2026-01-02 03:04:05"),
              DateTime(sys_days{2026y / 1 / 2}) + hours{3} + minutes{4} + seconds{5});
    // Fails in turn on missing zero padding, the wrong separator, missing seconds, and letters
    // where digits belong.
    const std::string_view kBad[] = {"2026-1-2 03:04:05", "2026-01-02T03:04:05", "2026-01-02 03:04", "abcd-ef-gh ij:kl:mn"};
    for (auto text : kBad) EXPECT_EQ(TimeTools::StrToUtcTimeLocalFormat(text), TimeTools::ZeroDate()) << text;
    EXPECT_EQ(TimeTools::FormatLocalFormat(TimeTools::StrToUtcTimeLocalFormat("2026-12-31 23:59:59")), "2026-12-31 23:59:59");
}

TEST_F(TimeToolsTest, MirelCounterCountsSecondsAndStopsAfterTheWaitInProgress) {
    TimeTools::StartRecordMirelReadTime().Forget();
    Advance(3.5, 0.1);
    EXPECT_EQ(TimeTools::MirelReadTime(), 3);
    EXPECT_EQ(TimeTools::StuopRecordMirelReadTime(), 3);
    // The stop came at 3.5 s, inside the fourth wait. That wait finishes at 4.0 s and adds its
    // second, then the task ends.
    Advance(3.0, 0.1);
    EXPECT_EQ(TimeTools::MirelReadTime(), 4) << "the wait in progress still adds one";
    EXPECT_FALSE(TimeTools::RecordingTime());
}

TEST_F(TimeToolsTest, RestartedMirelCounterIsNotDoubledByTheOldOne) {
    TimeTools::StartRecordMirelReadTime().Forget();
    Advance(0.5, 0.1);
    // The first task still waits until 1.0 s when the second starts at 0.5 s. By 2.55 s the new
    // one has counted at 1.5 s and 2.5 s; any count from the old one would push the total above
    // two.
    TimeTools::StuopRecordMirelReadTime();
    TimeTools::StartRecordMirelReadTime().Forget();
    Advance(2.05, 0.1);
    EXPECT_EQ(TimeTools::MirelReadTime(), 2);
}

TEST_F(TimeToolsTest, MirelCounterEndsAtMostAt1001) {
    TimeTools::StartRecordMirelReadTime().Forget();
    // Longer than the limit, so the counter must end by itself and clear the recording flag
    // without a stop call.
    Advance(1100, 0.5);
    EXPECT_EQ(TimeTools::MirelReadTime(), 1001);
    EXPECT_FALSE(TimeTools::RecordingTime());
}

}  // namespace
