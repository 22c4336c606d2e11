/*
 * Checks the localised text and character animation components as they come out of a JSON layout,
 * through language switches, activation and destruction. Place reads the layout, gives the hero
 * its skeleton, puts a copy in the scene and records each animation start in starts. Text follows
 * a switch at once, while the animation changes at the end of a frame, so the animation tests run
 * frames before they look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationAnimControll.h"
#include "framework/localization/LocalizationText.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/resources/LayoutReader.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Font.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

// The animation names must match en_animaName and zh_animaName in the layout below.
constexpr const char* kSkeleton = R"({"animations": {"hello_en": {"duration": 1}, "hello_zh": {"duration": 1}}})";

constexpr const char* kLayout = R"({
  "name": "Tip",
  "children": [
    {"name": "Title", "components": [{"type": "LocalizationText", "KeyString": "PRIVACYPOLICY_BUTTON_2",
      "fontSize": 30, "alignment": "MiddleCenter", "color": "#FF0000", "UseDefaultZHFont": false,
      "CustomFont": "Font/Mostardesign - Sofia Pro Soft Regular"}]},
    {"name": "Plain", "components": [{"type": "LocalizationText", "IsOpenLocalize": false, "text": "as written",
      "font": "Font/FZY4J"}]},
    {"name": "Hero", "components": [{"type": "SkeletonGraphic"},
      {"type": "LocalizationAnimControll", "CheAnim": "Hero", "en_animaName": "hello_en", "zh_animaName": "hello_zh"}]}
  ]
})";

class LocaWidgets : public test::TestApp {
protected:
    LocaWidgets() { LocaliZationMgr::Init(); }

    // The layout placed in the scene, with the hero's skeleton given and its starts traced.
    Node* Place() {
        std::vector<std::string> errors;
        layout_ = ReadLayout(kLayout, "Tip.json", errors);
        EXPECT_TRUE(layout_) << (errors.empty() ? "" : errors[0]);
        if (!layout_) return nullptr;
        std::string error;
        auto data = SkeletonData::Parse(kSkeleton, "hero", error);
        // Set on the layout's own node before Instantiate, so the copy already has a skeleton when
        // it enters the scene.
        layout_->Find("Hero")->GetComponent<SkeletonGraphic>()->SetSkeletonData(
            std::make_shared<const SkeletonData>(std::move(*data)));
        placed_ = Node::Instantiate(*layout_);
        // Added to the placed copy before any frame has run, so the very first start is recorded
        // too.
        Hero()->animationState().Start.AddListener([this](TrackEntry& e) { starts.push_back(e.animationName); });
        return placed_;
    }
    SkeletonGraphic* Hero() const { return placed_ ? placed_->Find("Hero")->GetComponent<SkeletonGraphic>() : nullptr; }
    std::string Playing() const {
        // The entry is null while nothing plays. An animation that does not loop also gives "", so
        // a test that expects a name checks looping as well.
        auto entry = Hero()->animationState().GetCurrent(0);
        return entry && entry->loop ? entry->animationName : "";
    }

    std::vector<std::string> starts;

private:
    std::unique_ptr<Node> layout_;
    Node* placed_ = nullptr;
};

TEST_F(LocaWidgets, LayoutsSetLocalisedTextsAsTextsWithTheirKeysAndFlags) {
    Node* tip = Place();
    ASSERT_TRUE(tip);
    auto* title = tip->Find("Title")->GetComponent<LocalizationText>();
    // The layout gives this node only a key, so the text must have come from the English table.
    EXPECT_EQ(title->text(), "Cancel");
    EXPECT_EQ(title->fontSize, 30);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    // English keeps its own font although the layout names a custom one; the custom font counts
    // for Chinese, where UseDefaultZHFont is false.
    EXPECT_EQ(title->font(), LocaliZationMgr::EnFont());

    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(title->text(), "取消");
    ASSERT_TRUE(title->font());
    EXPECT_EQ(title->font(), title->CustomFont) << "Chinese is set to use the custom font";
    EXPECT_EQ(title->font()->name, "Mostardesign - Sofia Pro Soft Regular");

    auto* plain = tip->Find("Plain")->GetComponent<LocalizationText>();
    // With IsOpenLocalize false neither the loaded table nor the switch to Chinese above has
    // touched the text.
    EXPECT_EQ(plain->text(), "as written");
    ASSERT_TRUE(plain->font());
    EXPECT_EQ(plain->font()->name, "FZY4J");
}

TEST_F(LocaWidgets, TheCharacterPlaysTheLanguagesAnimationAtTheEndOfTheFrame) {
    ASSERT_TRUE(Place());
    EXPECT_EQ(Playing(), "") << "not before the end of the frame";
    RunFrames(1);
    EXPECT_EQ(Playing(), "hello_en");

    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    RunFrames(1);
    EXPECT_EQ(Playing(), "hello_zh");
}

TEST_F(LocaWidgets, ACharacterActivatedOftenStillSwitchesOncePerLanguageChange) {
    Node* tip = Place();
    ASSERT_TRUE(tip);
    Node* hero = tip->Find("Hero");
    // If each activation left another listener behind, the first one and these three could turn a
    // single switch into four starts.
    for (int i = 0; i < 3; ++i) {
        hero->SetActive(false);
        RunFrames(1);
        hero->SetActive(true);
        RunFrames(1);
    }
    // Activation may start animations as well, so only starts after this point are counted.
    starts.clear();
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    // The second frame leaves room for a late extra start to show up.
    RunFrames(2);
    EXPECT_EQ(starts, std::vector<std::string>{"hello_zh"});

    hero->SetActive(false);
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    RunFrames(1);
    EXPECT_EQ(starts, std::vector<std::string>{"hello_zh"}) << "an inactive character does not follow";
}

TEST_F(LocaWidgets, ASwitchPendingWhenTheCharacterIsDestroyedDoesNothing) {
    Node* tip = Place();
    ASSERT_TRUE(tip);
    // No frame has run since Place, so the switch meant for the end of the first frame is still
    // waiting when its component goes away.
    Node::Destroy(tip);
    RunFrames(2);
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

}  // namespace
