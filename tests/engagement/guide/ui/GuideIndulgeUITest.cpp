/*
 * Checks the rest reminder, whose text may hold 00:00:00 as a placeholder for the time since
 * GuideManager's startTime. Each test moves startTime into the past, opens the panel with a boxed
 * one-line guide and reads the text back. A line with the placeholder starts a timer that rewrites
 * the text each second; a line without it starts none. The timer must end with the panel, however
 * that closes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engagement/guide/GuideManager.h"
#include "engagement/guide/GuideTestApp.h"
#include "engagement/guide/ui/GuideIndulgeUI.h"
#include "engagement/guide/ui/GuidePanelsApp.h"
#include "framework/localization/LocalizationText.h"
#include "framework/time/TovinTimer.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Time.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

class GuideReminder : public GuidePanelsApp {
protected:
    GuideIndulgeUI* Open(const GuideData& guide) {
        // The guide is boxed as it is, unlike the guide panel's open data, which is a shared
        // GuideDataParam.
        ClassExtent::openUI(this, UILayoutConstants::GuideIndulgeUI, UILayoutConstants::GuideIndulgeUIName, MakeBox(guide));
        RunFrames(1);
        return ClassExtent::getPanel<GuideIndulgeUI>(nullptr, UILayoutConstants::GuideIndulgeUIName);
    }
    static GuideData Reminder(const std::string& en, const std::string& zh) {
        GuideActionData line = GuideLine(0);
        line.leadContentEn = en;
        line.leadContentZh = zh;
        return MakeGuide(0, GuideConstant::TriggerType::AppTime, 0, 0, 0, {line});
    }
    // The reminder started that many seconds ago.
    static void StartedAgo(double seconds) { GuideManager::Instance().startTime = Time::time() - seconds; }
    static std::string Shown(GuideIndulgeUI* panel) { return panel->Content->text(); }
};

TEST_F(GuideReminder, TheElapsedTimeStandsForEveryPlaceholderAndCountsEachSecond) {
    // 3725 s is 1 h (3600), 2 min (120) and 5 s, so 01:02:05 is expected in both places of the
    // text; one second later both read 01:02:06.
    StartedAgo(3725);
    GuideIndulgeUI* panel = Open(Reminder("You have read 00:00:00, rest from 00:00:00", "你已经读了00:00:00"));
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_EQ(Shown(panel), "You have read 01:02:05, rest from 01:02:05");
    Advance(1.0);
    EXPECT_EQ(Shown(panel), "You have read 01:02:06, rest from 01:02:06");

    ClassExtent::closeUI(this, UILayoutConstants::GuideIndulgeUIName, false);
    // Only the guide language changes here; the interface stays English. The Chinese text that
    // follows shows that the reminder's line goes by the guide language.
    GuideManager::Instance().SetLangType(GuideConstant::LangType::Chinese);
    StartedAgo(59);
    panel = Open(Reminder("You have read 00:00:00", "你已经读了00:00:00"));
    EXPECT_EQ(Shown(panel), "你已经读了00:00:59");
}

TEST_F(GuideReminder, ATextWithoutThePlaceholderStaysAndNoLineLeavesTheLaidOutText) {
    StartedAgo(10);
    GuideIndulgeUI* panel = Open(Reminder("Time to rest your eyes", "休息一下"));
    EXPECT_EQ(Shown(panel), "Time to rest your eyes");
    EXPECT_EQ(panel->timer, nullptr);
    Advance(3);
    EXPECT_EQ(Shown(panel), "Time to rest your eyes");
    ClassExtent::closeUI(this, UILayoutConstants::GuideIndulgeUIName, false);

    // A guide with no step groups has no line to show, so the text laid out in the panel stays.
    GuideData empty;
    empty.triggerType = 2;
    panel = Open(empty);
    EXPECT_EQ(Shown(panel), "Time for a little rest!");
    // The laid-out text follows the interface language instead, and changes while the panel is
    // open.
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(Shown(panel), "休息一下吧！");
}

TEST_F(GuideReminder, TheCountStopsHoweverTheReminderCloses) {
    enum Exit { CloseButton, BackToHome };
    for (Exit exit : {CloseButton, BackToHome}) {
        StartedAgo(0);
        GuideIndulgeUI* panel = Open(Reminder("00:00:00", "00:00:00"));
        // A shared copy keeps the timer alive after the panel is gone, so its end can still be
        // asked for.
        const std::shared_ptr<TovinTimer> timer = panel->timer;
        ASSERT_NE(timer, nullptr) << exit;
        if (exit == CloseButton)
            ASSERT_TRUE(ui::Tap(*panel->node()->Find("Card/CloseBtn"))) << exit;
        else
            UIManager::Instance()->BackMainUI();
        EXPECT_TRUE(timer->IsDone()) << exit;
        EXPECT_EQ(ClassExtent::getPanel<GuideIndulgeUI>(nullptr, UILayoutConstants::GuideIndulgeUIName), nullptr) << exit;
        RunFrames(2);
    }
}

}  // namespace
}  // namespace folimo::test
