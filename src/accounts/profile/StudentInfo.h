#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Entity.h"

namespace folimo {

struct UserDataInfo;

// One child profile of a parent account ("student" to the server).
struct StudentInfo {
    std::int64_t id = 0;  // 0 for the local default profile
    std::string name;
    std::string avatar;  // locally the decimal index of a built-in head picture
    std::string birthday;
    int gender = 0;  // 0 not set, 1 boy, 2 girl
    bool selected = false;
    std::string classInfo;
    int applyStatus = 0;  // 1 not linked, 2 approved, 3 pending
    std::int64_t applyId = 0;
    bool studentNoSelect = false;
    std::string token;
    std::int64_t seatId_ = 0;  // the server's key has the underscore
    std::string classCode;
    std::string teacherName;

    StudentInfo() = default;
    // The default profile; the text is not used.
    explicit StudentInfo(const std::string&) { SetBabyDataToNormal(); }

    void SetBabyDataToNormal();
    void SetStudentData(const UserDataInfo& info);
    void CheckNull();
    bool SeatStatus() const { return applyStatus == 2; }
    // The year of the birthday becomes the current year minus age; ages of 0 or less change nothing.
    void SetBirthday(int age);
    // Years only, clamped to 3..18; 3 for an empty or unreadable birthday.
    int GetAgeInt() const;
    std::string GetAgeString() const { return std::to_string(GetAgeInt()); }
    // Names over 20 characters are cut to 20 width units (CJK counts 2) and get "...".
    std::string GetNameSplit() const;

    // The current year of the wall clock.
    static int CurrentYear();
};
FOLIMO_ENTITY(StudentInfo, id, name, avatar, birthday, gender, selected, classInfo, applyStatus, applyId,
              studentNoSelect, token, seatId_, classCode, teacherName)

}  // namespace folimo
