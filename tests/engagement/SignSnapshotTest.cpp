/*
 * Draws the check-in page and the panels that go with it, in English and then in Chinese, and
 * keeps a picture of each state. One scripted month feeds the page and a matching one the history,
 * with the clock set to the day marked as today. The pictures are not compared with anything here;
 * the one assertion is that the page opened. Whatever lies over the page is closed before the next
 * panel is drawn.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engagement/SignTestApp.h"
#include "engagement/sign/ui/SignItem.h"
#include "engagement/sign/ui/SignUI.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

// The check-in's panels drawn at full size in both languages, for a look by eye.
class SignSnapshots : public SignApp {};

TEST_F(SignSnapshots, ThePanelsDrawInBothLanguages) {
    Screen::SetResolution(1920, 1080);
    // 20 May is index 19 of the month below, whose indices count from 0.
    wallClock().Set(std::chrono::sys_days(std::chrono::year(2026) / 5 / 20) + std::chrono::hours(12));
    std::vector<Day> days = Month(31, 19);
    // These are indices too, so 4 means the fifth day. Index 21 is left with the default hearts
    // reward, which is what the tip opened below describes.
    for (int d : {4, 14, 24}) days[static_cast<std::size_t>(d)].type = 3;
    for (int d : {6, 13, 20, 27}) days[static_cast<std::size_t>(d)].type = 1;
    for (int d : {2, 9, 16, 23}) days[static_cast<std::size_t>(d)].doubled = 1;
    // The 13th is missed here and in the history alike. That leaves 18 claims in the 19 days
    // before today, the beforeCheckinCount sent below.
    days[12].claimed = false;
    days[19].count = 2;
    std::string history;
    for (int d = 1; d <= 31; ++d)
        history += (d > 1 ? "," : "") + DayJson(Day{2, 2, 0, d < 20 && d != 13, d == 20, d}, d - 1);
    AnswerPost("/api/pb/checkin/user/list", Ok(Calendar(1, days, 2, 2)));
    AnswerPost("/api/pb/checkin/user/tips/get", Ok(R"({"rewardName":"2 hearts","rewardRemark":"Hearts open the sticker eggs."})"));
    AnswerPost("/api/pb/checkin/user/history/list",
               Ok(R"({"year":2026,"monthInt":5,"beforeCheckinCount":18,"dailyRewardsList":[)" + history + "]}"));
    // The answers are scripted once and serve both rounds. The language changes while the page is
    // closed, so the page is built in it.
    for (auto [language, suffix] : {std::pair{LanguageTypeVorn::English, "en"}, std::pair{LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        LocaliZationMgr::SetLanguage(language);
        const std::string tag = std::string("-") + suffix;
        ClassExtent::openUI(nullptr, UILayoutConstants::SignUIPath, UILayoutConstants::SignName);
        RunFrames(4);
        auto* page = ClassExtent::getPanel<SignUI>(nullptr, UILayoutConstants::SignName);
        ASSERT_NE(page, nullptr) << log.All();
        KeepSnapshot(DrawScreen(), "sign-page" + tag);

        ui::Tap(*page->itemList[21]->RewardBtn->node());
        RunFrames(3);
        KeepSnapshot(DrawScreen(), "sign-tip" + tag);
        ClassExtent::closeUI(nullptr, UILayoutConstants::GiftTipsUIName, true);
        RunFrames(1);

        page->OnRuleBtnCall();
        RunFrames(2);
        KeepSnapshot(DrawScreen(), "sign-rules" + tag);
        ClassExtent::closeUI(nullptr, UILayoutConstants::SignRuleUIName, false);

        ClassExtent::openUI(nullptr, UILayoutConstants::SignUpTipPath, UILayoutConstants::SignUpTipName);
        RunFrames(2);
        KeepSnapshot(DrawScreen(), "sign-signup" + tag);
        ClassExtent::closeUI(nullptr, UILayoutConstants::SignUpTipName, false);

        page->OnRecords();
        RunFrames(3);
        KeepSnapshot(DrawScreen(), "sign-history" + tag);
        ClassExtent::closeUI(nullptr, UILayoutConstants::SignRecordsUIName, false);
        ClassExtent::closeUI(nullptr, UILayoutConstants::SignName, false);
        RunFrames(2);
    }
}

}  // namespace
}  // namespace folimo::test
