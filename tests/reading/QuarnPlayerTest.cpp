/*
 * Runs the book player against a scripted web page, scripted HTTP answers and a scripted
 * microphone, and follows a reading from opening to closing. OpenBook enters a book and runs
 * frames until the page is ready, and Send plays the page's messages. Effects are read from the
 * posted bodies, the scripts run on the page, the "ReadOver" flags, the stored page and whether
 * the player still exists. Several effects come a frame or more after their message, so the number
 * of frames run between steps is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuarnPlayerApp.h"
#include "accounts/login/CreatAccountLogic.h"
#include "engagement/guide/GuideManager.h"
#include "framework/core/LogicMgr.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/RenderTestScene.h"
#include "platform/audio/AudioSource.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTest.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "reading/wait/CollectionSuccessUI.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// A suite for tests that need one host: the base's default argument picks PlayerHost::Scheme.
class QuarnPlayer : public QuarnPlayerApp {};

class QuarnPlayerHosts : public QuarnPlayerApp, public testing::WithParamInterface<PlayerHost> {
protected:
    // GetParam() is static and set before the fixture is built, so it can be read here although
    // the WithParamInterface base is constructed after QuarnPlayerApp. The host has to be known
    // this early because the base's constructor chooses the layout file.
    QuarnPlayerHosts() : QuarnPlayerApp(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Both, QuarnPlayerHosts, testing::Values(PlayerHost::Scheme, PlayerHost::Bridge), HostName);

// Gives -1 when no page is stored, which keeps "nothing stored" apart from 0, the first page.
// Stored pages count from 0 while the page's messages count from 1, so page=5 is stored as 4.
int StoredPage() { return PlayerPrefs::GetInt("pageFB2001", -1); }

TEST_F(QuarnPlayer, TheStartScriptTellsThePageItsBookAsEscapedLiterals) {
    PlayerPrefs::SetInt("pageFB2001", 4);
    auto book = Book();
    // A quote, a backslash and a line break would each end or garble a JavaScript string literal.
    // U+2028 is a line terminator too, and older engines refuse it inside a literal.
    book->bookName = "A\"B\\C\nD\u2028E";
    OpenBook(book);
    ASSERT_FALSE(page()->scripts.empty()) << log.All();
    // These are raw literals, so the backslashes are characters the script itself must contain:
    // the line break in the name has to arrive as a backslash followed by n.
    const std::string expected = R"(window.picturebookId = "moonboat"; window.bookName = "A\"B\\C\nD\u2028E"; )"
                                 R"(window.bookCode = "FB2001"; window.appVersion = ")" + Application::version() +
                                 R"("; window.appRootPath = ")" + dataPath().string() +
                                 R"("; window.needLoadBook = true; window.lang = "English"; window.jumpPage = 4; )"
                                 R"(window.favoriteStatus = 0;)";
    EXPECT_EQ(page()->scripts.front(), expected);

    GuideManager::Instance().SetLangType(GuideConstant::LangType::Chinese);
    // The second opening must ask again: its script takes the new favourite answer and the changed
    // guide language, not the values of the first opening.
    http->Replace(HttpMethod::Post, std::string(kHost) + kIsLike, Ok(R"({"isLike":1})"));
    OpenBook(book);
    const std::string& again = page()->scripts.front();
    EXPECT_NE(again.find(R"(window.lang = "Chinese";)"), std::string::npos) << again;
    EXPECT_NE(again.find("window.favoriteStatus = 1;"), std::string::npos) << again;
}

TEST_F(QuarnPlayer, AnExitIsReportedAtOnceEndsTheReadingNextFrameAndThePlayerGoesTheFrameAfter) {
    OpenBook();
    const QuarnWebView* panel = player();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(RuningBehaviorStateMgr::Instance().IsReading());

    Send("exit?page=5&time=42");
    EXPECT_EQ(QuarnBookDownloader::GetBvBookReadTime("FB2001"), 42);
    ASSERT_EQ(Bodies(kExit).size(), 1u);
    EXPECT_EQ(Bodies(kExit)[0]["bookCode"], "FB2001");
    EXPECT_EQ(Bodies(kExit)[0]["pageNum"], 5);
    EXPECT_EQ(Bodies(kExit)[0]["readTime"], 42);
    // The exit is already posted, but the page is stored when the reading ends, which happens in
    // the next frame.
    EXPECT_EQ(StoredPage(), -1);

    RunFrames(1);
    EXPECT_EQ(StoredPage(), 4) << "reopens on the page left";
    EXPECT_EQ(readOver, (std::vector<bool>{false, false})) << "the scheme host tells at the message, the end again";
    EXPECT_FALSE(RuningBehaviorStateMgr::Instance().IsReading());
    EXPECT_EQ(player(), panel) << "the panel stays for this frame";

    RunFrames(1);
    EXPECT_EQ(player(), nullptr);
    EXPECT_EQ(views().pages().size(), 0u) << "the page went with its panel";
    // Still one body: ending the reading and closing the panel add no second exit report.
    EXPECT_EQ(Bodies(kExit).size(), 1u);
}

TEST_F(QuarnPlayer, APageOrTimeThatIsNoWholeNumberCountsAsZeroAndAnEmptyTimeKeepsTheLastOne) {
    struct Case {
        const char* name;
        const char* before;  // a message before the exit, or ""
        const char* exit;
        // What the exit reports and what is then stored. The stored value is the page less one but
        // not below 0, so page 3 gives 2, while page 0 and a page that is no number both give 0.
        int page, time, stored;
    };
    const Case kCases[] = {
        {"empty time on a fresh player", "", "exit?page=3&time=", 3, 0, 2},
        {"empty time after a favourite at 30 s", "favorite?isFavorite=1&page=2&time=30", "exit?page=3&time=", 3, 30, 2},
        {"a page that is no number", "", "exit?page=abc&time=12", 0, 12, 0},
        {"a time that is no whole number", "", "exit?page=2&time=1.5", 2, 0, 1},
        {"page 0", "", "exit?page=0&time=4", 0, 4, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts without recorded requests or a stored page and with the usual answers
        // set again, so the exit of one case can't satisfy the checks of the next.
        http->Clear();
        Routes();
        PlayerPrefs::DeleteKey("pageFB2001");
        OpenBook();
        if (*c.before) {
            Send(c.before);
            // A favourite is taken in the frame after its message. Without this frame its 30
            // seconds would not yet be the last known time that the exit's empty time falls back
            // to.
            RunFrames(1);
        }
        Send(c.exit);
        ASSERT_EQ(Bodies(kExit).size(), 1u);
        EXPECT_EQ(Bodies(kExit)[0]["pageNum"], c.page);
        EXPECT_EQ(Bodies(kExit)[0]["readTime"], c.time);
        // The first frame ends the reading and stores the page, the second removes the player.
        RunFrames(2);
        EXPECT_EQ(StoredPage(), c.stored);
        EXPECT_EQ(player(), nullptr) << "an exit always closes the player";
    }
}

TEST_F(QuarnPlayer, PlayedToTheEndTheBookReopensAtTheStartAlsoWhenTheBookIsUnknown) {
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "known book" : "unknown book");
        readOver.clear();
        RecordedAnalytics().events.clear();
        // A page other than 0 is stored beforehand, so the 0 checked below must have been written
        // by the end of the book.
        PlayerPrefs::SetInt("pageFB2001", 3);
        if (known) {
            OpenBook();
        } else {
            // This form takes the names as text and a null book. The player opens from the texts
            // alone, but there is no book to log a completion for.
            QuarnBookDownloader::EnterBook("Moon boat", "FB2001", "moonboat", nullptr);
            RunFrames(8);
        }
        ASSERT_NE(player(), nullptr);
        Send("playEnd?time=61");
        EXPECT_EQ(QuarnBookDownloader::GetBvBookReadTime("FB2001"), 61);
        RunFrames(1);
        // One flag, and it is true, whereas an exit on this host sends false twice.
        EXPECT_EQ(readOver, (std::vector<bool>{true}));
        EXPECT_EQ(StoredPage(), 0);
        const auto events = AnalyticsEventTexts();
        const bool completed = std::ranges::any_of(events, [](const std::string& e) { return e.starts_with("Complete Reading {"); });
        EXPECT_EQ(completed, known) << "only a known book logs its completion";
        RunFrames(1);
        EXPECT_EQ(player(), nullptr);
        EXPECT_TRUE(Bodies(kExit).empty()) << "an end is no exit";
    }
}

// One table for both hosts; the page sends each text as the player page does.
TEST_P(QuarnPlayerHosts, MessagesAreTakenByTheirNameWholeOnlyFromThePlayersOwnPage) {
    struct Case {
        const char* name;
        std::string text;  // sent as it stands
        bool bridgeOnly;   // only a bridge text may come without the scheme
        bool otherDocument;
        int likes;  // after the next drain
        // The hosts differ only in the exit row: the scheme host sends the flag at the message and
        // again at the end of the reading, the bridge host once.
        int schemeReadOvers, bridgeReadOvers;
        const char* analytics;  // the event logged, or ""
        int exits;
    };
    const std::string s = scheme + "://";
    // The analytics rows carry "exit" and "ready" inside their encoded data. A search through the
    // whole text instead of the name before the question mark would take the first of them for an
    // exit and close the book.
    const Case kCases[] = {
        {"favourite", s + "favorite?isFavorite=1&page=3&time=9", false, false, 1, 0, 0, "", 0},
        {"favourite without the scheme", "favorite?isFavorite=1&page=3&time=9", true, false, 1, 0, 0, "", 0},
        {"analytics whose data says exit", s + "amplitude?event=Tap&data=%7B%22what%22%3A%22exit%22%7D", false, false, 0,
         0, 0, R"(Tap {"what":"exit"})", 0},
        {"analytics whose data says ready", s + "amplitude?event=Tap&data=%7B%22what%22%3A%22ready%22%7D", false, false,
         0, 0, 0, R"(Tap {"what":"ready"})", 0},
        {"exit", s + "exit?page=2&time=5", false, false, 0, 2, 1, "", 1},
        {"exit from another document", s + "exit?page=2&time=5", false, true, 0, 0, 0, "", 0},
    };
    for (const auto& c : kCases) {
        if (c.bridgeOnly && host == PlayerHost::Scheme) continue;
        SCOPED_TRACE(c.name);
        OpenBook();
        ASSERT_NE(player(), nullptr);
        if (c.otherDocument) {
            // The player stays open and the page object is the same, but it now shows another
            // document, whose exit must have no effect.
            page()->Navigate("file:///elsewhere.html");
            RunFrames(1);
        }
        // Done after the book has opened, so the requests, flags and events of the opening itself
        // are not counted.
        http->Clear();
        Routes();
        readOver.clear();
        RecordedAnalytics().events.clear();

        page()->Send(c.text);
        EXPECT_TRUE(Bodies(kLike).empty()) << "a favourite waits for the next drain";
        RunFrames(1);
        EXPECT_EQ(static_cast<int>(Bodies(kLike).size()), c.likes);
        if (c.likes) {
            EXPECT_EQ(Bodies(kLike)[0]["bookCode"], "FB2001");
            // The page is kept as text, the time as a number.
            EXPECT_EQ(player()->endPage, "3");
            EXPECT_EQ(player()->readSeconds, 9);
        }
        EXPECT_EQ(static_cast<int>(readOver.size()), host == PlayerHost::Scheme ? c.schemeReadOvers : c.bridgeReadOvers);
        EXPECT_EQ(static_cast<int>(Bodies(kExit).size()), c.exits);
        const auto events = AnalyticsEventTexts();
        if (*c.analytics)
            EXPECT_NE(std::ranges::find(events, c.analytics), events.end()) << testing::PrintToString(events);
        // Lets the exit row finish closing its player before the next case opens the book again.
        RunFrames(2);
    }
}

TEST_P(QuarnPlayerHosts, TheReadyPageIsShownAndOnlyTheSchemeHostsPageHearsTheApp) {
    // EnterBook is called directly because OpenBook would run all eight frames and pass over the
    // waiting state. Three frames here show it, and the five below make up the eight.
    QuarnBookDownloader::EnterBook(Book());
    RunFrames(3);
    ASSERT_NE(page(), nullptr);
    EXPECT_TRUE(IsOpen(UILayoutConstants::OpenBookWaitTipUIName)) << "waiting for the page";
    // Either way of hiding will do: the page may be invisible or fully transparent.
    EXPECT_FALSE(page()->visible() && page()->alpha() > 0) << "not seen before it is ready";
    RunFrames(5);
    EXPECT_FALSE(IsOpen(UILayoutConstants::OpenBookWaitTipUIName));
    EXPECT_TRUE(page()->visible());
    EXPECT_EQ(page()->alpha(), 1);
    // Comparing the whole list also shows that the page was loaded once.
    EXPECT_EQ(page()->loads, std::vector<std::string>{"file://" + (dataPath() / "quarn/web-mobile/index.html").string()});
    ASSERT_EQ(page()->settings.size(), 1u);
    EXPECT_EQ(page()->settings[0].fileRoot, dataPath() / "quarn/web-mobile") << "files from the player's folder only";
    EXPECT_TRUE(page()->settings[0].fileAccess);

    Send("favorite?isFavorite=0&page=1&time=2");
    RunFrames(2);
    EXPECT_EQ(Bodies(kUnlike).size(), 1u);
    // Both hosts post the removal, but the bridge host runs no script on the page afterwards.
    EXPECT_EQ(Scripts("window.onFavoriteStatusChanged").size(), host == PlayerHost::Scheme ? 1u : 0u);
}

TEST_F(QuarnPlayer, AnAccountsFavouriteIsSavedOrRemovedAndThePageToldOnlyOnSuccess) {
    struct Case {
        const char* name;
        const char* message;
        const char* path;
        bool refused;
        // The scripts expected on the page. Their first argument repeats the state asked for: 1
        // after a like, 0 after an unlike.
        std::vector<std::string> told;
    };
    const Case kCases[] = {
        {"like", "favorite?isFavorite=1&page=1&time=1", kLike, false, {"window.onFavoriteStatusChanged(1,1);"}},
        {"unlike", "favorite?isFavorite=0&page=1&time=1", kUnlike, false, {"window.onFavoriteStatusChanged(0,1);"}},
        {"like refused", "favorite?isFavorite=1&page=1&time=1", kLike, true, {}},
        {"unlike refused", "favorite?isFavorite=0&page=1&time=1", kUnlike, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        OpenBook();
        // The answer is replaced after the book has opened, and just for the path of this case, so
        // the refusal can't disturb the opening.
        if (c.refused) http->Replace(HttpMethod::Post, std::string(kHost) + c.path, Code(500));
        Send(c.message);
        // One frame posts the favourite; the others let its answer come back and reach the page.
        RunFrames(3);
        ASSERT_EQ(Bodies(c.path).size(), 1u);
        EXPECT_EQ(Scripts("window.onFavoriteStatusChanged"), c.told);
        EXPECT_NE(player(), nullptr) << "an account's favourite leaves the book open";
        http->Clear();
        Routes();
    }
}

TEST_F(QuarnPlayer, AGuestsFavouriteLeadsThroughSignInBackToTheBookAtItsPage) {
    SignIn(false);
    OpenBook();
    Send("favorite?isFavorite=1&page=3&time=9");
    RunFrames(1);
    EXPECT_TRUE(IsOpen(UILayoutConstants::CreatAccountNewName));
    auto* signUp = LogicMgr::Instance().GetLogicObjectByType<CreatAccountLogic>();
    ASSERT_NE(signUp, nullptr);
    EXPECT_EQ(signUp->RegisterSource, AmplitudeEventName::RegisterSource5);
    // Marks that the book is to be restored after the sign-in. The end of this test expects it to
    // be false again once the book is back.
    EXPECT_TRUE(QuarnUtil::instance().needRestore);
    EXPECT_TRUE(Bodies(kLike).empty()) << "a guest has no favourites";
    RunFrames(2);
    EXPECT_EQ(readOver, std::vector<bool>{false}) << "the reading ends";
    EXPECT_TRUE(Bodies(kExit).empty()) << "without an exit report";
    // The page of the favourite message, 3, is stored as 2 although no exit was reported. The
    // reopened book starts from this value, as the jumpPage check at the end shows.
    EXPECT_EQ(StoredPage(), 2);
    RunFrames(1);
    EXPECT_EQ(player(), nullptr);

    // The account is made and signed in; the login chain ends so.
    SignIn(true);
    http->Clear();
    Routes();
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LikeToSignSuc);
    RunFrames(3);
    // The page did not send its message again, so this like comes from the favourite kept since
    // before the sign-up.
    EXPECT_EQ(Bodies(kLike).size(), 1u);
    EXPECT_TRUE(IsOpen(UILayoutConstants::VipLikeBookSucName));
    // The notice takes the child back to the book once it has been read.
    Advance(CollectionSuccessUI::kDesWait + CollectionSuccessUI::kReadWait);
    RunFrames(8);
    ASSERT_NE(player(), nullptr) << "the book is open again\n" << log.All();
    // The requests were cleared after the first opening, so this one belongs to the reopening.
    EXPECT_EQ(Bodies(kIsLike).size(), 1u);
    EXPECT_NE(page()->scripts.front().find("window.jumpPage = 2;"), std::string::npos) << page()->scripts.front();
    EXPECT_FALSE(QuarnUtil::instance().needRestore);
}

TEST_F(QuarnPlayer, AGuestWhoLeavesTheSignUpIsNotSignedInLaterByThePlayer) {
    SignIn(false);
    OpenBook();
    Send("favorite?isFavorite=1&page=3&time=9");
    RunFrames(4);
    UIBase* signUp = UIManager::Instance()->FindUIByUiStack(UILayoutConstants::CreatAccountNewName);
    ASSERT_NE(signUp, nullptr);
    const Node* close = signUp->node()->Find("Dialog/CloseBtn");
    ASSERT_NE(close, nullptr);
    // The sign-up is left through its own button, since closing that panel is what has to drop the
    // waiting favourite.
    ASSERT_TRUE(ui::Tap(*close));
    RunFrames(1);
    EXPECT_FALSE(IsOpen(UILayoutConstants::CreatAccountNewName));
    EXPECT_FALSE(QuarnUtil::instance().needRestore);

    // Signed in some other way later: nothing of the old favourite comes back.
    SignIn(true);
    // The same event that posts the like and brings the book back in the test above. After the
    // sign-up was left it must do nothing.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LikeToSignSuc);
    RunFrames(3);
    EXPECT_TRUE(Bodies(kLike).empty());
    EXPECT_FALSE(IsOpen(UILayoutConstants::VipLikeBookSucName));
    EXPECT_EQ(player(), nullptr);
}

TEST_F(QuarnPlayer, ThePagesAnalyticsPassThroughButForTheAppsOwnEvents) {
    struct Case {
        const char* name;
        const char* message;
        std::vector<std::string> logged;
    };
    // For the mode switch, isAuto is turned into a Mode text and the name of the open book is
    // added. Quit Reading is dropped, because the app logs that itself. Other events keep their
    // name, with values written as text: the number 2 arrives as "2", and empty data as an empty
    // object.
    const Case kCases[] = {
        {"automatic", "amplitude?event=Switch%20Mode&data=%7B%22isAuto%22%3A%22YES%22%7D",
         {R"(Switch Mode {"Book Name":"Moon boat","Mode":"Automatically"})"}},
        {"manual", "amplitude?event=Switch%20Mode&data=%7B%22isAuto%22%3A%22NO%22%7D",
         {R"(Switch Mode {"Book Name":"Moon boat","Mode":"Manually"})"}},
        {"the app logs its own quit", "amplitude?event=Quit%20Reading&data=", {}},
        {"an event of the page's own, without data", "amplitude?event=Turn%20Page&data=", {"Turn Page {}"}},
        {"an event of the page's own, with data", "amplitude?event=Turn%20Page&data=%7B%22page%22%3A2%7D",
         {R"(Turn Page {"page":"2"})"}},
    };
    OpenBook();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordedAnalytics().events.clear();
        Send(c.message);
        // No frame runs between the message and this check, so analytics are logged at once,
        // unlike a favourite.
        EXPECT_EQ(AnalyticsEventTexts(), c.logged);
    }
}

TEST_F(QuarnPlayer, TheMicrophoneIsAskedForAndRecordingsAreKeptInThePlayersFolder) {
    OpenBook();
    auto& mic = static_cast<ScriptedMicrophone&>(rt().Service<MicrophoneRecorder>());

    // The state is changed between the two checks so that a cached answer would show. The scripts
    // carry 0 for Allowed and 2 for DeniedForever; Denied, further down, is 1.
    permission->state = PermissionState::Allowed;
    Send("mic?action=check");
    permission->state = PermissionState::DeniedForever;
    Send("mic?action=check");
    EXPECT_EQ(Scripts("window.onCheckMicPermission"),
              (std::vector<std::string>{"window.onCheckMicPermission(0);", "window.onCheckMicPermission(2);"}))
        << "the service's state, not a remembered one";

    permission->state = PermissionState::Denied;
    Send("mic?action=request");
    RunFrames(1);
    EXPECT_EQ(Scripts("window.onRequestMicPermission"), std::vector<std::string>{"window.onRequestMicPermission(1);"})
        << "a denial is an answer too";
    // From here the permission service leaves requests open. The settings message opens the
    // settings once and then waits: three frames bring no script, and the first frame after the
    // state turns to Allowed answers with 0.
    permission->answers = false;
    Send("mic?action=setting");
    RunFrames(3);
    EXPECT_EQ(Scripts("window.onRequestMicPermission").size(), 1u) << "an unanswered request stays pending";
    EXPECT_EQ(permission->settingsOpened, 1);
    permission->state = PermissionState::Allowed;
    RunFrames(1);
    EXPECT_EQ(Scripts("window.onRequestMicPermission").back(), "window.onRequestMicPermission(0);");

    Send("record?filename=moonboat-1&action=pause_play");
    EXPECT_FALSE(QuarnUtil::instance().isRecordPlaying) << "no recording: nothing to pause";

    mic.hasDevice = true;
    const auto folder = dataPath() / "quarn/web-mobile/recordings";
    // The second name decodes to ../x, which from the recordings folder would land one level up,
    // at quarn/web-mobile/x.wav.
    for (const char* name : {"moonboat-1", "..%2Fx"}) {
        SCOPED_TRACE(name);
        const std::string file(name);
        Send("record?filename=" + file + "&action=start");
        mic.Hear(std::vector<std::int16_t>(1600, 100));
        Send("record?filename=" + file + "&action=stop");
    }
    EXPECT_TRUE(Files::Exists(folder / "moonboat-1.wav"));
    EXPECT_FALSE(Files::Exists(dataPath() / "quarn/web-mobile/x.wav")) << "a name that leaves the folder is refused";
    // Two recordings were stopped but one script is expected, so the page hears nothing of the
    // refused one.
    EXPECT_EQ(Scripts("window.onAudioRecordFinished"), std::vector<std::string>{"window.onAudioRecordFinished();"});
    EXPECT_EQ(QuarnUtil::instance().currClip, nullptr) << "the refused recording started afresh";

    Send("record?filename=moonboat-1&action=play");
    // No clip was left by the recordings, so the sound played here has to be read back from
    // moonboat-1.wav.
    ASSERT_NE(QuarnUtil::instance().currClip, nullptr) << "loaded from its file";
    AudioSource* source = player()->node()->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    // Pausing keeps the clip, which lets resume_play go on with it. stop_play also lets go of the
    // clip, as the last check shows.
    Send("record?filename=moonboat-1&action=pause_play");
    EXPECT_FALSE(source->isPlaying());
    Send("record?filename=moonboat-1&action=resume_play");
    EXPECT_TRUE(source->isPlaying());
    Send("record?filename=moonboat-1&action=stop_play");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(QuarnUtil::instance().currClip, nullptr);
}

TEST_F(QuarnPlayer, EnterBookReportsTheStartAsksForTheFavouriteAndOpensThePlayerOnItsAnswer) {
    PlayerPrefs::SetInt("pageFB2001", 3);
    const auto book = Book();
    QuarnBookDownloader::EnterBook(book);
    // No frame has run yet, so both requests go out within EnterBook itself.
    EXPECT_EQ(Bodies(kReadingStart).size(), 1u);
    ASSERT_EQ(Bodies(kIsLike).size(), 1u);
    EXPECT_EQ(Bodies(kIsLike)[0]["bookCode"], "FB2001");
    EXPECT_EQ(player(), nullptr) << "the player waits for the favourite's answer";

    RunFrames(3);
    QuarnWebView* first = player();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->node()->parent(), UIManager::Instance()->canvasRoot);
    const QuarnUtil& state = QuarnUtil::instance();
    EXPECT_EQ(state.bookId, "moonboat");
    EXPECT_EQ(state.bookCode, "FB2001");
    EXPECT_EQ(state.bookName, "Moon boat");
    // The stored page is used as it stands. The step from counting at 1 to counting at 0 was made
    // when it was stored, so subtracting again here would lose a page at each opening.
    EXPECT_EQ(state.startPage, 3);
    EXPECT_EQ(state.favoriteStatus, 0);
    EXPECT_TRUE(RuningBehaviorStateMgr::Instance().IsReading());
    EXPECT_EQ(RuningBehaviorStateMgr::Instance().GetReadingBookData(), book);

    QuarnBookDownloader::EnterBook(book);
    RunFrames(3);
    ASSERT_NE(player(), nullptr);
    // The first panel is gone by now, so its pointer is only compared, never followed.
    EXPECT_NE(player(), first) << "the open player is the new one";
    EXPECT_EQ(views().pages().size(), 1u) << "the first panel is gone";

    // The first panel's going left the new reading's sign-in handler in place.
    SignIn(false);
    RunFrames(5);
    Send("favorite?isFavorite=1&page=1&time=1");
    RunFrames(4);
    SignIn(true);
    // If the first panel had taken the handler away as it went, this event would reach nobody and
    // no like would be posted.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::LikeToSignSuc);
    RunFrames(2);
    EXPECT_EQ(Bodies(kLike).size(), 1u);
}

TEST_F(QuarnPlayer, AStoryNameThatIsNoFolderOpensNothing) {
    auto book = Book();
    // An empty name, the parent folder, a path out of the folder and a nested path. Each is
    // refused before the favourite is asked for, so no request is sent either.
    for (const char* story : {"", "..", "../x", "a/b"}) {
        SCOPED_TRACE(story);
        book->storyName = story;
        QuarnBookDownloader::EnterBook(book);
        RunFrames(3);
        EXPECT_TRUE(Bodies(kIsLike).empty());
        EXPECT_EQ(player(), nullptr);
    }
}

TEST_P(QuarnPlayerHosts, APageThatFailsOrIsNeverReadyEndsTheReading) {
    enum class Fault { LoadError, HttpError, NeverReady };
    for (const Fault fault : {Fault::LoadError, Fault::HttpError, Fault::NeverReady}) {
        SCOPED_TRACE(static_cast<int>(fault));
        readOver.clear();
        // The opened panels are cleared for each fault, so the toast check at the end of the loop
        // expects exactly one message per failed opening.
        bus().opened.clear();
        const std::string url = QuarnWebView::PageUrl();
        views().failingLoads.clear();
        views().httpErrors.clear();
        // Set anew in each round, like the two failure lists above, so one fault doesn't carry
        // over into the next.
        views().answerReady = fault != Fault::NeverReady;
        if (fault == Fault::LoadError) views().failingLoads = {{url, -2}};
        if (fault == Fault::HttpError) views().httpErrors = {{url, 404}};
        QuarnBookDownloader::EnterBook(Book());
        RunFrames(8);
        if (fault == Fault::NeverReady) {
            EXPECT_NE(player(), nullptr) << "still waiting";
            EXPECT_TRUE(readOver.empty());
            // Moves the clock past the longest wait for a ready page. Eight frames alone were not
            // enough to give up, as the two checks above show.
            Advance(QuarnWebView::kReadyWait);
        }
        RunFrames(2);
        EXPECT_FALSE(IsOpen(UILayoutConstants::OpenBookWaitTipUIName));
        EXPECT_EQ(player(), nullptr);
        EXPECT_EQ(readOver, std::vector<bool>{false});
        EXPECT_FALSE(RuningBehaviorStateMgr::Instance().IsReading());
        EXPECT_EQ(bus().Toasts(UILayoutConstants::CommonToastUIByKeyName), std::vector<std::string>{"PB_OPEN_FAIL"});
    }
}

// The player on the scripted page, waiting and ready, in both interface languages, for a look by eye.
TEST_F(QuarnPlayer, SnapshotsOfThePlayerOnTheScriptedPage) {
    Screen::SetResolution(1280, 720);
    for (const auto& [language, suffix] :
         {std::pair{LanguageTypeVorn::English, "en"}, std::pair{LanguageTypeVorn::ChineseSimplified, "zh"}}) {
        LocaliZationMgr::SetLanguage(language);
        QuarnBookDownloader::EnterBook(Book());
        RunFrames(3);
        ASSERT_TRUE(IsOpen(UILayoutConstants::OpenBookWaitTipUIName));
        const ImageData& waiting = DrawScreen();
        KeepSnapshot(waiting, std::string("quarn-player-scripted-waiting-") + suffix);
        // The pixel near the corner is only checked for not being white, and below for not being
        // black. The pictures are meant to be judged by eye, so these checks just tell a hidden
        // page from a shown one.
        EXPECT_NE(ScreenPixel(waiting, 5, 5), kWhite) << "the page is not seen while it loads";
        RunFrames(5);
        ASSERT_FALSE(IsOpen(UILayoutConstants::OpenBookWaitTipUIName));
        const ImageData& ready = DrawScreen();
        KeepSnapshot(ready, std::string("quarn-player-scripted-") + suffix);
        EXPECT_NE(ScreenPixel(ready, 5, 5), kBlack) << "the page's stand-in over the whole screen";
        // Closes the book, so the next language starts from the waiting state with a new player.
        Send("exit?page=1&time=1");
        RunFrames(3);
    }
}

}  // namespace
