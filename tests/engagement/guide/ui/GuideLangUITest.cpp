/*
 * Plays the language choice from the mascot's question to the saved answer. The panel comes in,
 * voices its question and only then offers the two buttons. A tap switches the interface at once
 * and posts the choice; the guide language and canOpen change only when the answer is a success.
 * Scripted answers with a delay let the tests look at the panel while the save is under way, after
 * it fails, and after the panel was closed in the middle of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/guide/GuideManager.h"
#include "engagement/guide/ui/GuideLangUI.h"
#include "engagement/guide/ui/GuidePanelsApp.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTest.h"

namespace folimo::test {
namespace {

constexpr const char* kUpdate = "/api/pb/user/update";
// Seconds of the mascot's coming in, its leaving and the tick beside the chosen language. The
// tests wait by these, so they must match the animations.
constexpr double kIn = 0.6, kOut = 0.5, kTick = 0.6;

class GuideLanguage : public GuidePanelsApp {
protected:
    GuideLangUI* Open() {
        ClassExtent::openUI(this, UILayoutConstants::GuideLangUIPath, UILayoutConstants::GuideLangUIName);
        return Panel();
    }
    static GuideLangUI* Panel() { return ClassExtent::getPanel<GuideLangUI>(nullptr, UILayoutConstants::GuideLangUIName); }
    // A choice counts only when it is both visible and enabled, as the panel starts with the
    // buttons hidden and disabled.
    static bool Choosable(const Ref<Button>& b) { return b && b->node()->activeInHierarchy() && b->interactable(); }
    // Through the coming in and the shipped question, until the choices show.
    bool UntilAsked(GuideLangUI* panel) {
        // Ends just after the coming in, at 0.65 s, when the question has started; how long the
        // question lasts is left to the wait below.
        Advance(kIn + 0.05);
        return RunFramesUntil([panel] { return Choosable(panel->EnBtn) && Choosable(panel->CnBtn); }, 30);
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : RecordedAnalytics().events) names.push_back(e.name);
        return names;
    }
};

TEST_F(GuideLanguage, TheMascotAsksAndOnlyThenTheChoicesShow) {
    GuideLangUI* panel = Open();
    ASSERT_NE(panel, nullptr) << log.All();
    EXPECT_FALSE(panel->EnBtn->node()->activeSelf());
    EXPECT_FALSE(panel->CnBtn->interactable());
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "in");
    Advance(kIn + 0.05);
    // Exactly one clip so far, the question itself, and the mascot speaks as long as it sounds.
    EXPECT_EQ(Played(), std::vector<std::string>{"guide_lang"});
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "speak");
    EXPECT_FALSE(Choosable(panel->EnBtn)) << "not while the question sounds";
    ASSERT_TRUE(UntilAsked(panel));
    EXPECT_EQ(Playing(panel->TigerAnim.get()), "idle");
}

TEST_F(GuideLanguage, AChoiceSwitchesTheInterfaceAtOnceAndASavedOneTicksAndLeaves) {
    struct Case {
        // Compared with the guide language as a number: 1 is English, 2 is Chinese.
        int lang;
        bool saved;
        LanguageTypeVorn interface;
        const char* event;
    };
    const Case kCases[] = {
        {2, false, LanguageTypeVorn::ChineseSimplified, "Click the Chinese button"},
        {2, true, LanguageTypeVorn::ChineseSimplified, "Click the Chinese button"},
        {1, true, LanguageTypeVorn::English, "Click the English button"},
    };
    for (const Case& c : kCases) {
        const std::string name = std::to_string(c.lang) + (c.saved ? " saved" : " failing");
        // Both languages start as the opposite of the choice, so a change can only come from the
        // tap. For choice 2 the interface and the guide start in English.
        LocaliZationMgr::SetLanguage(c.lang == 1 ? LanguageTypeVorn::ChineseSimplified : LanguageTypeVorn::English);
        GuideManager::Instance().SetLangType(c.lang == 1 ? GuideConstant::LangType::Chinese : GuideConstant::LangType::English);
        // Reset in each pass because the manager is shared: a saved pass leaves canOpen true,
        // which would hide a panel that never sets it. The opens are cleared so that toasts are
        // counted for this pass alone.
        GuideManager::Instance().canOpen = false;
        bus().opened.clear();
        // The delayed answer leaves time to check the disabled buttons before the save ends.
        // Replace is used because each pass needs its own answer for the same address.
        http->Replace(HttpMethod::Post, kHost + std::string(kUpdate), (c.saved ? Ok("null") : Code(500, "nope")).After(10));
        GuideLangUI* panel = Open();
        ASSERT_TRUE(UntilAsked(panel)) << name;
        // Earlier sounds, the question among them, are counted here so that the tick's sound can
        // be told apart as exactly one more.
        const std::size_t played = audio->played().size();

        ASSERT_TRUE(ui::Tap(*(c.lang == 1 ? panel->EnBtn : panel->CnBtn)->node())) << name;
        EXPECT_EQ(LocaliZationMgr::CurrentLanguage(), c.interface) << name;
        EXPECT_EQ(Events().back(), c.event) << name;
        EXPECT_FALSE(panel->EnBtn->interactable()) << name << ": no second choice while saving";
        ASSERT_TRUE(RunFramesUntil([&] { return http->pendingCount() == 0 && http->requests().size() > 0; })) << name;
        RunFrames(2);

        // A failed save shows a toast and offers the choices again. The interface keeps the new
        // language while the guide keeps the old one, so the two differ until a later choice is
        // saved. The panel stays open and has to be closed by the test.
        if (!c.saved) {
            EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIName), std::vector<std::string>{"Failed modified"}) << name;
            EXPECT_TRUE(Choosable(panel->EnBtn) && Choosable(panel->CnBtn)) << name;
            EXPECT_EQ(LocaliZationMgr::CurrentLanguage(), c.interface) << name << ": the interface stays switched";
            EXPECT_EQ(GuideManager::Instance().LangType(), GuideConstant::LangType::English) << name;
            EXPECT_FALSE(GuideManager::Instance().canOpen) << name;
            ClassExtent::closeUI(this, UILayoutConstants::GuideLangUIName, false);
            RunFrames(2);
            continue;
        }
        SkeletonGraphic* tick = (c.lang == 1 ? panel->HookEnAnim : panel->HookCnAnim).get();
        SkeletonGraphic* other = (c.lang == 1 ? panel->HookCnAnim : panel->HookEnAnim).get();
        EXPECT_TRUE(Shown(tick->node())) << name;
        EXPECT_FALSE(Shown(other->node())) << name;
        EXPECT_EQ(Playing(tick), "animation1") << name;
        ASSERT_EQ(audio->played().size(), played + 1) << name;
        EXPECT_EQ(audio->played().back().clip, "guide_duigou") << name;
        EXPECT_EQ(Playing(panel->TigerAnim.get()), "out") << name;
        EXPECT_FALSE(GuideManager::Instance().canOpen) << name << ": not before the mascot has left";
        // The panel waits for the longer of the two animations: the tick's 0.6 s against the
        // mascot's 0.5 s, so it is gone after 0.65 s. canOpen turns true only with that.
        Advance(std::max(kOut, kTick) + 0.05);
        EXPECT_EQ(Panel(), nullptr) << name;
        EXPECT_TRUE(GuideManager::Instance().canOpen) << name;
        EXPECT_EQ(static_cast<int>(GuideManager::Instance().LangType()), c.lang) << name;
        RunFrames(2);
    }
}

TEST_F(GuideLanguage, ClosedWhileSavingItLetsNoGuideOpen) {
    // The answer is held back long enough for the panel to be closed while its request is still
    // open. Closing must drop the rest of the sequence, or canOpen would turn true for a panel
    // that has gone.
    http->Route(HttpMethod::Post, kHost + std::string(kUpdate), Ok("null").After(30));
    GuideLangUI* panel = Open();
    ASSERT_TRUE(UntilAsked(panel));
    ASSERT_TRUE(ui::Tap(*panel->CnBtn->node()));
    UIManager::Instance()->BackMainUI();
    Advance(3);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(GuideManager::Instance().canOpen);
}

}  // namespace
}  // namespace folimo::test
