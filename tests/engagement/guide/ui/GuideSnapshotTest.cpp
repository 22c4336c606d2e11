/*
 * Draws the guide panels over the check-in page and keeps one picture of each for each language.
 * For every language the test sets the interface and guide languages, then opens the guide, the
 * language choice and the reminder in turn, going back to the home screen after each so that no
 * panel shows in the next picture. Apart from the check that the check-in page opened, nothing is
 * compared here; the pictures are the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engagement/SignTestApp.h"
#include "engagement/guide/GuideData.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/guide/GuideTestApp.h"
#include "engagement/sign/ui/SignUI.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Screen.h"

namespace folimo::test {
namespace {

// The finger element of the check-in page's claim button, as an index into the finger elements.
constexpr int kSignButton1 = 6;

// The guide panels drawn at full size in both languages, for a look by eye: the mascot
// pointing at the check-in page's claim, the language choice and the reminder.
class GuideSnapshots : public SignApp {};

// One group of one line with a text for each language and no voice. With element 0 there is no
// finger, which suits the reminder.
GuideData Line(std::string en, std::string zh, int element) {
    GuideActionData line = GuideLine(element);
    line.leadContentEn = std::move(en);
    line.leadContentZh = std::move(zh);
    GuideData guide = MakeGuide(0, GuideConstant::TriggerType::OpenUI, 0, 0, 0, {line});
    guide.leadType = 2;
    return guide;
}

TEST_F(GuideSnapshots, ThePanelsDrawInBothLanguages) {
    Screen::SetResolution(1920, 1080);
    AnswerPost("/api/pb/checkin/user/list", Ok(Calendar(1, Month(7, 2))));
    for (auto [language, suffix] : {std::pair{LanguageTypeVorn::English, "en"}, std::pair{LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        const bool chinese = language == LanguageTypeVorn::ChineseSimplified;
        LocaliZationMgr::SetLanguage(language);
        // The two settings are separate: the interface language picks the panels' own texts, the
        // guide language picks the text of the line. Both must change for a picture in one
        // language.
        GuideManager::Instance().SetLangType(chinese ? GuideConstant::LangType::Chinese : GuideConstant::LangType::English);
        const std::string tag = std::string("-") + suffix;

        ClassExtent::openUI(nullptr, UILayoutConstants::SignUIPath, UILayoutConstants::SignName);
        RunFrames(4);
        GuideData guide = Line("Tap here to collect today's reward!", "点这里领取今天的奖励吧！", kSignButton1);
        // The page must be open before the guide, as the finger's target is looked up in it.
        guide.UiBase = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::SignName);
        ASSERT_NE(guide.UiBase.get(), nullptr) << log.All();
        ClassExtent::openUI(nullptr, UILayoutConstants::GuideUIPath, UILayoutConstants::GuideUIName,
                            std::make_shared<GuideDataParam>(guide, 0));
        // A second outlasts the mascot's 0.6 s coming in, after which the text and the finger
        // show.
        Advance(1);
        KeepSnapshot(DrawScreen(), "guide-sign" + tag);
        UIManager::Instance()->BackMainUI();
        RunFrames(2);

        ClassExtent::openUI(nullptr, UILayoutConstants::GuideLangUIPath, UILayoutConstants::GuideLangUIName);
        // Far longer than for the guide, because the language panel voices its question before it
        // shows the choices.
        Advance(12);
        KeepSnapshot(DrawScreen(), "guide-language" + tag);
        UIManager::Instance()->BackMainUI();
        RunFrames(2);

        // 1234 s is 20 min and 34 s, so the reminder reads 00:20:34. It is set right before the
        // opening, as the count goes on with the clock.
        GuideManager::Instance().startTime = Time::time() - 1234;
        ClassExtent::openUI(nullptr, UILayoutConstants::GuideIndulgeUI, UILayoutConstants::GuideIndulgeUIName,
                            MakeBox(Line("You have been reading for 00:00:00. Time for a little rest!",
                                         "你已经读了00:00:00啦，休息一下眼睛吧！", 0)));
        RunFrames(2);
        KeepSnapshot(DrawScreen(), "guide-reminder" + tag);
        UIManager::Instance()->BackMainUI();
        RunFrames(2);
    }
}

}  // namespace
}  // namespace folimo::test
