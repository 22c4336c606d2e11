/*
 * Common ground for the check-in tests: a fixture that builds on the login one, signed in and set
 * to English, with builders for the server's answers. A test describes its days as Day values,
 * often through Month, and Calendar turns them into the JSON that AnswerPost scripts for a path.
 * Bodies then reads back what was sent there.
 */
#pragma once

#include <string>
#include <vector>

#include "engagement/sign/SginLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "net/LoginTestApp.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"

namespace folimo::test {

// One day of a scripted calendar.
struct Day {
    int type = 2, count = 2, doubled = 0;
    bool claimed = false, today = false;
    // 0 means not set; DayJson then sends the index plus one.
    int checkinDay = 0;
};

// The check-in against scripted answers, with a guest or an account signed in.
class SignApp : public LoginApp {
protected:
    // Too large for 32 bits, so an id narrowed on its way shows up in the posted bodies.
    static constexpr const char* kUserId = "4294967301";

    SignApp() {
        LocaliZationMgr::Init();
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        UserMgr::Instance().SetUserToOther("tok", kUserId);
    }
    static SginLogic& Logic() { return *LogicMgr::Instance().GetLogicObjectByType<SginLogic>(); }
    static void SignInAccount(bool account) { UserMgr::Instance().UserEntity.status = account ? 1 : 0; }

    // rewardsId is 4294967296, or 2^32, plus the index, so it does not fit 32 bits either.
    // checkinId counts from 1.
    static std::string DayJson(const Day& d, int index) {
        json::Json day{{"checkinId", index + 1},          {"rewardsType", d.type},      {"rewardsCount", d.count},
                       {"rewardsDouble", d.doubled},      {"rewardsId", 4294967296 + index}, {"receiveFlag", d.claimed},
                       {"isToday", d.today},              {"checkinDay", d.checkinDay ? d.checkinDay : index + 1}};
        return json::DumpCompact(day);
    }
    // A calendar's data: status, next claim and days.
    static std::string Calendar(int status, const std::vector<Day>& days, int nextType = 2, int nextCount = 2, int month = 5) {
        std::string list;
        for (std::size_t i = 0; i < days.size(); ++i) list += (i ? "," : "") + DayJson(days[i], static_cast<int>(i));
        return R"({"checkinStatus":)" + std::to_string(status) + R"(,"receiveRewardsType":)" + std::to_string(nextType) +
               R"(,"receiveRewardsCount":)" + std::to_string(nextCount) + R"(,"rewardsDouble":0,"dailyRewardsList":[)" + list +
               R"(],"monthInt":)" + std::to_string(month) + "}";
    }
    // n days of hearts with today at index t.
    static std::vector<Day> Month(int n, int t, int todayType = 2) {
        // With t = 3, indices 0 to 2 are claimed and index 3 is today, still unclaimed. A t of -1
        // gives a month with no claims and no today.
        std::vector<Day> days(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) days[static_cast<std::size_t>(i)].claimed = i < t;
        // An index outside the list marks no today, and the check keeps the access in range.
        if (t >= 0 && t < n) {
            days[static_cast<std::size_t>(t)].today = true;
            days[static_cast<std::size_t>(t)].type = todayType;
        }
        return days;
    }
    void AnswerPost(std::string_view path, ScriptedHttpClient::Answer a) { Answer(std::string(path), std::move(a), HttpMethod::Post); }
    std::vector<std::string> Bodies(std::string_view path) const {
        // Compares whole urls and keeps the order of sending, so a test can check both the number
        // and the sequence of requests.
        std::vector<std::string> bodies;
        for (const auto& r : http->requests())
            if (r.url == kHost + std::string(path)) bodies.push_back(r.body);
        return bodies;
    }
};

}  // namespace folimo::test
