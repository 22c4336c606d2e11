/*
 * Follows the notice that opens after a sign-in on simulated time and checks when its text line
 * appears, when the book reopens and when the notice goes. A test first puts a book into play,
 * then opens the notice and advances the clock. Reopening is read from two places, a live player
 * or the start call recorded by the host bridge double, because the own-made and the Mirel book
 * come back by different routes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "reading/QuarnPlayerApp.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/ClassExtent.h"
#include "platform/RenderTestScene.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Screen.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "reading/wait/CollectionSuccessUI.h"
#include "support/HostBridgeDouble.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The favourite notice after a sign-in from inside the player, over the book being read.
class CollectionNotice : public QuarnPlayerApp {
protected:
    CollectionNotice() { BrenvikBook::Instance()->SetSdkLogicImplement(&hostBridge); }
    // The controller holds a pointer to a member of this fixture, so it is set back to null before
    // that member is destroyed.
    ~CollectionNotice() override { BrenvikBook::Instance()->SetSdkLogicImplement(nullptr); }

    // Null when the notice is not on the UI stack, which the tests take as closed.
    static CollectionSuccessUI* Notice() {
        return dynamic_cast<CollectionSuccessUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::VipLikeBookSucName));
    }
    static void Open() { ClassExtent::openUI(nullptr, UILayoutConstants::VipLikeBookSucPath, UILayoutConstants::VipLikeBookSucName); }
    // The own-made book was open in the player until its sign-in closed it.
    void ReadOwnMade() {
        ASSERT_NE(OpenBook(), nullptr);
        Send("exit?page=2&time=3");
        RunFrames(3);
        ASSERT_EQ(player(), nullptr);
    }
    static void ReadMirel() {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = "MB1001";
        book->bookName = "Mirel";
        book->bookType = PictureBooks::BOOK_TYPE_MIREL;
        RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, book);
    }
    // Exactly one recorded start counts, so a doubled start of the Mirel book would fail too.
    bool Reopened() const {
        return player() != nullptr || std::ranges::count(hostBridge.calls, "StartReader(Mirel,MB1001,FORMAL_READ,1)") == 1;
    }

    HostBridgeDouble hostBridge;
};

TEST_F(CollectionNotice, TheLineShowsAfterASecondTheBookReopensAtFourAndTheNoticeGoesAtFive) {
    for (const bool ownMade : {true, false}) {
        SCOPED_TRACE(ownMade ? "own-made" : "Mirel");
        if (ownMade)
            ReadOwnMade();
        else
            ReadMirel();
        // A failed ASSERT inside a helper leaves just that helper, so the test has to stop itself
        // here.
        if (HasFatalFailure()) return;
        Open();
        // The steps bring the clock to 0.9, 1.1, 3.9, 4.1 and 5.1 s, which brackets the one-second
        // and four-second marks closely.
        Advance(0.9);
        ASSERT_NE(Notice(), nullptr);
        EXPECT_FALSE(Notice()->des->node()->activeSelf());
        Advance(0.2);
        EXPECT_TRUE(Notice()->des->node()->activeSelf());
        Advance(2.8);
        EXPECT_FALSE(Reopened());
        Advance(0.2);
        EXPECT_TRUE(Reopened()) << log.All();
        EXPECT_NE(Notice(), nullptr);
        Advance(1);
        EXPECT_EQ(Notice(), nullptr);
        // The own-made pass leaves a player open, and Reopened() would then be true from the start
        // of the Mirel pass.
        if (player()) Send("exit?page=2&time=3");
        RunFrames(3);
    }
}

TEST_F(CollectionNotice, ANoticeClosedEarlyReopensNothing) {
    ReadMirel();
    Open();
    Advance(2);
    ClassExtent::closeUI(nullptr, UILayoutConstants::VipLikeBookSucName, false);
    // The clock now stands at 6 s, well past the four seconds at which an open notice would have
    // reopened the book.
    Advance(4);
    EXPECT_FALSE(Reopened());
    EXPECT_EQ(Notice(), nullptr);
}

// For a look by eye, in both languages.
TEST_F(CollectionNotice, Snapshots) {
    Screen::SetResolution(1280, 720);
    LocaliZationMgr::Init();
    ReadMirel();
    for (const auto lang : {LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified}) {
        LocaliZationMgr::SetLanguage(lang);
        Open();
        Advance(1.1);
        ASSERT_TRUE(Notice()->des->node()->activeSelf());
        KeepSnapshot(DrawScreen(), std::string("collection-notice") + (lang == LanguageTypeVorn::English ? "-en" : "-zh"));
        ClassExtent::closeUI(nullptr, UILayoutConstants::VipLikeBookSucName, false);
        RunFrames(1);
    }
}

}  // namespace
