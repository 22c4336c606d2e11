/*
 * Checks the child profile record by itself: its defaults, the age derived from a birthday and the
 * reverse, the shortened display name, and filling from server data. Expected ages and years count
 * from the fixed test year 2026.
 */
#include <gtest/gtest.h>

#include <string>

#include "accounts/profile/StudentInfo.h"
#include "net/entities/UserDataInfo.h"
#include "platform/json/Json.h"
#include "support/TestApp.h"

namespace folimo::test {
namespace {

// The test clock stands at 2026-01-01.
class StudentInfoTest : public TestApp {};

StudentInfo WithBirthday(std::string birthday) {
    StudentInfo info;
    info.birthday = std::move(birthday);
    return info;
}

// The default birthday is 2026 − 3 = 2023. The string constructor ignores its argument, while
// CheckNull() fills the blanks of an empty profile; their default names differ in case.
TEST_F(StudentInfoTest, TheDefaultProfileIsThreeYearsOldAndUnnamedOnesGetTheCapitalisedName) {
    const StudentInfo normal(std::string("ignored"));
    EXPECT_EQ(normal.name, "Vorn kid");
    EXPECT_EQ(normal.birthday, "2023-1-1");
    EXPECT_EQ(normal.id, 0);
    EXPECT_EQ(normal.gender, 0);
    EXPECT_EQ(normal.avatar, "");

    StudentInfo blank;
    blank.CheckNull();
    EXPECT_EQ(blank.name, "VORN kid");
    EXPECT_EQ(blank.birthday, "2023-1-1");
}

// Month and day do not count: 2020-12-31 gives 2026 − 2020 = 6. Then the limits apply: 2001 gives
// 25, cut to 18, and 2026 gives 0, raised to 3. Unreadable text also gives 3.
TEST_F(StudentInfoTest, AgeCountsYearsOnlyAndStaysWithinThreeToEighteen) {
    struct Case { const char* birthday; int age; };
    for (const Case c : {Case{"2001-1-1", 18}, {"2026-1-1", 3}, {"", 3}, {"2019-01-01T00:00:00.000Z", 7},
                         {"abc", 3}, {"2020-12-31", 6}}) {
        EXPECT_EQ(WithBirthday(c.birthday).GetAgeInt(), c.age) << c.birthday;
        EXPECT_EQ(WithBirthday(c.birthday).GetAgeString(), std::to_string(c.age)) << c.birthday;
    }
}

// Age 5 gives the year 2026 − 5 = 2021 and the rest of the text stays. Text too short to hold a
// year is replaced by a whole date, and age 0 changes nothing.
TEST_F(StudentInfoTest, SetBirthdayWritesTheYearPositionOnly) {
    struct Case { const char* before; int age; const char* after; };
    for (const Case c : {Case{"2019-1-1", 5, "2021-1-1"}, {"", 5, "2021-01-01"}, {"99", 5, "2021-01-01"},
                         {"2019-1-1", 0, "2019-1-1"}, {"2020-12-20", 5, "2021-12-20"},
                         {"2019-01-01T00:00:00.000Z", 4, "2022-01-01T00:00:00.000Z"}}) {
        StudentInfo info = WithBirthday(c.before);
        info.SetBirthday(c.age);
        EXPECT_EQ(info.birthday, c.after) << c.before << " at " << c.age;
    }
}

TEST_F(StudentInfoTest, LongNamesAreCutToTwentyWidthUnitsWithoutSplittingACharacter) {
    const std::string letters19 = "abcdefghijklmnopqrs";
    struct Case { std::string name, shown; };
    // After nineteen letters a Chinese character no longer fits and is dropped whole, as is the
    // four-byte emoji.
    for (const Case& c : {Case{letters19 + "t", letters19 + "t"},
                          {"abcdefghijklmnopqrstuvwxyz", letters19 + "t..."},
                          {letters19 + "中文", letters19 + "..."},
                          {"一二三四五六七八九十一", "一二三四五六七八九十一"},
                          {letters19 + "\xF0\x9F\x98\x80", letters19 + "..."}}) {
        StudentInfo info;
        info.name = c.name;
        EXPECT_EQ(info.GetNameSplit(), c.shown) << c.name;
    }
}

TEST_F(StudentInfoTest, TheUserInformationFillsASelectedProfile) {
    UserDataInfo data;
    ASSERT_TRUE(FromJson(json::Json::parse(R"({"studentId":7,"babyName":"","gender":2,"birthday":"2020-1-1",
                                               "avatar":4})"),
                         data));
    StudentInfo info;
    info.SetStudentData(data);
    EXPECT_EQ(info.id, 7);
    EXPECT_EQ(info.name, "VORN kid");
    EXPECT_EQ(info.gender, 2);
    EXPECT_EQ(info.birthday, "2020-1-1");
    // The avatar arrives as a number and is kept as text.
    EXPECT_EQ(info.avatar, "4");
    EXPECT_TRUE(info.selected);
}

TEST_F(StudentInfoTest, TheSeatKeyKeepsItsUnderscore) {
    StudentInfo info;
    ASSERT_TRUE(FromJson(json::Json::parse(R"({"id":8,"seatId_":55,"applyStatus":2})"), info));
    EXPECT_EQ(info.seatId_, 55);
    EXPECT_TRUE(info.SeatStatus());
    EXPECT_TRUE(ToJson(info).contains("seatId_"));
}

}  // namespace
}  // namespace folimo::test
