#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engagement/guide/GuideData.h"
#include "engagement/guide/GuideManager.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"

namespace folimo::test {

inline constexpr std::string_view kPlainPanelPath = "prefabs/UI/Test/PlainPanel";

// A line pointing at a finger element, with its voices.
GuideActionData GuideLine(int element, std::string voiceEn = "", std::string voiceZh = "");
// A guide of one step group made of these lines.
GuideData MakeGuide(std::int64_t id, GuideConstant::TriggerType type, int rate, int page, int minutes = 0,
                    std::vector<GuideActionData> lines = {GuideLine(0)});

// The guide engine over plain stand-in pages ("MainUIPreName", "SignUIName", ...) against
// scripted answers; the guide panels themselves are seen as the opens the bus carries.
class GuideApp : public LoginApp {
protected:
    GuideApp();

    static GuideManager& Guides() { return GuideManager::Instance(); }
    // A plain panel of that name, opened through the bus; null unless it is on top.
    UIBase* OpenPage(std::string_view name);
    void ClosePage(std::string_view name, bool hide = false);
    // The local date and time of the wall clock (UTC offset 8 h).
    void SetLocalTime(std::chrono::sys_days day, std::chrono::hours hour = std::chrono::hours(10));

    // The guide panels asked for, in order.
    std::vector<const GuideDataParam*> GuideOpens();
    // The reminders asked for (the reminder panel's open data is its guide).
    std::vector<const GuideData*> ReminderOpens();
    int OpensOf(std::string_view name);
};

}  // namespace folimo::test
