/*
 * Builds home function buttons from hand-made server entries and checks which picture, animation
 * or label they settle on. Button() creates a button from its layout under the UI root, Entry()
 * supplies the data, and Init or InitView joins the two. Pictures a button must show at once are
 * loaded before it is initialised, because those checks follow Init with no frame in between.
 * Later changes reach a button through a language switch, a finished download or the check-in
 * event, so the last test sends all three after a button was destroyed.
 */
#include <string>
#include <vector>

#include "HomeApp.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/resources/ResourcesMgr.h"
#include "home/buttons/HomeFunBtn.h"
#include "net/cache/BookIcon.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"

namespace folimo::test {
namespace {

// Sets both icon addresses to different pictures, so a test can tell which one a button chose. The
// label addresses stay unset; a test that wants server labels adds them itself.
HomeFunctionResult Entry(std::string relation, int type = 1) {
    HomeFunctionResult data;
    data.relationType = type;
    data.relationContent = std::move(relation);
    data.iconUrl = "http://s/icon.png";
    data.iconNoUrl = "http://s/no.png";
    return data;
}

class HomeButtons : public HomeApp {
protected:
    // The button comes back uninitialised, so a test can read what the layout itself set or choose
    // between Init and InitView.
    HomeFunBtn* Button() {
        auto* button = ResourcesMgr::Instance().CreateItem<HomeFunBtn>(UILayoutConstants::HomeFunctionBtnPath);
        button->node()->SetParent(rt().Scene().Find("Canvas/UIRoot"), false);
        return button;
    }
    static std::shared_ptr<Sprite> Shipped(const std::string& name) {
        return Resources::LoadSprite("Image/UI_2_0/HomeBtnLanImage/" + name);
    }
};

TEST_F(HomeButtons, BuiltInTargetsShowShippedIconsAndTheRestTheServersPicture) {
    const auto serverIcon = Loaded("http://s/no.png");
    struct Case {
        std::string relation, icon;  // "" for the server's picture, "anim" for the animation
    };
    for (const Case& c : {Case{"SearchName", "search1"}, Case{"SignUIName", "check-in1"},
                          Case{"MyBooksName", "my books1"}, Case{"AtlasUIName", "Sticker1"},
                          Case{"RankingList", "anim"}, Case{"AccountUIName", ""}, Case{"FreeBook", ""}}) {
        HomeFunBtn* button = Button();
        // Read before Init, which may resize the picture; afterwards the layout's own size could
        // no longer be told.
        const auto layoutSize = button->image->node()->rectTransform().sizeDelta();
        button->Init(Entry(c.relation), nullptr);
        Image& icon = *button->image.get();
        if (c.icon == "anim") {
            EXPECT_FALSE(icon.enabled()) << c.relation;
            ASSERT_TRUE(button->anim->node()->activeSelf()) << c.relation;
            const auto track = button->anim->animationState().GetCurrent(0);
            // Stops the test when there is no track, since the next line dereferences it.
            ASSERT_TRUE(track && track->loop) << c.relation;
            EXPECT_EQ(track->animationName, HomeFunBtn::RankingAnimName);
            const auto picture = Resources::LoadSprite(HomeFunBtn::RankingAnimPath);
            // Without this check a missing picture would pass below, as null equals null.
            ASSERT_NE(picture, nullptr) << "the rankings animation's picture ships";
            EXPECT_EQ(button->animPicture->sprite(), picture);
        } else if (c.icon.empty()) {
            // The entry also carries iconUrl, so this proves that a relation without a shipped
            // icon or animation takes the picture at iconNoUrl.
            EXPECT_EQ(icon.sprite(), serverIcon) << c.relation;
            EXPECT_FALSE(button->anim->node()->activeSelf()) << c.relation;
        } else {
            ASSERT_NE(Shipped(c.icon), nullptr) << c.icon << " ships";
            EXPECT_EQ(icon.sprite(), Shipped(c.icon)) << c.relation;
            const auto size = icon.node()->rectTransform().sizeDelta();
            // Only the check-in icon has its size compared; for the other relations a changed size
            // is accepted.
            if (c.relation == "SignUIName")
                EXPECT_EQ(size, layoutSize) << "the check-in picture keeps the layout's size";
        }
    }
}

TEST_F(HomeButtons, LabelsFollowTheLanguageAndServerLabelsNeedBothAddresses) {
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    HomeFunBtn* search = Button();
    search->Init(Entry("SearchName"), nullptr);
    // The digit ending a shipped name picks its role: search1 is the icon, search2 the English
    // label and search3 the simplified Chinese one.
    EXPECT_EQ(search->lanImage->sprite(), Shipped("search2"));
    // Init is not called again and no frame runs, so the button has to swap its label within the
    // language call itself.
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(search->lanImage->sprite(), Shipped("search3")) << "swapped at the switch";

    const auto en = Loaded("http://s/en.png"), zh = Loaded("http://s/zh.png");
    HomeFunctionResult web = Entry("https://example.test/page", 2);
    web.iconEnUrl = "http://s/en.png";
    web.iconZhUrl = "http://s/zh.png";
    HomeFunBtn* both = Button();
    both->Init(web, nullptr);
    EXPECT_EQ(both->lanImage->sprite(), zh);
    EXPECT_EQ(both->lanImage->color, Color::white());
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    EXPECT_EQ(both->lanImage->sprite(), en);

    // The language is English here and the English address is still set, yet the label must stay
    // empty: the pair counts only when both are present.
    web.iconZhUrl = "";
    HomeFunBtn* one = Button();
    one->Init(web, nullptr);
    EXPECT_EQ(one->lanImage->sprite(), nullptr) << "one address is not enough";
}

TEST_F(HomeButtons, AFinishedDownloadReplacesAPlaceholderIcon) {
    HomeFunBtn* button = Button();
    button->InitView(Entry("", 2), nullptr);
    // Picture(5) plays the placeholder that a download may replace, and Picture(6) below the real
    // icon that it must leave alone.
    button->image->SetSprite(Picture(5));
    const auto icon = Loaded("http://s/icon.png");
    Downloaded("http://s/icon.png");
    EXPECT_EQ(button->image->sprite(), icon);

    const auto real = Picture(6);
    button->image->SetSprite(real);
    Loaded("http://s/other.png");
    Downloaded("http://s/other.png");
    EXPECT_EQ(button->image->sprite(), real) << "a real icon stays";
}

TEST_F(HomeButtons, ManyInitsListenOnceAndADestroyedButtonHearsNothing) {
    HomeFunBtn* button = Button();
    // Repeated Init calls on one button must not pile up registrations, or some would outlive the
    // single clean-up at its destruction.
    for (int i = 0; i < 10; ++i) button->Init(Entry("SignUIName"), nullptr);
    // The sanitizer build checks at destruction that nothing registered still targets it.
    Node::Destroy(button->node());
    // Lets the destruction finish before the events go out, so that they meet a button that is
    // really gone.
    RunFrames(2);
    Loaded("http://s/icon.png");
    Downloaded("http://s/icon.png");
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UpdateQianDaoBtnAnim);
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    // There is nothing left to compare: the test passes by getting here without a handler touching
    // the destroyed button.
    SUCCEED();
}

}  // namespace
}  // namespace folimo::test
