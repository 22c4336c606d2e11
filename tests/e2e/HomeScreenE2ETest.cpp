/*
 * Brings a guest to the home screen in each of two languages and checks it both through its
 * objects and through the rendered pixels. The object checks cover tabs, cards, buttons and the
 * free-books block; the pixel checks confirm that particular labels are really drawn in their
 * colours. The last part taps a button and inspects the page request that the tap puts on the
 * event bus, without waiting for a page to be drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GuestHomeE2E.h"
#include "folimo/BuildPaths.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/free/FreeUI.h"
#include "home/main/MainUI.h"
#include "home/main/UserHeadUI.h"
#include "home/tabs/TabToggle.h"
#include "net/LoginTestApp.h"
#include "net/entities/CategoryPositionConten.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"
#include "platform/files/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/tiles/BookItemForSingle.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class HomeScreenE2E : public GuestHomeE2E, public testing::WithParamInterface<LanguageTypeVorn> {
protected:
    void SetUp() override { StartScene(GetParam()); }

    // How many pixels of the node's rectangle on the screen are near colour.
    static int PixelsNear(const ImageData& frame, const Node& node, const Color& colour) {
        // The centre is in screen points and the size comes from the node's own rectangle, so the
        // two describe the same area only for a node drawn at scale one.
        const Vector2 centre = ui::ScreenCenter(node);
        const Rect rect = node.rectTransform().rect();
        // Both loops include the start and leave out the end, after truncation. A width of 41
        // centred on 100 runs from 79 up to but not including 120, which is 41 columns.
        int count = 0;
        for (int y = static_cast<int>(centre.y - rect.height / 2); y < static_cast<int>(centre.y + rect.height / 2);
             ++y)
            for (int x = static_cast<int>(centre.x - rect.width / 2); x < static_cast<int>(centre.x + rect.width / 2);
                 ++x) {
                // Parts of a node beyond the screen edge are skipped; without this the pixel index
                // would leave the buffer.
                if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
                // Screen points count from the bottom; the picture's rows from the top.
                const std::uint8_t* p =
                    &frame.rgba[(static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4];
                // Colour channels run from 0 to 1 and are scaled to bytes. Each channel must be
                // less than 24 away, so white accepts 232 to 255 and 0.5 accepts 104 to 151. Alpha
                // is ignored.
                if (std::abs(p[0] - colour.r * 255) < 24 && std::abs(p[1] - colour.g * 255) < 24 &&
                    std::abs(p[2] - colour.b * 255) < 24)
                    ++count;
            }
        return count;
    }
};

TEST_P(HomeScreenE2E, AGuestLandsOnTheHomeScreenInTheInterfaceLanguage) {
    MainUI* home = GuestHome();
    ASSERT_NE(home, nullptr) << log.All();
    // Fatal on failure, because the first tab is indexed right below.
    ASSERT_GE(home->_tabToggles.size(), 4u) << "the sample library's categories";
    const bool english = GetParam() == LanguageTypeVorn::English;
    TabToggle* first = home->_tabToggles[0].get();
    // A tab has two label objects. The active one is taken, so the text check and the later pixel
    // check both look at what is on screen.
    Text* label = first->name->node()->activeSelf() ? first->name.get() : first->nameChinese.get();
    EXPECT_EQ(label->text(), english ? "Featured" : "精选");
    EXPECT_FALSE(home->_pageBases.at(0).second.empty()) << "the first category's cards";
    EXPECT_GE(home->TopHomeBtnPar->node()->childCount() + home->ContentLeft->node()->childCount(), 6u);

    const ImageData& frame = rt().Service<ScreenRenderer>().Draw();
    const auto folder = std::filesystem::path(FOLIMO_BINARY_DIR) / "render-snapshots";
    Files::CreateDirectories(folder);
    Files::WriteBytes(folder / (english ? "home-en.png" : "home-zh.png"), EncodePng(frame));
    // More than 20 matching pixels is enough: glyphs cover only part of the rectangle, so the
    // check asks for some text in that colour and not for a filled area.
    EXPECT_GT(PixelsNear(frame, *label->node(), first->selColor), 20) << "the selected tab's label colour";
    const UserHeadUI* head = home->UserHeadUi.get();
    EXPECT_GT(PixelsNear(frame, *head->XinText->node(), Color::white()), 20) << "the hearts number";
    ASSERT_NE(head->UserHead->sprite(), nullptr) << "the head picture";

    // The free-books block shows three of the server's four free books, and "Free now" all of them.
    const FreeUI* free = home->freeUi.get();
    ASSERT_TRUE(free && free->node()->activeSelf());
    EXPECT_NE(free->FreeBookTitleBG->sprite(), nullptr) << "the title picture";
    for (const auto& tile : {free->book1, free->book2, free->book3}) EXPECT_NE(tile->_bookData, nullptr);
    // Counted before the tap so that pages opened earlier do not matter; the tap must add exactly
    // one.
    const auto asked = bus().opened.size();
    ASSERT_TRUE(ui::Tap(*free->node()->Find("Card/Free now")));
    ASSERT_EQ(bus().opened.size(), asked + 1);
    EXPECT_EQ(bus().opened.back()->uiName, UILayoutConstants::FreeSecondPageName);
    // As yields a pointer to the stored shared pointer, so both levels are tested: the data has
    // the expected type, and it is not null.
    const auto* page = As<std::shared_ptr<CategoryPositionConten>>(bus().opened.back()->data);
    ASSERT_TRUE(page && *page);
    // Four books here against three tiles on the home block shows that the page receives the whole
    // list and not just the visible tiles.
    EXPECT_EQ((*page)->pictureBookList.size(), 4u);
    EXPECT_EQ((*page)->name, "免费绘本");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HomeScreenE2E,
                         testing::Values(LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified));

}  // namespace
