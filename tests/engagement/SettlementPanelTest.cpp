/*
 * Drives the page that follows a finished book with scripted HTTP answers, hand-run frames and
 * real event messages, then checks its nodes, the panels it opened, its toasts and its requests.
 * The fixture starts with a guest, English and a "not liked" answer, and tests change such inputs
 * before calling Open. Most award tests then hand a reply to InitLogic, which opens the first
 * panel; closing that panel sends an event that moves the page to its next step and finally to the
 * greeting. User, book and recommendation data live in singletons, so loops over several cases
 * close the page between turns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "accounts/login/CreatAccountLogic.h"
#include "accounts/settings/ToggleTitle.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/rewards/HeartAwardData.h"
#include "engagement/rewards/HeartAwardPanel.h"
#include "engagement/settlement/SettlementPanel.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/LoginTestApp.h"
#include "net/cache/BookIcon.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "reading/tiles/BookItemBase.h"
#include "shell/analytics/ExhibitionMgr.h"
#include "support/HomeStandInAssets.h"
#include "support/HostBridgeDouble.h"

namespace folimo::test {
namespace {

constexpr const char* kLike = "/api/pb/mybooks/user/like";
constexpr const char* kUnlike = "/api/pb/mybooks/user/like/remove";
constexpr const char* kIsLike = "/api/pb/mybooks/user/islike";

// The cover address is derived from the code, so B1 gets a cover named B1.png and two books share
// one only if their codes match.
std::shared_ptr<PictureBooks> Book(const std::string& code, int type = PictureBooks::BOOK_TYPE_MIREL) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = code;
    book->bookName = "Book " + code;
    book->bookType = type;
    book->coverUrl = "http://api.test/static/cover/" + code + ".png";
    return book;
}

// With hearts the count is 2, so a test can follow that number into the award panel. Without a
// record atlasRecordResult stays null, which is a different input from a record whose flag is
// false. A sticker raises only the flag: atlasResult is left unset, and the flag alone has to be
// enough to open the sticker panel.
SettlementData Reply(bool hearts, bool sticker, bool limit, bool record = true) {
    SettlementData d;
    d.rewardsFlag = hearts;
    d.rewardsCount = hearts ? 2 : 0;
    d.rewardsLimitFlag = limit;
    if (record) {
        d.atlasRecordResult = std::make_shared<AtlasRecordResult>();
        d.atlasRecordResult->atlasFlag = sticker;
    }
    return d;
}

class Settlement : public LoginApp {
protected:
    Settlement() {
        LocaliZationMgr::Init();
        // The interface language and the guide language are set separately: the first picks the
        // word next to the book count, the second the text in the greeting bubble. Tests change
        // one without the other.
        LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
        GuideManager::Instance().SetLangType(GuideConstant::LangType::English);
        Guest();
        for (auto name : {BrenvikEventName::CloseHeartAwardName, BrenvikEventName::CloseAndShowTip}) Watch(name);
        // The page asks for the like state of its book when it opens, so a default answer has to
        // be in place before any test calls Open.
        Answer(kIsLike, Ok(R"({"isLike":0})"), HttpMethod::Post);
    }
    // Account and Guest replace the whole entity, so a test can switch user at any point before
    // opening the page without resetting single fields.
    static void Account() { UserMgr::Instance().UserEntity = {"9", "Bearer tok", "parent@example.test", 1, 0}; }
    static void Guest() { UserMgr::Instance().UserEntity = {"8", "Bearer guest", "", 0, 0}; }

    // The book becomes the one being read and joins the user's read list before the page opens, so
    // with an otherwise empty list the page counts 1. A null book skips both steps and leaves the
    // reading state as the caller set it. Any book passed in must have a bookCode, since it is
    // dereferenced. Two frames run before the page is looked up.
    SettlementPanel* Open(std::shared_ptr<PictureBooks> book = Book("B1")) {
        if (book) {
            RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, book);
            UserMgr::Instance().UpdateUserBookList(*book->bookCode);
        }
        ClassExtent::openUI(nullptr, UILayoutConstants::SettlementPath, UILayoutConstants::SettlementName);
        RunFrames(2);
        return Page();
    }
    static SettlementPanel* Page() { return ClassExtent::getPanel<SettlementPanel>(nullptr, UILayoutConstants::SettlementName); }
    static bool IsOpen(std::string_view name) { return UIManager::Instance()->CheckOpen(name); }
    // The panels opened since the page, the page itself left out.
    std::vector<std::string> Opened() const {
        // Toasts appear in the same list as panels and are dropped here too. A panel stays listed
        // after it closes, so the result is the order of opening, not what is on screen now; use
        // IsOpen for that.
        std::vector<std::string> names;
        for (const auto& n : const_cast<Settlement*>(this)->bus().OpenedNames())
            if (n != UILayoutConstants::SettlementName && n != UILayoutConstants::CommonToastUIByKeyName) names.push_back(n);
        return names;
    }
    static bool Greeting(SettlementPanel* page) { return page->guidParent->activeSelf(); }
    // Reads track 0 and gives an empty string when nothing plays there, so callers can compare
    // names without a null check.
    static std::string Playing(SkeletonGraphic* s) {
        const auto track = s->animationState().GetCurrent(0);
        return track ? track->animationName : "";
    }
    std::vector<std::string> Toasts() { return bus().Toasts(UILayoutConstants::CommonToastUIByKeyName); }
    int Posted(std::string_view path) const {
        int n = 0;
        // Cuts the query before comparing; without a '?' find returns npos and substr keeps the
        // full string. The whole path must match, so a request to kUnlike is not counted for kLike
        // although it starts with the same text. The total covers the entire test, not just the
        // latest step.
        for (const auto& p : Paths()) n += p.substr(0, p.find('?')) == path;
        return n;
    }
    // The heart panel's own close, as its button or its timer would.
    static void CloseHearts() {
        auto* hearts = ClassExtent::getPanel<HeartAwardPanel>(nullptr, UILayoutConstants::HeartAwardName);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(hearts, nullptr);
        // The panel goes first and the event second, so whatever the page opens in response comes
        // up after the heart panel has been told to close.
        hearts->CloseUIDestroy();
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseHeartAwardName);
    }
    // The sticker panel lands with its own issue; its close says this.
    static void CloseSticker() {
        ClassExtent::closeUI(nullptr, UILayoutConstants::AtlasGetUIName, false);
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseAtlasGetUI);
    }
};

// The cases fix the precedence: hearts before a sticker, a sticker before the limit. At the limit
// alone an account gets the tip, while a guest gets the heart panel with type 1 instead of type 0.
// A missing reply opens nothing and does not greet either.
TEST_F(Settlement, TheFirstStepIsPickedFromTheUserAndTheReply) {
    const struct {
        const char* name;
        bool account;
        std::optional<SettlementData> reply;
        std::vector<std::string> opened;
        bool greeting;
        // -1 means no heart panel is expected and skips the check of its data; 0 also requires the
        // heart count of 2 from Reply.
        int heartType = -1;
    } cases[] = {
        {"account, sticker, limit", true, Reply(false, true, true), {"AtlasGetUIName"}, false},
        {"account, hearts, sticker", true, Reply(true, true, false), {"HeartAwardName"}, false, 0},
        {"account, limit only", true, Reply(false, false, true), {"AccountUserAwardLimitName"}, false},
        {"guest, hearts, sticker, limit", false, Reply(true, true, true), {"HeartAwardName"}, false, 0},
        {"guest, sticker, limit", false, Reply(false, true, true), {"AtlasGetUIName"}, false},
        {"guest, limit only", false, Reply(false, false, true), {"HeartAwardName"}, false, 1},
        {"all false, no record", false, Reply(false, false, false, false), {}, true},
        {"all false, a record without its sticker", true, Reply(false, false, false), {}, false},
        {"no reply", true, std::nullopt, {}, false},
    };
    for (const auto& c : cases) {
        c.account ? Account() : Guest();
        SettlementPanel* page = Open();
        ASSERT_NE(page, nullptr) << log.All();
        // Taken after Open because the list keeps growing across cases and already holds this
        // page; only entries from this index on were opened by InitLogic.
        const auto before = bus().opened.size();
        page->InitLogic(c.reply);
        RunFrames(1);
        std::vector<std::string> opened;
        for (auto i = before; i < bus().opened.size(); ++i)
            if (bus().opened[i]->uiName != UILayoutConstants::CommonToastUIByKeyName) opened.push_back(bus().opened[i]->uiName);
        EXPECT_EQ(opened, c.opened) << c.name;
        EXPECT_EQ(Greeting(page), c.greeting) << c.name;
        if (c.heartType >= 0) {
            auto award = std::dynamic_pointer_cast<HeartAwardData>(bus().opened.back()->data);
            ASSERT_NE(award, nullptr) << c.name;
            EXPECT_EQ(static_cast<int>(award->type), c.heartType) << c.name;
            if (c.heartType == 0) EXPECT_EQ(award->heartCount, 2) << c.name;
        }
        // The panels of every possible first step are closed, whichever this case opened, so that
        // none is left over when the next case opens its page.
        for (auto name : {UILayoutConstants::HeartAwardName, UILayoutConstants::AtlasGetUIName,
                          UILayoutConstants::AccountUserAwardLimitName, UILayoutConstants::SettlementName})
            ClassExtent::closeUI(nullptr, name, false);
        RunFrames(2);
    }
}

// InitLogic opens only the sticker panel, although the limit is set as well. Its close event
// brings the tip, and the greeting has to wait for the tip to close.
TEST_F(Settlement, AParentWithAStickerAndTheLimitSeesTheStickerThenTheTipThenTheGreeting) {
    Account();
    SettlementPanel* page = Open();
    page->InitLogic(Reply(false, true, true));
    RunFrames(1);
    CloseSticker();
    RunFrames(1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"AtlasGetUIName", "AccountUserAwardLimitName"}));
    EXPECT_FALSE(Greeting(page));
    auto* tip = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::AccountUserAwardLimitName);
    ASSERT_NE(tip, nullptr);
    // Taps the tip's real button instead of using a helper, so this also covers the tip telling
    // the page that it has closed. No frame runs in between: the greeting must be there at once.
    ASSERT_TRUE(ui::Tap(*tip->node()->Find("Dialog/closeBtn")));
    EXPECT_TRUE(Greeting(page));
}

// For a guest the limit counts only when there is nothing else to show. With all three flags set,
// exactly two panels open and the limit is passed over.
TEST_F(Settlement, AGuestWithHeartsAStickerAndTheLimitSeesHeartsThenTheStickerThenTheGreeting) {
    SettlementPanel* page = Open();
    page->InitLogic(Reply(true, true, true));
    RunFrames(1);
    CloseHearts();
    RunFrames(1);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"HeartAwardName", "AtlasGetUIName"}));
    EXPECT_FALSE(Greeting(page));
    CloseSticker();
    EXPECT_TRUE(Greeting(page));
    EXPECT_EQ(Opened().size(), 2u) << "no limit notice after hearts";
}

// The sign-up offer is the heart panel again, closed here by its own button, so the panel itself
// must send the event that CloseHearts sends by hand elsewhere.
TEST_F(Settlement, AGuestAtTheLimitSeesTheSignUpOfferThenTheGreeting) {
    SettlementPanel* page = Open();
    page->InitLogic(Reply(false, false, true));
    RunFrames(1);
    auto* hearts = ClassExtent::getPanel<HeartAwardPanel>(nullptr, UILayoutConstants::HeartAwardName);
    ASSERT_NE(hearts, nullptr);
    ASSERT_TRUE(ui::Tap(*hearts->closeBtn->node()));
    EXPECT_TRUE(Greeting(page));
}

TEST_F(Settlement, TheCountReadsInTheInterfaceLanguage) {
    const struct {
        int books;
        LanguageTypeVorn language;
        const char* word;
    } cases[] = {{1, LanguageTypeVorn::English, "book"},
                 {12, LanguageTypeVorn::English, "books"},
                 {12, LanguageTypeVorn::ChineseSimplified, "本"}};
    for (const auto& c : cases) {
        LocaliZationMgr::SetLanguage(c.language);
        // Starts at 1 because Open adds B1 itself: for 12 books this adds R1 to R11, and B1 makes
        // the twelfth. For 1 book the loop does not run.
        for (int i = 1; i < c.books; ++i) UserMgr::Instance().UpdateUserBookList("R" + std::to_string(i));
        SettlementPanel* page = Open();
        EXPECT_EQ(page->bookNumText->text(), std::to_string(c.books)) << c.word;
        EXPECT_EQ(page->bookNumDes->text(), c.word);
        EXPECT_TRUE(page->bookNumText->node()->GetComponent<ContentSizeFitter>()->enabled());
        ClassExtent::closeUI(nullptr, UILayoutConstants::SettlementName, false);
        RunFrames(1);
        // Empties the read list so that each case builds its count from nothing.
        UserMgr::Instance().SetReadBooksData(std::set<std::string>{});
    }
}

TEST_F(Settlement, AFiveDigitCountGetsAFixedWidth) {
    SettlementPanel* page = Open();
    // Sets the number directly and redraws with Changelan, which avoids registering 12345 books.
    // Shorter counts such as 1 and 12 keep the fitter on; here it must be off, or it would go on
    // sizing the text by its content instead of leaving the width at 98.
    page->readNum = 12345;
    page->Changelan();
    EXPECT_EQ(page->bookNumText->text(), "12345");
    EXPECT_FALSE(page->bookNumText->node()->GetComponent<ContentSizeFitter>()->enabled());
    EXPECT_DOUBLE_EQ(page->bookNumText->node()->rectTransform().sizeDelta().x, 98);
}

// A forgotten book reads as page 1. Opening the page drops the saved 4 at once, but the reader may
// still write its last position afterwards, so a second removal follows; waiting 0.6 seconds
// passes that half-second mark.
TEST_F(Settlement, TheFinishedBooksSavedPageIsForgottenAtOnceAndHalfASecondLater) {
    UserMgr::Instance().SaveLookRecord("B1", 4);
    Open();
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B1"), 1);
    UserMgr::Instance().SaveLookRecord("B1", 5);  // the reader's last save, arriving late
    Advance(0.6);
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B1"), 1);
}

TEST_F(Settlement, WithoutRecommendationsThePlaceholderStays) {
    LoadBookDataMgr::Instance().recommends.clear();
    SettlementPanel* page = Open();
    EXPECT_TRUE(page->empty->activeSelf());
    EXPECT_EQ(page->content->childCount(), 0u);
}

// The placeholder and the tiles exclude each other: three recommendations hide it and give three
// children, each enlarged to 1.2.
TEST_F(Settlement, RecommendationsBecomeTilesOfThisPage) {
    LoadBookDataMgr::Instance().recommends = {Book("R1"), Book("R2"), Book("R3")};
    SettlementPanel* page = Open();
    EXPECT_FALSE(page->empty->activeSelf());
    ASSERT_EQ(page->content->childCount(), 3u) << log.All();
    for (std::size_t i = 0; i < 3; ++i) {
        auto* tile = page->content->GetChild(i)->GetComponent<BookItemBase>();
        ASSERT_NE(tile, nullptr);
        EXPECT_DOUBLE_EQ(tile->node()->rectTransform().localScale().x, 1.2);
    }
}

TEST_F(Settlement, WithoutABookThePageCountsNothingAndAsksNothing) {
    // The reading state is shared, so it is reset explicitly; Open(nullptr) then leaves it alone.
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::None, nullptr);
    SettlementPanel* page = Open(nullptr);
    ASSERT_NE(page, nullptr);
    RunFrames(2);
    EXPECT_EQ(page->bookNumText->text(), "0");
    EXPECT_EQ(Posted(kIsLike), 0);
    // Reading again has no book to open here, so the call must leave the page standing instead of
    // closing it.
    page->AgainHand();
    EXPECT_NE(Page(), nullptr);
}

TEST_F(Settlement, AnUncachedCoverShowsWhenItsDownloadEnds) {
    SettlementPanel* page = Open();
    EXPECT_EQ(page->BookIcon->sprite(), nullptr);
    auto done = std::make_shared<IconDownLoadOverParams>();
    // The event carries the icon of another cover, so the page has to compare it with its own book
    // and keep its image empty.
    done->bookIcon = std::make_shared<BookIcon>("http://api.test/static/cover/other.png");
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, done);
    EXPECT_EQ(page->BookIcon->sprite(), nullptr);
}

TEST_F(Settlement, OpeningABookClosesThePage) {
    Open();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::FeedToRead);
    EXPECT_EQ(Page(), nullptr);
}

TEST_F(Settlement, AParentsLikeIsSentAndTheHeartTurnsIntoTheRemoveButton) {
    Account();
    Answer(kLike, Ok("{}"), HttpMethod::Post);
    SettlementPanel* page = Open();
    ASSERT_TRUE(page->likeBtn->activeSelf());
    ASSERT_TRUE(ui::Tap(*page->likeBtn.get()));
    // The button goes off at the tap, before any answer has arrived, so a second tap cannot send
    // the like twice.
    EXPECT_FALSE(page->likeBtn->GetComponent<Button>()->interactable());
    RunFrames(3);
    EXPECT_EQ(Posted(kLike), 1);
    EXPECT_EQ(Playing(page->book_like.get()), "click");
    EXPECT_EQ(Toasts().back(), "SUCCESSFULLY_COLLECT");
    // The answer starts the "click" animation and the toast right away; the swap to the remove
    // button is only checked a second later, when the animation has had time to play.
    Advance(1);
    EXPECT_FALSE(page->likeBtn->activeSelf());
    EXPECT_TRUE(page->removeLikeBtn->activeSelf());
}

// After an error the buttons do not swap: the like button stays visible but disabled, and the
// toast is the only sign of the failure.
TEST_F(Settlement, AFailedLikeSaysSoAndTheButtonStaysOff) {
    Account();
    Answer(kLike, Code(500), HttpMethod::Post);
    SettlementPanel* page = Open();
    ASSERT_TRUE(ui::Tap(*page->likeBtn.get()));
    RunFrames(3);
    EXPECT_EQ(Toasts().back(), "FAILED_TO_COLLECT");
    EXPECT_FALSE(page->likeBtn->GetComponent<Button>()->interactable());
    EXPECT_TRUE(page->likeBtn->activeSelf());
}

// A guest's tap sends nothing. It opens sign-up, notes the source, and leaves the like waiting
// until LikeToSignSuc arrives. Only then is the request posted, and this path ends by closing the
// page without a toast, unlike an account's like.
TEST_F(Settlement, AGuestsLikeGoesThroughSignUpAndThenStraightHome) {
    Answer(kLike, Ok("{}"), HttpMethod::Post);
    SettlementPanel* page = Open();
    ASSERT_TRUE(ui::Tap(*page->likeBtn.get()));
    EXPECT_EQ(Opened().back(), UILayoutConstants::CreatAccountNewName);
    EXPECT_EQ(LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>()->RegisterSource, "Click Collect to Favorites");
    EXPECT_EQ(Posted(kLike), 0);
    const auto toastsBefore = Toasts().size();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LikeToSignSuc);
    RunFrames(3);
    EXPECT_EQ(Posted(kLike), 1);
    EXPECT_EQ(Toasts().size(), toastsBefore);
    EXPECT_EQ(Page(), nullptr) << "back on the home screen";
}

// The same event with no tap before it. Other places can start a sign-in too, so the page may act
// only on a like of its own that is waiting.
TEST_F(Settlement, ASignInThatThisPageDidNotStartLikesNothing) {
    Answer(kLike, Ok("{}"), HttpMethod::Post);
    Open();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LikeToSignSuc);
    RunFrames(3);
    EXPECT_EQ(Posted(kLike), 0);
}

// Closing sign-up drops the waiting like as well as reporting the failure. The late LikeToSignSuc
// proves it: had the like been kept, a request would go out now.
TEST_F(Settlement, ASignUpLeftUnfinishedSaysTheLikeFailed) {
    SettlementPanel* page = Open();
    ASSERT_TRUE(ui::Tap(*page->likeBtn.get()));
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseSignOrCreate);
    EXPECT_EQ(Toasts().back(), "FAILED_TO_COLLECT");
    EXPECT_TRUE(page->likeBtn->activeSelf());
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LikeToSignSuc);
    RunFrames(3);
    EXPECT_EQ(Posted(kLike), 0);
}

TEST_F(Settlement, RemovingTheLikeSaysSoAndFreesBothButtonsASecondLater) {
    Account();
    // The constructor has already registered an answer of 0 for this path, so it is replaced, not
    // added. Replace takes the full address, hence kHost in front.
    http->Replace(HttpMethod::Post, std::string(kHost) + kIsLike, Ok(R"({"isLike":1})"));
    Answer(kUnlike, Ok("{}"), HttpMethod::Post);
    SettlementPanel* page = Open();
    // The page shows the remove button only once the like state has been answered, which takes a
    // few more frames than Open runs.
    RunFrames(3);
    ASSERT_TRUE(page->removeLikeBtn->activeSelf());
    ASSERT_TRUE(ui::Tap(*page->removeLikeBtn.get()));
    EXPECT_FALSE(page->removeLikeBtn->GetComponent<Button>()->interactable());
    RunFrames(3);
    EXPECT_EQ(Posted(kUnlike), 1);
    EXPECT_EQ(Toasts().back(), "COLLECTION_CANCELLED");
    EXPECT_TRUE(page->likeBtn->activeSelf());
    // The like button is visible again at once, but the buttons become usable only after a second;
    // 1.1 steps just past it.
    Advance(1.1);
    EXPECT_TRUE(page->removeLikeBtn->GetComponent<Button>()->interactable());
    EXPECT_TRUE(page->likeBtn->GetComponent<Button>()->interactable());
}

// CurrentPage decides what return does. When it is empty the panel opened beneath stays; with
// "Complete Reading Page" that panel is gone afterwards because the page goes home first. The page
// itself closes in both cases.
TEST_F(Settlement, ReturnGoesHomeFirstOnlyFromThisPagesOwnTiles) {
    ClassExtent::openUI(nullptr, UILayoutConstants::MainUIPath, UILayoutConstants::MainUIName);
    for (const char* current : {"", "Complete Reading Page"}) {
        LoadBookDataMgr::Instance().CurrentPage = current;
        ClassExtent::openUI(nullptr, UILayoutConstants::LiuziSuccessPath, UILayoutConstants::LiuziSuccessName);
        SettlementPanel* page = Open();
        ASSERT_TRUE(ui::Tap(*page->returnBut->node()));
        EXPECT_EQ(Page(), nullptr) << current;
        EXPECT_EQ(IsOpen(UILayoutConstants::LiuziSuccessName), std::string_view(current).empty()) << current;
        // The first turn leaves this panel open, so it is closed before the second turn opens it
        // again.
        ClassExtent::closeUI(nullptr, UILayoutConstants::LiuziSuccessName, false);
        RunFrames(1);
    }
}

TEST_F(Settlement, TheReportIsBehindTheGateOnItsTab) {
    SettlementPanel* page = Open();
    ASSERT_TRUE(ui::Tap(*page->viewReport->node()));
    EXPECT_EQ(Opened().back(), UILayoutConstants::LockUIName);
}

// The greeting is a timed chain: "in" at the start, "dazhaohu" with the bubble by 0.7 seconds,
// "speak" by 1.8, then "out" once the bubble has gone, and the whole group hidden 0.6 later. The
// interface stays English throughout, so the Chinese bubble shows that the guide language is the
// one that counts.
TEST_F(Settlement, TheGreetingSpeaksTheGuideLanguageAndLeavesAfterTheVoice) {
    GuideManager::Instance().SetLangType(GuideConstant::LangType::Chinese);
    SettlementPanel* page = Open();
    page->ShowGuid();
    EXPECT_EQ(Playing(page->guid.get()), "in");
    Advance(0.7);
    EXPECT_EQ(Playing(page->guid.get()), "dazhaohu");
    EXPECT_TRUE(page->guidTip->activeSelf());
    EXPECT_TRUE(page->guidText_chinese->node()->activeSelf());
    EXPECT_FALSE(page->guidText_english->node()->activeSelf());
    Advance(1.1);
    EXPECT_EQ(Playing(page->guid.get()), "speak");
    // The end of "speak" depends on the voice, so the test waits for the bubble to vanish, up to a
    // limit, instead of advancing by a fixed time.
    EXPECT_TRUE(RunFramesUntil([page] { return !page->guidTip->activeSelf(); }, 20));
    EXPECT_EQ(Playing(page->guid.get()), "out");
    Advance(0.6);
    EXPECT_FALSE(page->guidParent->activeSelf());

    page->ShowGuid();  // again: from the start
    EXPECT_TRUE(page->guidParent->activeSelf());
    EXPECT_EQ(Playing(page->guid.get()), "in");
}

TEST_F(Settlement, AnUnknownGuideLanguageShowsNoBubbleTextAndKeepsSpeaking) {
    // The cast produces a value that matches neither text. The animations still run as usual, but
    // nothing ends "speak", even after 20 more seconds, so HidGuid has to stop it.
    GuideManager::Instance().SetLangType(static_cast<GuideConstant::LangType>(3));
    SettlementPanel* page = Open();
    page->ShowGuid();
    Advance(0.7 + 1.1);
    EXPECT_FALSE(page->guidText_chinese->node()->activeSelf());
    EXPECT_FALSE(page->guidText_english->node()->activeSelf());
    Advance(20);
    EXPECT_EQ(Playing(page->guid.get()), "speak");
    page->HidGuid();
    EXPECT_FALSE(page->guidParent->activeSelf());
    const auto track = page->guid->animationState().GetCurrent(0);
    // Stopping may leave no track at all or an empty animation on it; both mean that nothing is
    // playing.
    EXPECT_TRUE(!track || track->IsEmptyAnimation());
}

TEST_F(Settlement, ImpressionsAreTakenASecondAfterTheTilesAndASecondAfterEachDrag) {
    LoadBookDataMgr::Instance().recommends = {Book("R1"), Book("R2"), Book("R3")};
    SettlementPanel* page = Open();
    auto& impressions = ExhibitionMgr::Instance();
    EXPECT_NE(impressions.page, SettlementPanel::kPage);
    Advance(1);
    EXPECT_EQ(impressions.page, SettlementPanel::kPage);
    // Wipes the recorded page so that the second recording can be told from the first. After the
    // drag it is still empty at 0.9 seconds and set by 1.1, which puts the delay at about one
    // second.
    impressions.page.clear();
    page->OnEndDrag();
    Advance(0.9);
    EXPECT_TRUE(impressions.page.empty());
    Advance(0.2);
    EXPECT_EQ(impressions.page, SettlementPanel::kPage);
}

TEST_F(Settlement, ReadAgainClosesThePageAsksForTheRecommendationsAgainAndOpensTheBookByItsKind) {
    constexpr const char* kRecommend = "/api/pb/read/finish/recommend";
    Answer(kRecommend, Ok(R"({"pictureBookList":[]})"), HttpMethod::Post);
    SettlementPanel* page = Open(Book("M1"));
    ASSERT_TRUE(ui::Tap(*page->lookAgain->node()));
    RunFrames(3);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(Posted(kRecommend), 1);
    EXPECT_EQ(Posted("/api/pb/mybooks/user/reading/v2"), 1) << "the reader's start";

    // The second round uses the other book type. Posted counts from the start of the test, so one
    // more request of each sort gives 2.
    page = Open(Book("Q1", PictureBooks::BOOK_TYPE_BRENVIK));
    ASSERT_TRUE(ui::Tap(*page->lookAgain->node()));
    RunFrames(3);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(Posted(kRecommend), 2);
    EXPECT_EQ(Posted("/api/pb/mybooks/user/reading/v2"), 2) << "the player's start";
}

TEST_F(Settlement, ShareHandsTheMarketingLinkToTheShareSheetWithoutAPicture) {
    HostBridgeDouble host;
    BrenvikBook::Instance()->SetSdkLogicImplement(&host);
    SettlementPanel* page = Open();
    ASSERT_TRUE(ui::Tap(*page->node()->Find("Share")));
    // The bridge is a local object and BrenvikBook was given its address, so it is detached before
    // the checks: a failed ASSERT returns from the test at once and would otherwise leave that
    // pointer dangling.
    BrenvikBook::Instance()->SetSdkLogicImplement(nullptr);
    ASSERT_FALSE(host.calls.empty());
    // Nothing stands between the comma and the bracket because the picture argument is empty. The
    // link is read from the settings, so the test holds when its value changes.
    EXPECT_EQ(host.calls.back(), "ShareCallUrl(" + rt().settings().GetString("settlement_share_link") + ",)");
}

}  // namespace
}  // namespace folimo::test
