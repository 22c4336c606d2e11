/*
 * Tests the single-book tile through its download overlay, on-device mark, cover and tap. A test
 * places a tile for a book, then drives it with events built as Step values, with real taps, or by
 * moving time forward, and reads the result from the tile or from the recorded events, sounds and
 * host calls. Taps share a static block between tiles that lasts about a second, so tests that tap
 * more than once must let that time pass. On-device books come from the LoadBookDataMgr list,
 * which the tests fill and clear themselves.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BookTileApp.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/DownloadEventParams.h"
#include "framework/ui/toast/DownLoadNetTipUI.h"
#include "net/cache/BookIcon.h"
#include "platform/image/Sprite.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Screen.h"
#include "reading/state/RuningBehaviorStateMgr.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using Dict = std::map<std::string, std::string>;

// One event as the controller or the installer sends it; the payload shape is the point.
struct Step {
    std::string_view event;
    // Dict and Text choose which of the two fields below is sent. Empty sends a base payload
    // without data, and None sends a null pointer.
    enum class Shape { Dict, Text, Empty, None } shape = Shape::Dict;
    Dict dict = {};
    std::string text = {};
};

Step Queued(const std::string& code) { return {BrenvikEventName::BookItemShowQueuing, Step::Shape::Dict, {{"bookCode", code}}}; }
Step Started(const std::string& code) { return {BrenvikEventName::StartDownload, Step::Shape::Text, {}, code}; }
// This event names its book under "code", while the queued, failed and hidden events use
// "bookCode". A Downloading event with the wrong key is one of the cases that must be ignored.
Step Progress(const std::string& code, const std::string& percent) {
    return {BrenvikEventName::Downloading, Step::Shape::Dict, {{"code", code}, {"progress", percent}}};
}
Step Failed(const std::string& code) {
    return {BrenvikEventName::BookItemDownloadError, Step::Shape::Dict, {{"bookCode", code}, {"msg", ""}}};
}
Step Hidden(const std::string& code) { return {BrenvikEventName::BookItemHideLoad, Step::Shape::Dict, {{"bookCode", code}}}; }
Step Ended(const std::string& code) { return {BrenvikEventName::DownloadEnd, Step::Shape::Text, {}, code}; }
Step Deleted() { return {BrenvikEventName::DeleteDownloadBooks, Step::Shape::None}; }

void Send(const Step& step) {
    EventParamsPtr payload;
    switch (step.shape) {
    case Step::Shape::Dict: {
        auto dict = std::make_shared<CommonDictDataEventParams>();
        dict->dictData = step.dict;
        payload = dict;
        break;
    }
    case Step::Shape::Text: payload = std::make_shared<CommonStringDataEventParams>(step.text); break;
    case Step::Shape::Empty: payload = std::make_shared<BaseEventParams>(); break;
    case Step::Shape::None: break;
    }
    BrenvikEventManager::Instance().SendEventMessage(step.event, payload);
}

constexpr int kCard = 25;   // the progress text's size
constexpr int kPlain = 20;  // the error text's size on a plain-cover tile
// What a freshly bound tile shows when its book is not in the queue: overlay off, no text and an
// empty fill.
const OverlayView kIdle{false, "", kCard, 0};

struct EventCase {
    const char* what;
    std::string_view layout;
    std::vector<Step> steps;
    // Compared once, after the last step, so states in between are not checked.
    OverlayView seen;
};

// The fill is the percentage over 100 with its fraction kept, while the text drops the fraction:
// "55.7" gives 0.557 and "waiting 55%". A failure changes the text but keeps the fill, and on the
// plain-cover layout it also shrinks the font from 25 to 20, which queuing again must restore.
// Hiding turns the overlay off, leaves the old text and sets the fill to 1. Events for another
// book, or with a payload of the wrong shape or key, must leave the tile idle.
const EventCase kEventCases[] = {
    {"queued", UILayoutConstants::LongBookItem, {Queued("B1")}, {true, "waiting...", kCard, 0}},
    {"started", UILayoutConstants::LongBookItem, {Started("B1")}, {true, "waiting 0%", kCard, 0}},
    {"started after progress is ignored", UILayoutConstants::LongBookItem, {Progress("B1", "30"), Started("B1")},
     {true, "waiting 30%", kCard, 0.3}},
    {"progress", UILayoutConstants::ShortBookItem, {Progress("B1", "55")}, {true, "waiting 55%", kCard, 0.55}},
    {"progress never goes back", UILayoutConstants::ShortBookItem, {Progress("B1", "55"), Progress("B1", "40")},
     {true, "waiting 55%", kCard, 0.55}},
    {"a fraction shows as a whole number", UILayoutConstants::ShortBookItem, {Progress("B1", "55.7")},
     {true, "waiting 55%", kCard, 0.557}},
    {"unreadable progress counts as 0", UILayoutConstants::ShortBookItem, {Progress("B1", "x")},
     {true, "waiting 0%", kCard, 0}},
    {"failed", UILayoutConstants::LongBookItem, {Progress("B1", "55"), Failed("B1")},
     {true, "Click to continue", kCard, 0.55}},
    {"failed on a plain-cover tile", UILayoutConstants::BookItem, {Progress("B1", "55"), Failed("B1")},
     {true, "Click to continue", kPlain, 0.55}},
    {"queued again after a failure", UILayoutConstants::BookItem, {Failed("B1"), Queued("B1")},
     {true, "waiting...", kCard, 0}},
    {"load hidden", UILayoutConstants::LongBookItem, {Queued("B1"), Hidden("B1")}, {false, "waiting...", kCard, 1}},
    {"another book's events", UILayoutConstants::LongBookItem,
     {Queued("B2"), Started("B2"), Progress("B2", "55"), Failed("B2"), Hidden("B2"), Ended("B2")}, kIdle},
    {"payloads of another shape", UILayoutConstants::BookItem,
     {{BrenvikEventName::BookItemShowQueuing, Step::Shape::Text, {}, "B1"},
      {BrenvikEventName::StartDownload, Step::Shape::Empty},
      {BrenvikEventName::StartDownload, Step::Shape::Dict, {{"bookCode", "B1"}}},
      {BrenvikEventName::Downloading, Step::Shape::Text, {}, "B1"},
      {BrenvikEventName::Downloading, Step::Shape::Dict, {{"bookCode", "B1"}, {"progress", "50"}}},
      {BrenvikEventName::BookItemDownloadError, Step::Shape::None},
      {BrenvikEventName::DownloadEnd, Step::Shape::Dict, {{"bookCode", "B1"}}},
      {BrenvikEventName::BookItemHideLoad, Step::Shape::Text, {}, "B1"}},
     kIdle},
};

class SingleTile : public BookTileApp {};

TEST_F(SingleTile, ShowsEachDownloadStateOfItsOwnBookOnly) {
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new tile, because progress and font size carry over from one event to
        // the next.
        BookItemForSingle* tile = PlaceTile(c.layout, TileBook("B1"));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(Overlay(*tile), kIdle);
        for (const Step& step : c.steps) Send(step);
        EXPECT_EQ(Overlay(*tile), c.seen);
        // The DownloadEnd events in the table name another book or carry the wrong payload, so the
        // mark must stay off in every case.
        EXPECT_FALSE(tile->down->activeSelf());
        Node::Destroy(tile->node());
        // The destroyed tile is freed in this frame, before the next case places another one for
        // the same book code.
        RunFrames(1);
    }
}

TEST_F(SingleTile, ATileBuiltForAQueuedBookShowsItWaiting) {
    const auto book = TileBook("B1");
    // The job goes straight into the queue and no event is sent, so the tile can learn of it only
    // by looking there while it is being bound. It then shows "waiting 0%", not the "waiting..."
    // of the queued event.
    controller().downloadQueue.push_back(Job(book));
    EXPECT_EQ(Overlay(*PlaceTile(UILayoutConstants::LongBookItem, book)), (OverlayView{true, "waiting 0%", kCard, 0}));
    EXPECT_EQ(Overlay(*PlaceTile(UILayoutConstants::LongBookItem, TileBook("B2"))), kIdle);
}

// A book downloaded to 100 and then removed, re-bound or re-queued shows its next download from the start.
TEST_F(SingleTile, ProgressStartsAgainWithTheNextDownload) {
    const auto book = TileBook("B1");
    struct Reset {
        const char* what;
        std::function<void(BookItemForSingle&)> reset;
    };
    // Each entry is a separate way to forget the old progress. The first three reach the tile as
    // events, the last by a direct call.
    const Reset kResets[] = {
        {"deleted", [](BookItemForSingle&) { Send(Deleted()); }},
        {"downloaded", [](BookItemForSingle&) { Send(Ended("B1")); }},
        {"queued", [](BookItemForSingle&) { Send(Queued("B1")); }},
        {"bound again", [book](BookItemForSingle& tile) { tile.Init(book); }},
    };
    for (const Reset& r : kResets) {
        SCOPED_TRACE(r.what);
        // Tiles from earlier rounds stay on the board and hear the same events, but only the
        // newest one is checked.
        BookItemForSingle* tile = PlaceTile(UILayoutConstants::ShortBookItem, book);
        Send(Progress("B1", "100"));
        r.reset(*tile);
        // Progress never goes back within one download, so without the reset this 5 would be
        // dropped and the tile would stay at 100%.
        Send(Progress("B1", "5"));
        EXPECT_EQ(tile->progerss->text(), "waiting 5%");
        EXPECT_NEAR(tile->loadImage->fillAmount(), 0.05, 1e-6);
    }
}

TEST_F(SingleTile, DeletedBooksLoseTheirMark) {
    const auto book = TileBook("B1");
    // The book must be on the device before the tile is placed, as no event announces it
    // afterwards.
    PutOnDevice(*book->bookCode);
    BookItemForSingle* tile = PlaceTile(UILayoutConstants::LongBookItem, book);
    EXPECT_TRUE(tile->isLoad);
    EXPECT_TRUE(tile->down->activeSelf());
    // The list is emptied before the event goes out. The event carries no payload and names no
    // book, so the tile has to look up its own book again and must find it gone.
    LoadBookDataMgr::Instance().DownloadBooks.clear();
    Send(Deleted());
    EXPECT_FALSE(tile->isLoad);
    EXPECT_FALSE(tile->down->activeSelf());
}

TEST_F(SingleTile, AFinishedDownloadPlaysTheCheckMarkThenShowsTheMark) {
    BookItemForSingle* tile = PlaceTile(UILayoutConstants::LongBookItem, TileBook("B1"));
    Send(Progress("B1", "100"));
    // This one event hides the overlay, plays the sound and starts the animation, all checked
    // before any time passes.
    Send(Ended("B1"));
    EXPECT_FALSE(tile->grayCover->activeSelf());
    EXPECT_EQ(Played("S2"), 1);
    ASSERT_TRUE(tile->duigou->node()->activeSelf());
    EXPECT_EQ(Playing(tile->duigou), "animation1");
    EXPECT_FALSE(tile->down->activeSelf()) << "the mark waits for the check mark";

    // One second is enough for the check mark to finish, hide itself and hand over to the mark.
    // The sound count must still be 1 afterwards.
    Advance(1.0);
    EXPECT_FALSE(tile->duigou->node()->activeSelf());
    EXPECT_TRUE(tile->down->activeSelf());
    EXPECT_TRUE(tile->isLoad);
    EXPECT_DOUBLE_EQ(tile->loadImage->fillAmount(), 1);
    EXPECT_EQ(Played("S2"), 1);
}

TEST_F(SingleTile, ADownloadFinishedDuringReadingOnlySetsTheMark) {
    // With the state on Reading, the end of a download skips the sound and the animation. The mark
    // must be on right after the event, as no time passes before the checks.
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, Book("R"));
    BookItemForSingle* tile = PlaceTile(UILayoutConstants::LongBookItem, TileBook("B1"));
    Send(Ended("B1"));
    EXPECT_TRUE(tile->down->activeSelf());
    EXPECT_TRUE(tile->isLoad);
    EXPECT_FALSE(tile->duigou->node()->activeSelf());
    EXPECT_EQ(Played("S2"), 0);
}

TEST_F(SingleTile, ACoverThatArrivesLaterIsShown) {
    const auto book = TileBook("B1");
    BookItemForSingle* tile = PlaceTile(UILayoutConstants::LongBookItem, book);
    // Both tiles show the same book, but the card layout takes customCoverUrl and the plain one
    // coverUrl, so each arrival may change only one of them.
    BookItemForSingle* plain = PlaceTile(UILayoutConstants::BookItem, book);
    EXPECT_EQ(tile->cover->sprite(), nullptr);

    auto Arrive = [](const std::string& url) {
        auto icon = std::make_shared<BookIcon>(url);
        icon->sprite = Sprite::Create(Texture2D::Create(ImageData(24, 32)), url);
        // The picture is stored before the event is sent, so a tile that looks up its cover while
        // handling the event finds it there.
        LoadBookDataMgr::Instance().dicSprite[url] = icon;
        auto payload = std::make_shared<IconDownLoadOverParams>();
        payload->bookIcon = icon;
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::IconOneDownloadSuccess, payload);
        return icon->sprite;
    };
    const auto card = Arrive(*book->customCoverUrl);
    EXPECT_EQ(tile->cover->sprite(), card) << "a card shows the book's card cover";
    EXPECT_EQ(plain->cover->sprite(), nullptr) << "a plain-cover tile waits for the plain cover";
    const auto cover = Arrive(*book->coverUrl);
    EXPECT_EQ(plain->cover->sprite(), cover);
    // The plain cover came last, yet the card must keep its own picture.
    EXPECT_EQ(tile->cover->sprite(), card);
}

TEST_F(SingleTile, ABookOnTheDeviceOpensASecondAfterTheTapAndEveryTileWaits) {
    constexpr double kTapFrames = 2.0 / 60;  // a tap presses in one frame and clicks in the next
    const auto a = TileBook("A"), b = TileBook("B");
    PutOnDevice("A");
    PutOnDevice("B");
    BookItemForSingle* first = PlaceTile(UILayoutConstants::LongBookItem, a);
    BookItemForSingle* second = PlaceTile(UILayoutConstants::ShortBookItem, b);
    RunFrames(1);

    ASSERT_TRUE(ui::Tap(*first->node()));
    EXPECT_EQ(Played("S1"), 1);
    EXPECT_EQ(Playing(first->startDownloadAni), "click");
    // The tapped tile turns off its own button. The other tiles are held back by the shared
    // CanClick state instead, so their buttons stay interactable and still react with sound and
    // animation.
    EXPECT_FALSE(first->btn->interactable());

    // The second tap's own two frames are taken off, so its click lands 0.5 s after the first.
    // Another 0.48 makes 0.98 s with nothing opened, and 0.04 more makes 1.02 s, just past the
    // 1000 ms delay.
    Advance(0.5 - kTapFrames);
    ASSERT_TRUE(ui::Tap(*second->node()));
    EXPECT_EQ(Played("S1"), 2) << "a blocked tap still sounds";
    EXPECT_EQ(Playing(second->startDownloadAni), "click");
    EXPECT_TRUE(second->btn->interactable()) << "a blocked tap changes nothing else";

    Advance(0.48);
    EXPECT_EQ(opened, 0);
    Advance(0.04);
    EXPECT_EQ(opened, 1) << "opened at 1000 ms";
    EXPECT_EQ(a->ClickNum, 1);
    // The blocked tap was dropped, not put off: the second book has not been counted once the
    // block ends.
    EXPECT_EQ(b->ClickNum, 0);
    EXPECT_TRUE(first->btn->interactable());
    EXPECT_TRUE(BookItemForSingle::CanClick());

    // The reader's wait panel now covers the page: the button is pressed as the panel would let it.
    second->btn->onClick.Invoke();
    Advance(1.02);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(b->ClickNum, 1);
}

TEST_F(SingleTile, OfflineATapOnABookNotOnTheDeviceOnlyTellsSo) {
    SetReachability(NetworkReachability::NotReachable);
    BookItemForSingle* tile = PlaceTile(UILayoutConstants::LongBookItem, TileBook("B1"));
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*tile->node()));
    // The notice takes two events, one that opens the toast and one that carries the message key
    // with an empty value.
    EXPECT_EQ(Sent("openUI"), std::vector<std::string>{std::string(UILayoutConstants::CommonToastUIByKeyName)});
    EXPECT_EQ(Sent("NetworkUnavailable"), std::vector<std::string>{""});
    EXPECT_FALSE(tile->btn->interactable());
    // The button is blocked for the same second as for a book that opens, even though nothing
    // follows.
    Advance(1.02);
    EXPECT_TRUE(tile->btn->interactable());
    EXPECT_TRUE(controller().downloadQueue.empty());
    // No storage query reached the host, so the tap went no further than the notice.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "GetDeviceMemorey()"), 0);
}

TEST_F(SingleTile, OnCarrierDataTheUserIsAskedFirst) {
    struct Case {
        const char* button;
        bool hidden;      // "HideDownload" sent
        bool goesOn;      // the open rules asked for free storage
    };
    for (const Case c : {Case{"Dialog/Buttons/CanelBtn", true, false}, Case{"Dialog/Buttons/ContinueBtn", false, true}}) {
        SCOPED_TRACE(c.button);
        SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
        // Both records are emptied because the counts below are per button, and the second round
        // would otherwise include the first.
        host.calls.clear();
        events.clear();
        BookItemForSingle* tile = PlaceTile(UILayoutConstants::ShortBookItem, TileBook("B1"));
        RunFrames(1);
        ASSERT_TRUE(ui::Tap(*tile->node()));
        ASSERT_TRUE(TapIn(Panel<DownLoadNetTipUI>(UILayoutConstants::DownloadNetworkTipName), c.button));
        RunFrames(1);
        EXPECT_EQ(Sent("HideDownload").size(), c.hidden ? 1u : 0u);
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "GetDeviceMemorey()"), c.goesOn ? 1 : 0);
        // Holds for both buttons: continuing gets as far as the storage question, but nothing has
        // been queued at this point.
        EXPECT_TRUE(controller().downloadQueue.empty());
        // Taps are blocked for all tiles for a second, so the next round's new tile would ignore
        // its tap without this wait.
        Advance(1.02);
        Node::Destroy(tile->node());
    }
}

// The installer's check answered as the test says.
class CheckedInstaller : public InstallerDouble {
public:
    using InstallerDouble::InstallerDouble;
    bool ok = true, bookNeeded = false;
    // Answers at once, inside the call, so no frame has to run for it. The middle flag is fixed at
    // false.
    void GetQuarnBookUI(const std::function<void(bool, bool, bool)>& callback) override { callback(ok, false, bookNeeded); }
};

TEST_F(SingleTile, AnOutdatedOwnMadeBookOnTheDeviceIsUpdatedNotOpened) {
    const auto book = TileBook("B1", PictureBooks::BOOK_TYPE_BRENVIK);
    auto installer = std::make_shared<CheckedInstaller>(book, trace);
    installer->bookNeeded = true;
    // The installer is attached before the tap, so the check made for this book gets the answer
    // set above.
    book->_downloader = installer;
    PutOnDevice(*book->bookCode);
    BookItemForSingle* tile = PlaceTile(UILayoutConstants::LongBookItem, book);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*tile->node()));
    // Passes the one-second delay after the tap, when the book would otherwise open.
    Advance(1.02);

    const auto job = controller().FindDownloadInfo("B1");
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->downloadType, DownloadInfo::downloadTypeBV);
    EXPECT_TRUE(job->forceStart);
    ASSERT_FALSE(Traced("start").empty()) << "the book's update started";
    EXPECT_EQ(opened, 0);
    // The book is on the device, yet its tile shows the same overlay as one that has just been
    // queued.
    EXPECT_EQ(Overlay(*tile), (OverlayView{true, "waiting...", kCard, 0}));
}

TEST_F(SingleTile, ATileDestroyedDuringTheWaitOpensNothing) {
    const auto book = TileBook("B1");
    PutOnDevice(*book->bookCode);
    BookItemForSingle* tile = PlaceTile(UILayoutConstants::LongBookItem, book);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*tile->node()));
    EXPECT_FALSE(BookItemForSingle::CanClick());
    Advance(0.5);
    // Destroyed halfway through the one-second delay. The next second brings the total to 1.5 s,
    // well past the moment the book would have opened.
    Node::Destroy(tile->node());
    Advance(1.0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(book->ClickNum, 0);
    EXPECT_TRUE(BookItemForSingle::CanClick()) << "a destroyed tile leaves the other tiles usable";
}

// Each layout queued, at 55 %, failed and downloaded (free), kept for review.
TEST_F(SingleTile, SnapshotsOfEachLayoutInEveryState) {
    Screen::SetResolution(1440, 810);
    const char* kCodes[] = {"MB1001", "FB2001", "MB1002", "FB2002"};
    double hue = 0.1;
    for (const char* code : kCodes) {
        const auto book = TileBook(code);
        // Both addresses get a picture of the same colour, so the card and plain layouts each find
        // their cover. The hue grows by 0.22 per book, from 0.1 to 0.76, to tell the books apart.
        for (const auto& url : {*book->coverUrl, *book->customCoverUrl}) CacheCover(url, 240, 320, hue);
        hue += 0.22;
    }
    struct Layout {
        std::string_view path;
        const char* name;
    };
    for (const auto language : {LanguageTypeVorn::English, LanguageTypeVorn::ChineseSimplified}) {
        // The language is set before the tiles are placed, so the texts written from here on use
        // it.
        LocaliZationMgr::SetLanguage(language);
        for (const Layout l : {Layout{UILayoutConstants::LongBookItem, "long"}, Layout{UILayoutConstants::ShortBookItem, "short"},
                               Layout{UILayoutConstants::BookItem, "plain"}}) {
            // PlaceTile counts tiles to find the next position. Starting again from 0 puts the
            // four at x = -405, -135, 135 and 405 for each layout.
            placed = 0;
            std::vector<BookItemForSingle*> tiles;
            for (const char* code : kCodes) {
                const auto book = TileBook(code);
                // This compares pointers, not text. It works because code is taken from the same
                // array, and it is true for the last book only.
                book->free = code == kCodes[3];
                if (book->free) PutOnDevice(*book->bookCode);
                tiles.push_back(PlaceTile(l.path, book));
            }
            Send(Queued(kCodes[0]));
            Send(Progress(kCodes[1], "55"));
            Send(Progress(kCodes[2], "30"));
            // The progress of 30 sent just before stays visible as the fill behind the error text.
            Send(Failed(kCodes[2]));
            // Waits a little longer than the covers' fade-in, so they are drawn at full strength.
            Advance(LoadBookDataMgr::kFadeInSeconds + 0.1);
            KeepSnapshot(DrawScreen(), std::string("book-tile-") + l.name + (language == LanguageTypeVorn::English ? "-en" : "-zh"));
            for (auto* tile : tiles) Node::Destroy(tile->node());
            // Takes the fourth book off the device again, so the next layout starts from an empty
            // list.
            LoadBookDataMgr::Instance().DownloadBooks.clear();
            RunFrames(1);
        }
    }
}

}  // namespace
