/*
 * Opens a guide over the real home screen and checks that it points at the first book card, with
 * the pager brought back to its start and kept from scrolling until the guide ends. Scripted
 * category data gives the pager two pages to move between. The fixture sets up audio and the guide
 * language before a home screen exists; OpenGuide then ties a one-line guide to that screen and
 * waits for the mascot. The test runs once for each way out and closes the home screen between
 * passes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engagement/guide/GuideData.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/guide/GuideTestApp.h"
#include "engagement/guide/ui/GuideUI.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/HomeApp.h"
#include "home/main/MainUI.h"
#include "home/tabs/MainPageView.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

constexpr int kShowPos12 = 1;  // the finger element of the home pager's first card

// Two categories of one book card each.
std::string TwoCategories() {
    std::string list;
    for (int id : {1, 2}) {
        const std::string tiles = R"([{"name":"t","contentType":3,"rowNum":1,"rowNumSort":0,"pictureBookList":[{"bookCode":"B)" +
                                  std::to_string(id) + R"(","customCoverType":1}]}])";
        // The comma goes in front of the second category only, so ids 1 and 2 join into a valid
        // JSON array, with books B1 and B2 and names ending in the same number.
        list += std::string(id > 1 ? "," : "") + R"({"categoryId":)" + std::to_string(id) + R"(,"categoryName":"类)" + std::to_string(id) +
                R"(","categoryEnName":"C)" + std::to_string(id) +
                R"(","categoryPositionList":[{"positionType":1,"categoryPositionContentList":)" + tiles + "}]}";
    }
    return R"({"code":200,"data":{"homeCategory":{"categoryList":[)" + list + R"(]},"homeFunctionList":[]}})";
}

class GuideOnHome : public HomeApp {
protected:
    GuideOnHome() {
        rt().InstallService<AudioOutput>(std::make_unique<RecordingAudioOutput>());
        // A language chosen before: the home screen's guide start asks for none.
        GuideManager::Instance().SetLangType(GuideConstant::LangType::English);
    }

    // UiBase ties the guide to the home screen, where the panel looks up the finger element. The
    // wait of 0.7 s outlasts the mascot's coming in, since the line and its target are set only
    // after that.
    GuideUI* OpenGuide(MainUI* home) {
        GuideActionData line = GuideLine(kShowPos12);
        line.leadContentEn = "Look at this book";
        GuideData guide = MakeGuide(0, GuideConstant::TriggerType::OpenUI, 0, 0, 0, {line});
        guide.UiBase = home;
        ClassExtent::openUI(this, UILayoutConstants::GuideUIPath, UILayoutConstants::GuideUIName,
                            std::make_shared<GuideDataParam>(guide, 0));
        Advance(0.7, 0.01);
        return ClassExtent::getPanel<GuideUI>(nullptr, UILayoutConstants::GuideUIName);
    }
    static ScrollRect* Pager(MainUI* home) { return home->pageScrollView->_scrollRect.get(); }
};

TEST_F(GuideOnHome, TheFirstCardIsPointedAtWithThePagerAtItsStartAndHeldUntilTheGuideEnds) {
    enum Exit { TapTarget, CloseButton };
    for (Exit exit : {TapTarget, CloseButton}) {
        MainUI* home = ReadyHome(TwoCategories());
        ASSERT_NE(home, nullptr) << log.All();
        ASSERT_NE(home->FirstHomeItem(), nullptr);
        // With two categories, page 1 lies at the far end of the pager. A position above 0.5 here
        // proves that the later return to 0 is the guide's doing.
        home->GotoCategoryPageStart(1);
        Advance(1, 0.01);
        ASSERT_GT(Pager(home)->horizontalNormalizedPosition(), 0.5) << exit;

        GuideUI* panel = OpenGuide(home);
        ASSERT_NE(panel, nullptr) << log.All();
        EXPECT_EQ(panel->targetNode.get(), home->FirstHomeItem()) << exit;
        EXPECT_FALSE(Pager(home)->horizontal) << exit;
        Advance(1, 0.01);
        EXPECT_NEAR(Pager(home)->horizontalNormalizedPosition(), 0, 1e-3) << exit;

        if (exit == TapTarget) {
            ASSERT_NE(panel->targetBtn.get(), nullptr);
            panel->targetBtn->onClick.Invoke();
        } else {
            ASSERT_TRUE(ui::Tap(*panel->CloseBtn->node()));
        }
        // Checked without running a frame: the pager must be released by the exit itself, not once
        // the mascot has left.
        EXPECT_TRUE(Pager(home)->horizontal) << exit;
        // The home screen outlives BackMainUI, so it is closed by name first and the next pass
        // starts from a new one.
        ClassExtent::closeUI(this, UILayoutConstants::MainUIName, false);
        UIManager::Instance()->BackMainUI();
        RunFrames(3);
    }
}

}  // namespace
}  // namespace folimo::test
