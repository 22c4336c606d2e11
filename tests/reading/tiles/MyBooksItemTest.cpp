/*
 * Builds book tiles from their layout on a test board, drives them with events, taps and advanced
 * time, and reads back which parts show, which sounds played and what reached analytics. Events go
 * through the one shared event manager, so a tile must pick out its own book by the code in the
 * payload. What a tile shows at once depends on state that must exist before it is built: the
 * device record, the saved marker, the download queue. Opening a tapped book waits about a second
 * behind a gate that all the tiles share, so the tap tests advance time in parts and check on both
 * sides of that second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/event/CommonEventParams.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/DownLoadNetTipUI.h"
#include "home/mybooks/MyBooksScrollviewBase.h"
#include "home/mybooks/MyBooksScrollviewDownLoad.h"
#include "home/mybooks/MybooksLogic.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTest.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "reading/tiles/MyBooksItem.h"
#include "reading/tiles/TileTestScene.h"
#include "support/RecordedAnalytics.h"

using namespace folimo;

namespace {

using Type = MyBooksDataCtrType;

// Lists that record what their tiles ask of them.
class RecordingList : public MyBooksScrollviewBase {
public:
    // Each call is kept, repeats included, so comparing with a one-element vector proves both
    // which tile asked and that it asked once.
    std::vector<MyBooksItem*> unliked;
    void UnLikeBtnEvent(MyBooksItem* item) override { unliked.push_back(item); }
};
class RecordingDownloadList : public MyBooksScrollviewDownLoad {
public:
    // Counts calls instead of setting a flag, because a handler registered twice would show up
    // only as a 2.
    int deleteStates = 0;
    void SetDeleteBtnState() override { ++deleteStates; }
};

EventParamsPtr Dict(std::map<std::string, std::string> entries) {
    auto payload = std::make_shared<CommonDictDataEventParams>();
    payload->dictData = std::move(entries);
    return payload;
}
// Starting and ending a download carry the bare code, while progress, queueing, hiding and errors
// carry a dictionary. The two are not interchangeable: a tile ignores a StartDownload that brings
// a dictionary.
EventParamsPtr Code(std::string code) { return std::make_shared<CommonStringDataEventParams>(std::move(code)); }

// Reads the node's own flag, not that of its parents, and counts a missing node as hidden. An
// EXPECT_FALSE therefore also passes when the layout lacks the part.
bool Shows(const Node* node) { return node && node->activeSelf(); }
template <class T>
bool Shows(const Ref<T>& ref) {
    return ref && Shows(ref->node());
}
// A Ref<Node> already points at the node, so this non-template overload is chosen over the
// template above, which goes through node().
bool Shows(const Ref<Node>& ref) { return Shows(ref.get()); }

class MyBooksTile : public test::TileTestScene {
protected:
    // Gives null when the layout cannot be loaded, which is why callers assert the result before
    // using it. Tests with two tiles pass different positions so that a tap lands on only one of
    // them.
    MyBooksItem* Build(const std::shared_ptr<PictureBooks>& book, Type type, MyBooksScrollviewBase* list = nullptr,
                       Vector2 at = {0, 0}) {
        auto* tile = Place<MyBooksItem>(UILayoutConstants::MyBooksBookItem, at);
        if (tile) tile->InitWithPicBook(book, 1, type, list);
        return tile;
    }
    template <class L>
    L* List() {
        return board->CreateChild("List")->AddComponent<L>();
    }
    static void Send(std::string_view name, EventParamsPtr payload) {
        BrenvikEventManager::Instance().SendEventMessage(name, std::move(payload));
    }
    // The cover openings analytics saw: their purpose.
    static std::vector<std::string> Openings() {
        // An opening without a purpose still adds an empty string, so the length of the result
        // stays the number of openings.
        std::vector<std::string> purposes;
        for (const auto& e : test::RecordedAnalytics().events)
            if (e.name == "Open Book Cover") purposes.push_back(e.properties.value("Purpose", ""));
        return purposes;
    }
    // What the open-or-download rules did with the taps: opened a book, or asked the host
    // for free storage before a download.
    std::size_t BooksOpened() const { return Sent("FeedToRead").size(); }
    // Matches the recorded call text exactly, so the spelling here must follow the one the host
    // double writes.
    long StorageAsks() const { return std::count(host.calls.begin(), host.calls.end(), "GetDeviceMemorey()"); }
    void SetReachability(NetworkReachability r) { rt().Service<DeviceInfo>().SetInternetReachability(r); }
};

// One row: the list type, whether the book is on the device and the marker saved for it, then the
// parts expected to show.
struct ControlsCase {
    Type type;
    bool onDevice;
    const char* marker;
    bool toggle, like, noLike, mask, down, newIcon;
};
// Read together, the rows give the rules. The toggle belongs to the download list and the like
// controls to the like list. The mask needs the download list and a book not on the device, and
// down needs a book on the device in another list. The new icon needs all three of download list,
// device and marker "1": the second row has the marker but neither of the others, so it shows
// none.
const ControlsCase kControlsCases[] = {
    {Type::like, true, "0", false, true, true, false, true, false},
    {Type::like, false, "1", false, true, true, false, false, false},
    {Type::download, true, "1", true, false, false, false, false, true},
    {Type::download, false, "0", true, false, false, true, false, false},
    {Type::reading, true, "1", false, false, false, false, true, false},
    {Type::readEnd, false, "0", false, false, false, false, false, false},
    {Type::none, true, "0", false, false, false, false, true, false},
};

TEST_F(MyBooksTile, EachListShowsItsOwnControls) {
    int n = 0;
    for (const ControlsCase& c : kControlsCases) {
        // A fresh code for each row, MB0 to MB6, because device records and saved markers outlive
        // the row. With one shared code the second row would find its book already on the device.
        const std::string code = "MB" + std::to_string(n++);
        if (c.onDevice) PutOnDevice(code);
        // Saved before the build, since the new icon is checked straight after it with no event in
        // between.
        MybooksLogic::SaveToFile(code, c.marker);
        MyBooksItem* tile = Build(Book(code), c.type);
        ASSERT_NE(tile, nullptr);
        const std::string what = "list " + std::to_string(static_cast<int>(c.type)) + (c.onDevice ? ", on the device" : "");
        EXPECT_EQ(Shows(tile->DelToggle), c.toggle) << what;
        EXPECT_EQ(Shows(tile->likeBtn), c.like) << what;
        EXPECT_EQ(Shows(tile->NoLikeImage), c.noLike) << what;
        EXPECT_EQ(Shows(tile->DontDownloadMask), c.mask) << what;
        EXPECT_EQ(Shows(tile->down), c.down) << what;
        EXPECT_EQ(Shows(tile->newIcon), c.newIcon) << what;
        EXPECT_FALSE(Shows(tile->grayCover)) << what;
        Node::Destroy(tile->node());
    }
}

struct FinishCase {
    const char* code;
    Type type;
    bool reading;  // a book is open in a reader when the download ends
};
// The first two rows differ only in the list and the last two only in the open reader, so a
// failure points at one of the two conditions.
const FinishCase kFinishCases[] = {{"DL", Type::download, false}, {"LK", Type::like, false}, {"RD", Type::like, true}};

// Progress of 100 is not the end: the mask stays until DownloadEnd. Without an open reader the
// tile then plays a sound and a check mark before its final look, while with one it skips both and
// shows the final look at once.
TEST_F(MyBooksTile, AFinishedDownloadTakesTheMaskAwayAndMarksTheBookOutsideTheDownloadList) {
    for (const FinishCase& c : kFinishCases) {
        // Set for every row, None included, because the state manager is shared and would carry an
        // earlier row's state into the next.
        RuningBehaviorStateMgr::Instance().ChangeState(c.reading ? BehaviorStatus::Reading : BehaviorStatus::None, nullptr);
        MyBooksItem* tile = Build(Book(c.code), c.type);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(Shows(tile->DontDownloadMask), c.type == Type::download) << c.code;
        Send(BrenvikEventName::Downloading, Dict({{"code", c.code}, {"progress", "100"}}));
        EXPECT_EQ(Shows(tile->DontDownloadMask), c.type == Type::download) << c.code << ": still downloading";

        PutOnDevice(c.code);  // the controller records the book before it says so
        // The sound record runs on through all rows, so the count is compared with its value just
        // before the event and not with a fixed number.
        const long finishSounds = Played("S2");
        Send(BrenvikEventName::DownloadEnd, Code(c.code));
        EXPECT_EQ(Played("S2"), finishSounds + (c.reading ? 0 : 1)) << c.code;
        EXPECT_EQ(Shows(tile->duigou), !c.reading) << c.code << ": the check mark plays first";
        // Only the RD row shows it already. LK has to wait for its check mark to finish, and DL is
        // in the download list, where it stays hidden even after the two seconds.
        EXPECT_EQ(Shows(tile->down), c.reading && c.type != Type::download) << c.code;
        Advance(2);
        EXPECT_FALSE(Shows(tile->duigou)) << c.code;
        EXPECT_FALSE(Shows(tile->DontDownloadMask)) << c.code;
        EXPECT_FALSE(Shows(tile->grayCover)) << c.code;
        EXPECT_EQ(tile->loadImage->fillAmount(), 1) << c.code;
        EXPECT_EQ(Shows(tile->down), c.type != Type::download) << c.code;
    }
}

TEST_F(MyBooksTile, TheNewMarkerShowsUntilTheTileGoesAndNeverAgain) {
    PutOnDevice("NEW");
    MybooksLogic::SaveToFile("NEW", "1");
    MyBooksItem* first = Build(Book("NEW"), Type::download);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Shows(first->newIcon));
    EXPECT_EQ(first->isNew, "1");
    // Hiding the tile is what uses up the marker. The file is read before the node is destroyed,
    // so destruction cannot be what wrote the "0".
    first->node()->SetActive(false);
    EXPECT_EQ(MybooksLogic::ReadFromFile("NEW"), "0");
    Node::Destroy(first->node());

    // Same book, same list and still on the device, so the saved "0" is the only thing that can
    // keep the icon away.
    MyBooksItem* next = Build(Book("NEW"), Type::download);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(Shows(next->newIcon));
}

TEST_F(MyBooksTile, TheControlsReachTheirListOnceHoweverOftenTheTileWasShown) {
    auto* likes = List<RecordingList>();
    MyBooksItem* liked = Build(Book("LIKE"), Type::like, likes, {-200, 0});
    auto* downloads = List<RecordingDownloadList>();
    MyBooksItem* kept = Build(Book("KEPT"), Type::download, downloads, {200, 0});
    ASSERT_TRUE(liked && kept);
    // If showing the tile added its handlers without hiding taking them off, ten rounds would
    // leave extra ones and the single tap below would reach the list several times.
    for (int i = 0; i < 10; ++i) {
        liked->node()->SetActive(false);
        liked->node()->SetActive(true);
    }
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*liked->likeBtn->node()));
    EXPECT_EQ(likes->unliked, (std::vector<MyBooksItem*>{liked}));

    ASSERT_TRUE(ui::Tap(*kept->DelToggle->node()));
    EXPECT_TRUE(kept->DelToggle->isOn());
    EXPECT_EQ(downloads->deleteStates, 1);

    // A tile of another list has no delete button to update.
    kept->InitWithPicBook(kept->PicBook, 1, Type::download, likes);
    // The toggle still works, but its list is now a RecordingList, which is no download list. The
    // count staying at 1 also shows that the former list is no longer told.
    ASSERT_TRUE(ui::Tap(*kept->DelToggle->node()));
    EXPECT_EQ(downloads->deleteStates, 1);

    // S1 is the sound of a tap on the tile itself, so none of the three taps on the controls may
    // have passed through to it.
    EXPECT_EQ(Played("S1"), 0) << "the controls are not taps on the book";
    EXPECT_TRUE(Openings().empty());
}

TEST_F(MyBooksTile, ADestroyedTileIsNeverCalledByALaterCover) {
    MyBooksItem* tile = Build(Book("GONE"), Type::reading);
    ASSERT_NE(tile, nullptr);
    tile->PicBook->coverUrl = "https://cdn.test/gone";
    // The second init gives the tile a cover address that has not arrived yet, so it is left
    // waiting for the cover event.
    tile->InitWithPicBook(tile->PicBook, 1, Type::reading, nullptr);
    tile->node()->SetActive(false);  // the cover handler outlives deactivation, not the tile
    Node::Destroy(tile->node());
    RunFrames(1);
    ArriveCover("https://cdn.test/gone", 240, 320);
    // The cover was stored, which proves that the event really went out and that the test did not
    // pass merely because nothing was delivered.
    EXPECT_TRUE(LoadBookDataMgr::Instance().dicSprite.contains("https://cdn.test/gone"));
}

TEST_F(MyBooksTile, TheCoverHandlerStopsOnceItsOwnCoverShows) {
    auto book = Book("COVER");
    book->coverUrl = "https://cdn.test/cover";
    MyBooksItem* tile = Build(book, Type::like);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->cover->sprite(), nullptr);
    // Every waiting tile hears of every cover, so the address has to be compared. Taking the first
    // arrival would put a stranger's cover on this book.
    ArriveCover("https://cdn.test/other", 240, 320);
    EXPECT_EQ(tile->cover->sprite(), nullptr);
    ArriveCover("https://cdn.test/cover", 240, 320);
    const auto shown = tile->cover->sprite();
    EXPECT_NE(shown, nullptr);
    // Once shown, a later copy of the same address does not reach the tile.
    LoadBookDataMgr::Instance().dicSprite.erase("https://cdn.test/cover");
    // ArriveCover draws a new sprite each time, so the pointer comparison below tells a kept cover
    // from a replaced one even though both pictures look alike.
    ArriveCover("https://cdn.test/cover", 240, 320);
    EXPECT_EQ(tile->cover->sprite(), shown);
}

// The steps run in order on one tile, so each row's expected values are the state left by all the
// rows up to it.
struct OverlayStep {
    const char* what;
    std::string_view event;
    // A function and not a ready payload, so each step sends a fresh object and the static table
    // holds no shared one. The lambdas capture nothing, which lets them convert to this plain
    // pointer.
    EventParamsPtr (*payload)();
    bool overlay;
    const char* text;
    int fontSize;
    double fill;
};
// Progress only rises within one download: after 55 the fill is 55 / 100 = 0.55, and 40, "x" or
// another start leave it there. An error changes the text and drops the font to 20 but keeps the
// fill. Hiding forgets the percentage, so 5 is accepted later, still at size 20 because progress
// does not touch the font. Queueing resets it all: size 25, fill 0, and a following start reads
// 0%. The delete event comes with a null payload, which the tile must bear.
const OverlayStep kOverlaySteps[] = {
    {"queued", BrenvikEventName::BookItemShowQueuing, [] { return Dict({{"bookCode", "A"}}); }, true, "waiting...", 25, 0},
    {"started", BrenvikEventName::StartDownload, [] { return Code("A"); }, true, "waiting 0%", 25, 0},
    {"55", BrenvikEventName::Downloading, [] { return Dict({{"code", "A"}, {"progress", "55"}}); }, true, "waiting 55%", 25, 0.55},
    {"40 after 55", BrenvikEventName::Downloading, [] { return Dict({{"code", "A"}, {"progress", "40"}}); }, true, "waiting 55%", 25, 0.55},
    {"unreadable", BrenvikEventName::Downloading, [] { return Dict({{"code", "A"}, {"progress", "x"}}); }, true, "waiting 55%", 25, 0.55},
    {"started again", BrenvikEventName::StartDownload, [] { return Code("A"); }, true, "waiting 55%", 25, 0.55},
    {"another book", BrenvikEventName::Downloading, [] { return Dict({{"code", "B"}, {"progress", "70"}}); }, true, "waiting 55%", 25, 0.55},
    {"no text payload", BrenvikEventName::StartDownload, [] { return Dict({{"bookCode", "A"}}); }, true, "waiting 55%", 25, 0.55},
    {"failed", BrenvikEventName::BookItemDownloadError, [] { return Dict({{"bookCode", "A"}, {"msg", ""}}); }, true, "Click to continue", 20, 0.55},
    {"another book fails", BrenvikEventName::BookItemDownloadError, [] { return Dict({{"bookCode", "B"}}); }, true, "Click to continue", 20, 0.55},
    {"hidden", BrenvikEventName::BookItemHideLoad, [] { return Dict({{"bookCode", "A"}}); }, false, "Click to continue", 20, 1},
    {"deleted", BrenvikEventName::DeleteDownloadBooks, [] { return EventParamsPtr(); }, false, "Click to continue", 20, 1},
    {"again at 5", BrenvikEventName::Downloading, [] { return Dict({{"code", "A"}, {"progress", "5"}}); }, true, "waiting 5%", 20, 0.05},
    {"queued again", BrenvikEventName::BookItemShowQueuing, [] { return Dict({{"bookCode", "A"}}); }, true, "waiting...", 25, 0},
    {"started after queueing", BrenvikEventName::StartDownload, [] { return Code("A"); }, true, "waiting 0%", 25, 0},
};

TEST_F(MyBooksTile, DownloadEventsOfItsBookDriveTheOverlay) {
    MyBooksItem* tile = Build(Book("A"), Type::reading);
    ASSERT_NE(tile, nullptr);
    for (const OverlayStep& step : kOverlaySteps) {
        Send(step.event, step.payload());
        EXPECT_EQ(Shows(tile->grayCover), step.overlay) << step.what;
        EXPECT_EQ(tile->progerss->text(), step.text) << step.what;
        EXPECT_EQ(tile->progerss->fontSize, step.fontSize) << step.what;
        EXPECT_DOUBLE_EQ(tile->loadImage->fillAmount(), step.fill) << step.what;
    }
}

TEST_F(MyBooksTile, ATileBuiltForAQueuedBookShowsItWaiting) {
    auto book = Book("Q");
    // Queued before the build and without any event, so the tile has to find its book in the queue
    // by itself. It then shows the 0% text, not the "waiting..." that a queueing event brings.
    controller().downloadQueue.push_back(Job(book));
    MyBooksItem* tile = Build(book, Type::like);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(Shows(tile->grayCover));
    EXPECT_EQ(tile->progerss->text(), "waiting 0%");
}

// The tap closes a gate common to all tiles. A tap on another tile meanwhile still plays its sound
// and animation but is dropped, not postponed.
TEST_F(MyBooksTile, ATapOnABookOnTheDeviceOpensItAfterASecondAndHoldsEveryMyBooksTile) {
    PutOnDevice("ON");
    MyBooksItem* onDevice = Build(Book("ON", PictureBooks::BOOK_TYPE_MIREL), Type::reading, nullptr, {-200, 0});
    MyBooksItem* other = Build(Book("OFF", PictureBooks::BOOK_TYPE_MIREL), Type::reading, nullptr, {200, 0});
    ASSERT_TRUE(onDevice && other);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*onDevice->node()));
    EXPECT_EQ(Played("S1"), 1);
    EXPECT_EQ(onDevice->startDownloadAni->animationState().GetCurrent(0)->animationName, "click");
    EXPECT_FALSE(onDevice->btn->interactable());

    Advance(0.5);
    ASSERT_TRUE(ui::Tap(*other->node()));
    EXPECT_EQ(Played("S1"), 2) << "sound and animation play on every tap";
    EXPECT_TRUE(other->btn->interactable()) << "the gate held the tap";
    EXPECT_TRUE(Openings().empty());

    // Now 1.05 seconds after the first tap but only 0.55 after the second, so the one opening can
    // only come from the first.
    Advance(0.55);
    EXPECT_EQ(Openings(), (std::vector<std::string>{"open to read"}));
    EXPECT_EQ(BooksOpened(), 1u);
    EXPECT_EQ(onDevice->PicBook->ClickNum, 1);
    // The held tap was not counted as a click either.
    EXPECT_EQ(other->PicBook->ClickNum, 0);
    EXPECT_TRUE(onDevice->btn->interactable());
    EXPECT_TRUE(MyBooksItem::CanClick());
}

TEST_F(MyBooksTile, OfflineATapOnABookNotOnTheDeviceOnlyTellsTheChild) {
    SetReachability(NetworkReachability::NotReachable);
    MyBooksItem* tile = Build(Book("OFF"), Type::like);
    ASSERT_NE(tile, nullptr);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*tile->node()));
    EXPECT_EQ(Sent("NetworkUnavailable").size(), 1u);
    // The whole list is compared, so the toast is the only panel opened.
    EXPECT_EQ(Sent("openUI"), (std::vector<std::string>{std::string(UILayoutConstants::CommonToastUIByKeyName)}));
    EXPECT_FALSE(tile->btn->interactable());
    Advance(1.05);
    EXPECT_TRUE(tile->btn->interactable());
    // Checked after the wait is over, so an opening that was merely delayed would be caught as
    // well.
    EXPECT_TRUE(Openings().empty());
    EXPECT_TRUE(Queue().empty());
}

TEST_F(MyBooksTile, OnCarrierDataTheChildsAnswerDecides) {
    SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    MyBooksItem* tile = Build(Book("CARRIER"), Type::like);
    ASSERT_NE(tile, nullptr);
    // Cancel comes first and Continue second on the same tile. The counts are taken after both, so
    // if each answer led to a download there would be two openings and two storage checks.
    for (const char* button : {"CanelBtn", "ContinueBtn"}) {
        // Lets the gate closed by the previous round's tap open again, as otherwise the second tap
        // would be held.
        Advance(1.05);
        ASSERT_TRUE(ui::Tap(*tile->node())) << button;
        ASSERT_TRUE(TapIn(Panel<DownLoadNetTipUI>(UILayoutConstants::DownloadNetworkTipName),
                          std::string("Dialog/Buttons/") + button))
            << button;
    }
    EXPECT_EQ(Sent("HideDownload").size(), 1u);
    EXPECT_EQ(Openings(), (std::vector<std::string>{"open to download"}));
    EXPECT_EQ(StorageAsks(), 1);
}

TEST_F(MyBooksTile, ATileDestroyedDuringTheWaitOpensNothing) {
    PutOnDevice("BYE");
    MyBooksItem* tile = Build(Book("BYE"), Type::reading);
    ASSERT_NE(tile, nullptr);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*tile->node()));
    Advance(0.5);
    // Destroyed halfway through the wait. Another second then passes, 1.5 in all, so a wait still
    // running would have ended by the checks.
    Node::Destroy(tile->node());
    Advance(1);
    EXPECT_TRUE(Openings().empty());
    EXPECT_EQ(BooksOpened(), 0u);
    // The gate outlives the tile. Left closed, it would hold the taps of all other tiles.
    EXPECT_TRUE(MyBooksItem::CanClick()) << "a destroyed tile opens the gate";
}

TEST_F(MyBooksTile, AnOutdatedOwnMadeBookOnTheDeviceOpensWithoutAnUpdate) {
    PutOnDevice("OWN");
    auto book = Book("OWN", PictureBooks::BOOK_TYPE_BRENVIK);
    // Set before the build so that the tile knows it from the start. Being on the device wins over
    // the pending update for this book type: it opens to read and nothing joins the queue.
    book->needUpdateBook = true;
    MyBooksItem* tile = Build(book, Type::download);
    ASSERT_NE(tile, nullptr);
    RunFrames(1);
    ASSERT_TRUE(ui::Tap(*tile->node()));
    Advance(1.05);
    EXPECT_EQ(Openings(), (std::vector<std::string>{"open to read"}));
    EXPECT_EQ(BooksOpened(), 1u);
    EXPECT_FALSE(log.Contains("GetQuarnBookUI"));
    EXPECT_TRUE(Queue().empty());
}

}  // namespace
