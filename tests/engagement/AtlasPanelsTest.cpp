/*
 * Opens the album on prepared data and checks what its tabs, cells, detail page and
 * pending-sticker animation show, using the AtlasPanels fixture to open pages, advance time and
 * read sounds and analytics. A pending sticker is set with Gain before the album is opened, since
 * opening is what picks the tab and starts the jump to it. Tests that run a table of cases in one
 * app close the album at the end of each round. The centring arithmetic is checked by itself,
 * without the app.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AtlasPanelsApp.h"
#include "engagement/atlas/ui/AtlasCommonPanel.h"
#include "engagement/atlas/ui/AtlasItem.h"
#include "engagement/atlas/ui/AtlasSpecialPanel.h"
#include "engagement/atlas/ui/AtlasToggle.h"
#include "engagement/atlas/ui/AtlasUI.h"
#include "engagement/atlas/ui/AtlisItemGroup.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "framework/event/DownloadEventParams.h"
#include "net/cache/BookIcon.h"
#include "platform/image/ImageData.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;
using namespace folimo::test::album;

namespace {

// Each category holds one group of four stickers, with ids from 10, 20, 30 and so on. The category
// at gainedIn has one of its four gained; the default -1 equals no index, so nothing is gained.
std::vector<ClassifyAtlas> Categories(int count, int gainedIn = -1) {
    std::vector<ClassifyAtlas> list;
    for (int i = 0; i < count; ++i)
        list.push_back(Kind(kCommon, 0, {Group(10 * (i + 1), 4, i == gainedIn ? 1 : 0)}, "cat" + std::to_string(i)));
    return list;
}

TEST_F(AtlasPanels, TheAlbumShowsTheCounterAndOpensOnTheFirstTabWithAGainedSticker) {
    struct Case {
        const char* name;
        std::vector<ClassifyAtlas> album;
        std::string counter;
        int tab;
        int scrolledToEnd;  // -1: the tabs all fit, so there is nothing to scroll
    };
    std::vector<ClassifyResult> ten;
    for (int g = 0; g < 10; ++g) ten.push_back(Group(100 + 4 * g, 4, g < 3 ? 4 : 0));
    const Case cases[] = {
        {"twelve of forty", {Kind(kCommon, 0, ten)}, ":12/40", 0, -1},
        {"no gain", Categories(3), ":0/12", 0, -1},
        {"gains only in the last of six", Categories(6, 5), ":1/24", 5, 1},
        {"gains in the third of six", Categories(6, 2), ":1/24", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.album);
        RecordedAnalytics().events.clear();
        AtlasUI* album = OpenAlbum();
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->GetCountText->text(), c.counter);
        ASSERT_EQ(album->AtlasToggles.size(), c.album.size());
        EXPECT_EQ(Selected(*album), c.tab);
        EXPECT_TRUE(album->CommonPanel->node()->activeSelf());
        EXPECT_FALSE(album->SpecialPanel->node()->activeSelf());
        EXPECT_EQ(album->CommonPanel->data.typeId, c.album[c.tab].typeId);
        // A normalized position near 0 is the end of the tab list: tab 5 of six must be scrolled
        // there, tab 2 must not.
        if (c.scrolledToEnd >= 0)
            EXPECT_EQ(album->ToggleScroll->verticalNormalizedPosition() < 0.01, c.scrolledToEnd == 1);
        EXPECT_EQ(Analytics("Collect All Categories"), 1);
        EXPECT_EQ(Analytics("Click pokedex type button"), 0) << "only a tap logs its tab";
        album->CloseBtnClick();
        RunFrames(1);
        EXPECT_EQ(Album(), nullptr);
    }
    EXPECT_EQ(bus().Count(BrenvikEventName::CloseAtlasGetUI), 4);
}

TEST_F(AtlasPanels, TabsAreKeptForTheSameCategoriesAndRebuiltForOthers) {
    Apply(Categories(3, 1));
    AtlasUI* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    // A copy of the tab references, so the comparison after the second answer tells kept tabs from
    // newly made ones with the same content.
    const std::vector<Ref<AtlasToggle>> first = album->AtlasToggles;
    Apply(Categories(3, 2));
    RunFrames(2);
    EXPECT_EQ(album->AtlasToggles, first) << "an answer with the same categories keeps the tabs";
    EXPECT_EQ(Selected(*album), 2);
    EXPECT_EQ(album->AtlasToggles[2]->GetNumber(), 1) << "the kept tabs show the new answer";

    Apply(Categories(5, 4));
    RunFrames(2);
    ASSERT_EQ(album->AtlasToggles.size(), 5u);
    EXPECT_EQ(Selected(*album), 4);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(album->AtlasToggles[i]->ToggleId, i);
    EXPECT_EQ(album->ToggleParen->childCount(), 5u) << "the old tabs are gone";
}

TEST_F(AtlasPanels, APlainTapOnTheSelectedTabDoesNothingAndALanguageSwitchRenamesTheTabs) {
    Apply({Kind(kCommon, 0, {Group(1, 4, 1)}, "Animals"), Kind(kSpecial, kEgg, {Group(20, 3, 0)}, "Eggs")});
    AtlasUI* album = OpenAlbum();
    ASSERT_NE(album, nullptr);
    AtlasToggle* eggs = album->AtlasToggles[1].get();
    EXPECT_TRUE(eggs->SpecialATSign->node()->activeSelf());
    EXPECT_FALSE(album->AtlasToggles[0]->SpecialATSign->node()->activeSelf());

    RecordedAnalytics().events.clear();
    ASSERT_TRUE(ui::Tap(*eggs->node()));
    RunFrames(1);
    EXPECT_EQ(Selected(*album), 1);
    EXPECT_TRUE(album->SpecialPanel->node()->activeSelf());
    EXPECT_EQ(album->SpecialPanel->AtlasItemes.size(), 3u);
    EXPECT_EQ(album->CommonPanel->creatGrup.size(), 0u) << "the page out of view is emptied";
    EXPECT_TRUE(eggs->AnimObjDa->node()->activeSelf());
    EXPECT_FALSE(eggs->AnimObjXiao->node()->activeSelf());
    EXPECT_EQ(AnalyticsEventTexts(), std::vector<std::string>{R"(Click pokedex type button {"Type Name":"Eggs","Number":"0"})"});
    const Node* firstCell = album->SpecialPanel->AtlasItemes[0]->node();
    ASSERT_TRUE(ui::Tap(*eggs->node()));
    RunFrames(1);
    EXPECT_EQ(AnalyticsEventTexts().size(), 1u) << "a plain tap on the selected tab";
    EXPECT_EQ(album->SpecialPanel->AtlasItemes[0]->node(), firstCell) << "nothing was refilled";

    EXPECT_EQ(eggs->AtlasName->text(), "Eggs");
    EXPECT_EQ(eggs->AtlasName->font(), eggs->ENFont);
    // No frame is run after the switch, so the tab has to take its new name and font during the
    // SetLanguage call itself.
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(eggs->AtlasName->text(), "Eggs-zh");
    EXPECT_EQ(eggs->AtlasName->font(), eggs->ZHFont);
}

TEST_F(AtlasPanels, APendingStickerIsJumpedToUnlockedOnceAndCleared) {
    struct Case {
        const char* name;
        int category;  // where the pending sticker is, of five
        int gainedBefore;  // in its group of four
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        {"completes its group", 1, 3, {"LvGou"}},
        {"leaves its group incomplete", 1, 1, {"unlock"}},
        {"in the first category", 0, 1, {"unlock"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto list = Categories(5);
        // The pending sticker is the second group's next one: with 3 gained before, 600 to 602 are
        // gained and 603 fills the group; with 1 gained before, 601 is pending and two are still
        // missing after it.
        list[c.category].classifyList = {Group(500, 4, 0), Group(600, 4, c.gainedBefore)};
        Apply(list);
        Gain(600 + c.gainedBefore);
        // Cleared after Gain, because gaining a sticker sends GetNewAtlas too; the one counted
        // further down is then the one sent when the unlock clears the pending sticker.
        ForgetSounds();
        RecordedAnalytics().events.clear();
        bus().events.clear();

        AtlasUI* album = OpenAlbum();
        ASSERT_NE(album, nullptr);
        Advance(0.1);
        EXPECT_EQ(Selected(*album), c.category);
        EXPECT_EQ(Analytics("Click pokedex type button"), 1) << "the forced tap logs";
        ASSERT_EQ(album->CommonPanel->creatGrup.size(), 2u);
        AtlisItemGroup* group = album->CommonPanel->creatGrup[1].get();
        AtlasItem* cell = group->itemList[c.gainedBefore].get();
        EXPECT_TRUE(cell->LockIcon->node()->activeSelf()) << "shown locked until its unlock";
        EXPECT_FALSE(group->Gou->node()->activeSelf());
        // This brings the advanced time to 0.45 s with the sticker still pending; another 0.1 s
        // clears it. At 0.9 s the lock's animation is running and AtlasIconCai is active, and the
        // last 1.5 s let it finish, so that the lock is hidden and the icon's alpha is 1.
        Advance(0.35);
        EXPECT_TRUE(Sounds().empty()) << "the unlock waits 400 ms after centring";
        EXPECT_TRUE(atlas().ExistNewAtlas());
        Advance(0.1);
        EXPECT_FALSE(atlas().ExistNewAtlas());
        EXPECT_EQ(bus().Count(BrenvikEventName::GetNewAtlas), 1);
        // Index 3 is the last of four, so this unlock fills the group; the group's own sound then
        // takes the place of the cell's, and the table expects one sound in either case.
        const bool completes = c.gainedBefore == 3;
        EXPECT_EQ(group->Gou->node()->activeSelf(), completes);
        if (completes) {
            EXPECT_EQ(CurrentAnimation(group->Gou), "duihao_chai1");
            EXPECT_EQ(CurrentAnimation(group->Kuang), "duihao_chai2");
        }
        Advance(0.35);
        EXPECT_EQ(CurrentAnimation(cell->LockIcon), "suo_2");
        EXPECT_TRUE(cell->AtlasIconCai->node()->activeSelf());
        Advance(1.5);
        EXPECT_EQ(Sounds(), c.sounds) << "one unlock, with its sound unless the group's played";
        EXPECT_FALSE(cell->LockIcon->node()->activeSelf());
        EXPECT_DOUBLE_EQ(cell->AtlasIconCai->color.a, 1);
        album->CloseBtnClick();
        RunFrames(1);
    }
}

TEST_F(AtlasPanels, APendingStickerThatIsInNoCategoryIsDroppedWithoutAnimation) {
    Apply(Categories(2, 0));
    // Categories(2, 0) has ids 10 to 13 and 20 to 23, so 999 cannot be found. The sticker must be
    // cleared all the same, and the tab falls back to the first with a gained sticker.
    Gain(999);
    bus().events.clear();
    AtlasUI* album = OpenAlbum();
    Advance(0.2);
    EXPECT_FALSE(atlas().ExistNewAtlas());
    EXPECT_EQ(bus().Count(BrenvikEventName::GetNewAtlas), 1);
    EXPECT_EQ(Selected(*album), 0);
    Advance(1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(AtlasPanels, ASpecialPageScrollsToAPendingStickerOnlyPastItsFirstCellsAndWithinItsFirstHalf) {
    struct Case {
        int position;  // of ten
        bool scrolls;
    };
    // Position 4 is sticker 103, at index 3. Position 3 is among the first cells and 6 is past
    // half of ten, so neither moves the page.
    for (const Case c : {Case{4, true}, Case{3, false}, Case{6, false}}) {
        SCOPED_TRACE(c.position);
        Apply({Kind(kCommon, 0, {Group(1, 4, 0)}), Kind(kSpecial, kEgg, {Group(100, 10, 0)})});
        Gain(100 + c.position - 1);
        AtlasUI* album = OpenAlbum();
        Advance(0.1);
        ASSERT_EQ(Selected(*album), 1);
        AtlasSpecialPanel& page = *album->SpecialPanel.get();
        ASSERT_EQ(page.AtlasItemes.size(), 10u);
        RunFrames(1);
        const double at = page.scrollRect->horizontalNormalizedPosition();
        EXPECT_EQ(at > 0.01, c.scrolls) << at;
        // On this page the sticker is cleared within about 0.35 s, sooner than on the common page,
        // where it is still pending after 0.45 s.
        Advance(0.25);
        EXPECT_FALSE(atlas().ExistNewAtlas());
        Advance(0.5);
        EXPECT_EQ(CurrentAnimation(page.AtlasItemes[c.position - 1]->LockIcon), "suo_2");
        album->CloseBtnClick();
        RunFrames(1);
    }
}

TEST(AtlasPanelBase, CentringIsClampedAndZeroWhenTheContentFitsTheView) {
    struct Case {
        double C, V;
        int index;
        double expected;
    };
    // A cell is 240 wide with a gap of 40, so cell 3 has its centre at 120 + 3 * 280 = 960; less
    // half the view, 500, that is 460 of the 1000 that can scroll, or 0.46. Cell 0 gives 120 -
    // 500, below zero, and is held at 0; cell 9 gives 2140 of 1000 and is held at 1. Content equal
    // to the view leaves C - V at zero, where the quotient has no value, so 0 is expected.
    const Case cases[] = {
        {2000, 1000, 3, (120 + 3 * 280 - 500) / 1000.0}, {2000, 1000, 0, 0}, {2000, 1000, 9, 1}, {1000, 1000, 3, 0}, {800, 1000, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(AtlasPanelBase::CentredPosition(240, 40, c.C, c.V, c.index), c.expected) << c.C << " " << c.index;
}

TEST_F(AtlasPanels, ACellShowsItsPictureOnceItArrivesAndOpensTheDetailPage) {
    Apply({Kind(kCommon, 0, {Group(1, 4, 2)})});
    AtlasUI* album = OpenAlbum();
    // Of stickers 1 to 4 the first two are gained, so index 3 is the locked sticker 4 and index 0
    // a gained one.
    AtlasItem* locked = album->CommonPanel->creatGrup[0]->itemList[3].get();
    AtlasItem* gained = album->CommonPanel->creatGrup[0]->itemList[0].get();
    EXPECT_TRUE(locked->LockIcon->node()->activeSelf());
    EXPECT_TRUE(locked->AtlasIconHeiBai->node()->activeSelf());
    EXPECT_FALSE(locked->GetBg->node()->activeSelf());
    EXPECT_FALSE(gained->LockIcon->node()->activeSelf());
    EXPECT_TRUE(gained->GetBg->node()->activeSelf());
    EXPECT_FALSE(locked->_iconIsSet);

    auto icon = std::make_shared<BookIcon>(PictureUrl(4));
    icon->sprite = Sprite::Create(Texture2D::Create(ImageData{2, 2, std::vector<std::uint8_t>(16, 255)}));
    // Both icons share one sprite and differ in their URL alone, so a cell that took a picture
    // without comparing URLs would be caught by the first event.
    auto other = std::make_shared<IconDownLoadOverParams>();
    other->bookIcon = std::make_shared<BookIcon>(PictureUrl(3));
    other->bookIcon->sprite = icon->sprite;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, other);
    EXPECT_FALSE(locked->_iconIsSet) << "another sticker's picture";
    auto mine = std::make_shared<IconDownLoadOverParams>();
    mine->bookIcon = icon;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, mine);
    EXPECT_TRUE(locked->_iconIsSet);
    EXPECT_EQ(locked->AtlasIconHeiBai->sprite(), icon->sprite);
    EXPECT_EQ(locked->AtlasIconCai->sprite(), icon->sprite);

    // The tapped cell is a locked one: the detail page opens for stickers not yet gained too, with
    // the cell's own record set as the current sticker.
    ASSERT_TRUE(ui::Tap(*locked->node()));
    RunFrames(1);
    EXPECT_TRUE(IsOpen(UILayoutConstants::AtlasExplainUIName));
    EXPECT_EQ(atlas().GetCurrentAltas(), locked->atItemData);
}

}  // namespace
