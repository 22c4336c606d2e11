/*
 * Drives a guest's My books panel through taps and drags against a local server process owned by
 * the fixture. SetUp points the app at that server, logs in and only then readies the lists logic,
 * so both tests start with a session. The tests reach the panel by the home button or by opening
 * it directly, wait until its lists stop updating, and then act on it. One checks list sizes,
 * paging, an unlike and the event of each tab; the other keeps a picture of each list in two
 * languages. The expected sizes rest on the server's data, such as 45 favourites in pages of 20.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DevServerProcess.h"
#include "GuideLanguageQuestion.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/buttons/HomeFunBtn.h"
#include "home/main/MainUI.h"
#include "home/mybooks/MyBooksDataControll.h"
#include "home/mybooks/MyBooksLikeView.h"
#include "home/mybooks/MyBooksScrollviewDownLoad.h"
#include "home/mybooks/MyBooksTypeBtn.h"
#include "home/mybooks/MyBooksUI.h"
#include "home/mybooks/MybookNonePanel.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/LoginTestApp.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/login/LoginAccountLogic.h"
#include "net/startup/RequestUtil.h"
#include "platform/RenderTestScene.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTest.h"
#include "reading/tiles/MyBooksItem.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A guest's My books screen against the local server, drawn at full size.
class MyBooksScreenE2E : public LoginScene {
protected:
    // The order matters: the host setting must point at the local server before LoginCollect sends
    // anything, and the log-in must be over before mybooks().Init().
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        rt().mutableSettings().Set("url_host", server.Url(""));
        Screen::SetResolution(1920, 1080);
        LocaliZationMgr::Init();
        LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()->LoginCollect();
        Until([this] { return bus().Count(BrenvikEventName::LoginOver) > 0; });
        mybooks().Init();
    }
    // A failed ASSERT here leaves this helper only, and the calling test runs on. That is why
    // callers assert again on the panel or list they waited for.
    void Until(const std::function<bool()>& done) { ASSERT_TRUE(RunFramesUntil(done, 20)) << log.All(); }
    static MybooksLogic& mybooks() { return *LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>(); }
    static MyBooksUI* Panel() { return ClassExtent::getPanel<MyBooksUI>(nullptr, UILayoutConstants::MyBooksUIName); }
    // Null when no built button has this type; empty slots in typeBtns are skipped.
    static MyBooksTypeBtn* Tab(MyBooksUI& panel, MyBooksDataCtrType type) {
        for (const auto& tab : panel.typeBtns)
            if (tab && tab->type == type) return tab.get();
        return nullptr;
    }
    // Every list's first page built.
    MyBooksUI* WhenFilled() {
        // Panel() is tested first because the panel may not exist yet in the first frames; its
        // lists are read only once it does.
        Until([] { return Panel() && !Panel()->likeScr->IsUpdateing && !Panel()->DownloadScr->IsUpdateing; });
        return Panel();
    }
    // Opens the panel directly, without the home screen, for tests that need just the lists.
    MyBooksUI* Open() {
        ClassExtent::openUI(this, UILayoutConstants::MyBooksUIPath, UILayoutConstants::MyBooksUIName);
        return WhenFilled();
    }
    // The home screen's My books button, once the home screen is ready.
    HomeFunBtn* HomeButton() {
        // The home screen is brought up by way of the loading panel and the start-up requests. The
        // language question must be waited for before it is passed, since it comes some frames
        // after the home screen is ready.
        ClassExtent::openUI(nullptr, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
        RequestUtil::Instance().RequestData();
        Until([] { return MainUI::Instance() && MainUI::Instance()->MainuiIsReady; });
        // The condition is never true, so frames run for the whole limit. The result is dropped on
        // purpose: running out of time is the normal end here, not a failure.
        RunFramesUntil([] { return false; }, 3);  // the loading screen leaves
        Until(GuideLanguageAsked);
        PassGuideLanguage();
        // Only direct children of the two button rows are searched, and the button is known by its
        // relationContent, not by its place in the row.
        for (const auto& parent : {MainUI::Instance()->TopHomeBtnPar, MainUI::Instance()->ContentLeft})
            for (Node* child : parent->node()->Children())
                if (auto* button = child->GetComponent<HomeFunBtn>(); button && button->_data.relationContent == "MyBooksName")
                    return button;
        return nullptr;
    }
    // A tile counts as ready once dicSprite holds an entry for its cover address. An empty list is
    // ready at once, so a tab without books does not hold up its picture.
    static bool CoversIn(const MyBooksScrollviewBase& list) {
        for (const auto& tile : list.books)
            if (tile && !LoadBookDataMgr::Instance().dicSprite.contains(tile->PicBook->coverUrl.value_or(""))) return false;
        return true;
    }
    // Shows one tab, waits for the covers of the list whose scrollType matches, and only then
    // draws, so that pictures do not depend on how fast covers arrive.
    void Snapshot(MyBooksUI& panel, MyBooksDataCtrType type, const std::string& name) {
        ASSERT_TRUE(ui::Tap(*Tab(panel, type)->node()));
        for (const auto& list : panel._scrollviews)
            if (list->scrollType == type) Until([&list] { return CoversIn(*list.get()); });
        Advance(0.6);
        KeepSnapshot(DrawScreen(), "mybooks-" + name);
    }
    // The server's count of the guest's favourites.
    int FavouritesOnServer() {
        // Asks the server anew instead of counting tiles, so the number proves what was stored
        // there. A failed answer gives -1, which can't be mistaken for an empty list's 0.
        auto first = mybooks().LikeDataCtr->GetFirstData();
        Until([&first] { return first.IsCompleted(); });
        return first.Result() ? first.Result()->total : -1;
    }

    // GoogleTest builds a new fixture for each TEST_F, so every test has its own server object,
    // ready before SetUp runs.
    devserver::DevServerProcess server;
};

TEST_F(MyBooksScreenE2E, AGuestOpensMyBooksFromHomeScrollsUnlikesAndEachTabLogsItsEvent) {
    HomeFunBtn* button = HomeButton();
    ASSERT_NE(button, nullptr) << log.All();
    ASSERT_TRUE(ui::Tap(*button->node()));
    MyBooksUI* panel = WhenFilled();
    ASSERT_NE(panel, nullptr);
    MyBooksLikeView& like = *panel->likeScr.get();
    EXPECT_EQ(like.books.size(), 20u);
    EXPECT_EQ(panel->ReadingScr->books.size(), 3u);
    EXPECT_EQ(panel->DownloadScr->books.size(), 20u);

    // Drags to the end of the row bring the next pages.
    for (const std::size_t expected : {40u, 45u}) {
        // One drag need not reach the end of the row, so up to ten are tried, stopping as soon as
        // the size is reached.
        for (int drag = 0; drag < 10 && like.books.size() < expected; ++drag) {
            ui::Drag(*like.scrollRect->node(), {600, 0}, {-900, 0}, 8);
            // A plain RunFramesUntil, not Until: a drag that ends without a finished update is no
            // failure in itself, as the size check after the loop decides.
            RunFramesUntil([&like] { return !like.IsUpdateing; }, 5);
        }
        EXPECT_EQ(like.books.size(), expected);
    }

    // Used only up to the unlike. Afterwards the tiles are read from like.books again, because the
    // list is filled anew.
    MyBooksItem* first = like.books.front().get();
    ASSERT_EQ(first->PicBook->bookCode, "LB001");
    first->UnLikeBook();
    Until([&like] { return !like.IsUpdateing; });
    // Its page is asked for again and the later pages go: they page in anew.
    ASSERT_EQ(like.books.size(), 20u);
    // Without LB001 the first page moves on by one: LB002 to LB021, again 20 books.
    EXPECT_EQ(like.books.front()->PicBook->bookCode, "LB002");
    EXPECT_EQ(like.books.back()->PicBook->bookCode, "LB021");
    EXPECT_EQ(FavouritesOnServer(), 44) << "the unlike reached the server";

    // The like tab, whose row was dragged above, comes last, so each tap goes to a different tab
    // from the one before.
    const std::pair<MyBooksDataCtrType, const char*> kTabs[] = {{MyBooksDataCtrType::reading, "Enter Reading Now"},
                                                               {MyBooksDataCtrType::readEnd, "Enter Already Read"},
                                                               {MyBooksDataCtrType::download, "Enter My Downloads"},
                                                               {MyBooksDataCtrType::like, "Enter My Favorites"}};
    for (const auto& [type, event] : kTabs) {
        // Emptied before each tap, so exactly one event must belong to this tab. The size is
        // asserted before element 0 is read.
        RecordedAnalytics().events.clear();
        ASSERT_TRUE(ui::Tap(*Tab(*panel, type)->node()));
        ASSERT_EQ(RecordedAnalytics().events.size(), 1u) << event;
        EXPECT_EQ(RecordedAnalytics().events[0].name, event);
    }
}

TEST_F(MyBooksScreenE2E, TheFourListsInBothLanguages) {
    for (const auto& [language, suffix] :
         {std::pair{LanguageTypeVorn::English, "en"}, {LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        SCOPED_TRACE(suffix);
        // Set before Open, so that the panel is built in this language.
        LocaliZationMgr::SetLanguage(language);
        MyBooksUI* panel = Open();
        ASSERT_NE(panel, nullptr);
        Snapshot(*panel, MyBooksDataCtrType::like, std::string("like-") + suffix);
        Snapshot(*panel, MyBooksDataCtrType::reading, std::string("reading-") + suffix);
        Snapshot(*panel, MyBooksDataCtrType::readEnd, std::string("readend-") + suffix);
        // Checked straight after the readEnd picture, while that tab is still the chosen one; the
        // next Snapshot moves on to another list.
        EXPECT_TRUE(panel->likeScr->NonePanel->TextNor->node()->activeInHierarchy()) << "none read yet";
        Snapshot(*panel, MyBooksDataCtrType::download, std::string("download-") + suffix);
        panel->BackEvent();
        Advance(0.2);
        // The old panel must be gone before the next round, or WhenFilled would find it and the
        // second language would be drawn on a panel built in the first.
        ASSERT_EQ(Panel(), nullptr);
    }
}

}  // namespace
