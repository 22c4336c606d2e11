/*
 * Runs book and player installs against a scripted file server and checks the events, files,
 * records and requests they leave behind. A test first serves the archives, then calls Tap, which
 * works out whether the book or the player needs fetching, then Queue, which starts the work, and
 * Until, which waits for the outcome. Transfers can be held or cut at a chosen byte, which lets a
 * test look at the state halfway through. The player is shared by the books, so a lock and a
 * need-update flag on QuarnBookDownloader tie the installs together.
 */
#include <gtest/gtest.h>

#include "framework/records/NewBookMarker.h"
#include "framework/ui/UILayoutConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/device/DeviceInfo.h"
#include "platform/files/Files.h"
#include "reading/rules/BookReadRulesModel.h"
#include "reading/installer/InstallerApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// Runs of one event name become one entry: progress and unpacking repeat once a frame.
std::vector<std::string> Collapsed(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        // The name ends at the first space. An event without one, such as StartDownload, is taken
        // whole, because find then returns npos.
        const std::string name = e.substr(0, e.find(' '));
        const bool repeats = name == "Downloading" || name == "BookItemShowUnzipping";
        // Merges neighbours only: a run that comes back after another event gets its own entry, so
        // an interrupted sequence still shows.
        if (repeats && !out.empty() && out.back().starts_with(name)) continue;
        // Merged entries lose their values, since these change from frame to frame; other events
        // keep their full text for exact comparison.
        out.push_back(repeats ? name : e);
    }
    return out;
}

// The 9 is the length of "progress=", and stof stops at the semicolon, so "progress=0.01;" gives
// 0.01. Each entry must contain that key.
std::vector<float> ProgressOf(const std::vector<std::string>& downloading) {
    std::vector<float> values;
    for (const auto& e : downloading) values.push_back(std::stof(e.substr(e.find("progress=") + 9)));
    return values;
}

class Install : public InstallerApp {
protected:
    // What a tap on the book's tile asks before it queues the download.
    static void Tap(const std::shared_ptr<PictureBooks>& book) { book->_downloader->GetQuarnBookUI(nullptr); }

    // Without bytes, the archive is built from the book's story name. Pass a filled File to set a
    // cut or a hold as well.
    void ServeBook(const std::shared_ptr<PictureBooks>& book, ServedFiles::File file = {}) {
        if (file.bytes.empty()) file.bytes = BookArchive(*book->storyName);
        served->Serve(*book->storyUrl, std::move(file));
    }
    // Matches by prefix, so a resumed request, recorded as the address followed by " from " and an
    // offset, counts too. A result of 1 therefore also rules out a resume.
    std::size_t RequestsOf(const std::string& url) const {
        const auto all = served->Requests();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.starts_with(url); }));
    }
    void SetReachability(NetworkReachability r) { rt().Service<DeviceInfo>().SetInternetReachability(r); }
};

TEST_F(Install, AnOwnMadeBookInstallsIntoTheCurrentPlayer) {
    // With the player in place, the tap finds only the book to fetch.
    InstallPlayerFiles();
    const auto book = OwnMadeBook("FB2001", "moonboat");
    // The last two values are the byte at which the transfer is cut, with -1 for no cut, and the
    // byte at which it is held. This one stops at 4096 until Release.
    ServeBook(book, {BookArchive("moonboat", 3 * 4096), 200, -1, 4096});
    Tap(book);
    EXPECT_FALSE(QuarnBookDownloader::needUpdatePlayer());
    EXPECT_TRUE(book->needUpdateBook);
    Queue(book);
    // Waiting for a progress event while the transfer is held makes sure one is seen before the
    // archive is complete.
    Until([&] { return Sent("Downloading"); }, "progress");
    served->Release(*book->storyUrl);
    Until([&] { return Installed("FB2001"); }, "the install");

    // The order matters to the tiles: the unpacking comes after the download, and DownloadEnd is
    // sent only after the tile has been told that the book is downloaded.
    EXPECT_EQ(Collapsed(EventsOf("FB2001")),
              (std::vector<std::string>{"BookItemHideDownloadIcon active=False;", "BookItemShowProgress progress=0.01;",
                                        "StartDownload", "Downloading", "BookItemShowUnzipping",
                                        "BookItemHideDownloadIcon active=True;downloaded=True;",
                                        "BookItemHideLoad active=True;downloaded=True;", "DownloadEnd",
                                        "BookItemSyncIsLoad active=True;downloaded=True;"}));
    const auto values = ProgressOf(Events("Downloading"));
    // Equal neighbours pass; the bar just must not run backwards.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/assets/moonboat/story.json"));
    // The name file holds the archive's name without its extension. The second tap at the end
    // relies on it to see that nothing needs fetching.
    EXPECT_EQ(Files::ReadText(P() / "book_names/moonboat.txt").value_or(""), "moonboat-1");
    EXPECT_EQ(NewBookMarker::Read("FB2001"), "1");
    EXPECT_FALSE(Files::Exists(P() / "quarn/FB2001.zip"));
    const auto& records = LoadBookDataMgr::Instance().DownloadBooks;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].quarnName.value_or(""), "moonboat");
    EXPECT_FALSE(book->needUpdateBook);
    EXPECT_FALSE(book->_downloader->IsUpdating());
    EXPECT_TRUE(controller().downloadQueue.empty());

    Tap(book);
    EXPECT_FALSE(book->needUpdateBook) << "the name file and the folder agree with the address";
}

TEST_F(Install, AnOutdatedPlayerIsFetchedOnceWhileTheSecondBookDownloadsBesideIt) {
    const std::string player = ArchiveBytes({{"index.html", "<html>player</html>"}});
    // Holding the player at half its size keeps it unfinished for as long as the test wants, so
    // the second book's install is sure to happen beside it.
    OfferPlayer({player, 200, -1, static_cast<std::int64_t>(player.size() / 2)});
    const auto first = OwnMadeBook("FB2001", "moonboat");
    const auto second = OwnMadeBook("FB2002", "bearumbrella");
    ServeBook(first);
    ServeBook(second);
    // Both books are tapped before either is queued, so both see an outdated player, and still
    // just one request for it may follow.
    Tap(first);
    Tap(second);
    EXPECT_TRUE(QuarnBookDownloader::needUpdatePlayer());
    Queue(first);
    Queue(second);

    Until([&] { return Installed("FB2002"); }, "the second book, beside the player");
    EXPECT_FALSE(Installed("FB2001")) << "the first waits for its player";
    // The lock stays with the first book's installer while its player is on the way.
    EXPECT_TRUE(QuarnBookDownloader::updatePlayerLock());
    served->Release(kPlayerUrl);
    Until([&] { return Installed("FB2001"); }, "the first book after the player");

    EXPECT_EQ(RequestsOf(kPlayerUrl), 1u);
    EXPECT_EQ(RequestsOf(*first->storyUrl), 1u);
    EXPECT_EQ(RequestsOf(*second->storyUrl), 1u);
    EXPECT_FALSE(QuarnBookDownloader::updatePlayerLock());
    EXPECT_FALSE(QuarnBookDownloader::needUpdatePlayer()) << "installed: no later open fetches it again";
    EXPECT_EQ(QuarnBookDownloader::GetPlayerZipName(), "quarn-player-1");
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/index.html"));
    EXPECT_FALSE(Files::Exists(P() / "quarn/quarn-player-1.zip"));
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/assets/moonboat/story.json"));
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/assets/bearumbrella/story.json"));
    // The first book's bar runs through the player and on into its own archive.
    const auto firstEvents = EventsOf("FB2001");
    // A second 0.01 would mean that the bar started over when the book's own archive began.
    EXPECT_EQ(std::count(firstEvents.begin(), firstEvents.end(), "BookItemShowProgress progress=0.01;"), 1);

    // Opened now, the book goes to the player without a second download of anything.
    ClearEvents();
    Tap(first);
    BookReadRulesModel::Instance().ReadBookClick(true, first, nullptr);
    RunFrames(3);
    // Three is the player plus the two books, the same number as before the book was opened.
    EXPECT_EQ(served->Requests().size(), 3u);
    EXPECT_TRUE(controller().downloadQueue.empty());
    EXPECT_TRUE(EventsOf("FB2001").empty()) << "no download road starts";
    EXPECT_FALSE(first->_downloader->IsUpdating());
}

struct PlayerFailure {
    const char* what;
    bool cut;  // the transfer is cut; otherwise the archive is not an archive
};
// Both cases end in one error, but they differ in what is left on disk: a cut transfer can be
// continued, a broken archive cannot.
constexpr PlayerFailure kPlayerFailures[] = {{"a cut transfer", true}, {"an archive that does not unpack", false}};

class PlayerFailureInstall : public Install, public testing::WithParamInterface<PlayerFailure> {};

TEST_P(PlayerFailureInstall, ReleasesTheLockAndTheNextTapInstallsThePlayer) {
    {
        const PlayerFailure failure = GetParam();
        const std::string player = ArchiveBytes({{"index.html", "<html>player</html>"}});
        // The cut case promises the full archive and stops at half; the other delivers its text
        // completely, so it fails at unpacking.
        OfferPlayer(failure.cut ? ServedFiles::File{player, 200, static_cast<std::int64_t>(player.size() / 2), -1}
                                : ServedFiles::File{"not a zip at all"});
        const auto book = OwnMadeBook("FB2001", "moonboat");
        ServeBook(book);
        Tap(book);
        Queue(book);
        Until([&] { return Failed("FB2001"); }, "the error");
        EXPECT_EQ(ErrorCount("FB2001"), 1u);
        // The failed install must give the lock back, or the next tap could not fetch the player.
        EXPECT_FALSE(QuarnBookDownloader::updatePlayerLock());
        EXPECT_TRUE(book->isDownloadError);
        if (!failure.cut) EXPECT_FALSE(Files::Exists(P() / "quarn/quarn-player-1.zip")) << "a broken archive is dropped";

        // Replaces the answer with a whole archive, without cut or hold, before the book is tapped
        // again.
        OfferPlayer({player});
        Tap(book);
        Queue(book);
        Until([&] { return Installed("FB2001"); }, "the install on the next tap");
        EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/index.html"));
        // Entry 0 is the cut request and entry 1 the retry, which asks for the rest: with a player
        // of 200 bytes it would start from 100.
        if (failure.cut) EXPECT_EQ(served->Requests().at(1), std::string(kPlayerUrl) + " from " + std::to_string(player.size() / 2));
    }
}
// Test names may not contain spaces, so the suffix is a single word and not the text in what.
INSTANTIATE_TEST_SUITE_P(Failures, PlayerFailureInstall, testing::ValuesIn(kPlayerFailures),
                         [](const auto& info) { return info.param.cut ? std::string("Cut") : std::string("Broken"); });

TEST_F(Install, APausedPlayerTransferResumesOnWifiAndThenTheBookInstalls) {
    const std::string player = ArchiveBytes({{"index.html", "<html>player</html>"}});
    OfferPlayer({player, 200, -1, static_cast<std::int64_t>(player.size() / 2)});
    const auto book = OwnMadeBook("FB2001", "moonboat");
    ServeBook(book);
    Tap(book);
    Queue(book);
    // The network may change only once the transfer is under way; earlier there would be no
    // partial file to resume.
    Until([&] { return served->Holding(kPlayerUrl); }, "the player transfer");

    // Moving to carrier data pauses the transfer. The pause frees the lock and ends the updating
    // state, but sends no error, as the count of 0 at the end confirms.
    SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    RunFrames(120);
    EXPECT_FALSE(QuarnBookDownloader::updatePlayerLock()) << "a pause lets go of the lock";
    EXPECT_FALSE(book->_downloader->IsUpdating());
    // Lifts the hold while the transfer is still paused, so it is the return to Wifi that sets the
    // install going again.
    served->Release(kPlayerUrl);
    SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    RunFrames(120);
    Until([&] { return Installed("FB2001"); }, "the book after the resumed player");

    const auto requests = served->Requests();
    // Stops the test here if a request is missing, because the lines below index the first three.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(requests[0], kPlayerUrl);
    // The offset is left open, since the test checks that the player is continued, not at which
    // byte.
    EXPECT_TRUE(requests[1].starts_with(std::string(kPlayerUrl) + " from ")) << requests[1];
    EXPECT_EQ(requests[2], *book->storyUrl);
    EXPECT_EQ(ErrorCount("FB2001"), 0u);
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/index.html"));
}

// An installed book opened while another installer fetches the player waits for that player.
struct WaitCase {
    const char* what;
    bool playerInstalls;
};
// The two ways the wait can end: the player arrives and the book opens, or it fails and the wait
// panel closes.
constexpr WaitCase kWaitCases[] = {{"the player installs", true}, {"the player transfer is cut", false}};

class WaitingInstall : public Install, public testing::WithParamInterface<WaitCase> {};

TEST_P(WaitingInstall, AnInstalledBookOpenedDuringThePlayerInstallWaitsForIt) {
    {
        const WaitCase c = GetParam();
        // The hold at a quarter comes before the cut at half, so in both cases the transfer stands
        // still first, and the cut happens only after Release.
        const std::string player = ArchiveBytes({{"index.html", "<html>player</html>"}});
        // Held until the second book waits, then installed or cut.
        OfferPlayer({player, 200, c.playerInstalls ? -1 : static_cast<std::int64_t>(player.size() / 2),
                     static_cast<std::int64_t>(player.size() / 4)});
        const auto installing = OwnMadeBook("FB2001", "moonboat");
        ServeBook(installing);
        Tap(installing);
        Queue(installing);
        const auto waiting = OwnMadeBook("FB2002", "bearumbrella");
        // The folder and the name file together make this book count as installed without a
        // download; the assertion after its tap confirms it.
        ASSERT_TRUE(Files::CreateDirectories(P() / "quarn/web-mobile/assets/bearumbrella"));
        ASSERT_TRUE(QuarnBookDownloader::SaveToFile("bearumbrella", "bearumbrella-1"));
        // One frame lets the queued install start and take the lock, which the second book must
        // find taken.
        RunFrames(1);
        ASSERT_TRUE(QuarnBookDownloader::updatePlayerLock());
        Tap(waiting);
        ASSERT_FALSE(waiting->needUpdateBook);
        // Starts the wait directly. As the lock belongs to the other installer, this must show the
        // wait panel and request nothing.
        waiting->_downloader->UpdatePlayer();
        RunFrames(1);
        EXPECT_EQ(OpenPanels(UILayoutConstants::OpenBookWaitTipUIName).size(), 1u);

        served->Release(kPlayerUrl);
        if (c.playerInstalls) {
            Until([&] { return Installed("FB2001"); }, "the other installer's player and book");
            // Gives the waiting installer two frames to notice that the other one has finished or
            // failed.
            RunFrames(2);
            EXPECT_EQ(OpenPanels(UILayoutConstants::OpenBookWaitTipUIName).size(), 1u) << "the book opens";
        } else {
            Until([&] { return Failed("FB2001"); }, "the cut player");
            RunFrames(2);
            EXPECT_TRUE(OpenPanels(UILayoutConstants::OpenBookWaitTipUIName).empty())
                << "no player, no book: the wait ends";
        }
        // In the cut case, this also shows that the waiting installer does not take over the
        // failed transfer.
        EXPECT_EQ(RequestsOf(kPlayerUrl), 1u) << "the waiting installer fetches nothing";
        EXPECT_FALSE(waiting->_downloader->IsUpdating());
        // The failure belongs to FB2001 alone; the waiting book just stops waiting.
        EXPECT_EQ(ErrorCount("FB2002"), 0u);
    }
}
INSTANTIATE_TEST_SUITE_P(Players, WaitingInstall, testing::ValuesIn(kWaitCases), [](const auto& info) {
    return info.param.playerInstalls ? std::string("Installed") : std::string("Cut");
});

TEST_F(Install, ABrokenBookArchiveIsAnErrorAndTheNextTapFetchesItAgain) {
    InstallPlayerFiles();
    const auto book = OwnMadeBook("FB2001", "broken", std::string(kHost) + "/files/books/broken-1.zip");
    // The text arrives complete, so the download succeeds and the error comes from unpacking.
    served->Serve(*book->storyUrl, {"this is not a zip archive"});
    Tap(book);
    Queue(book);
    Until([&] { return Failed("FB2001"); }, "the error");
    // A failed unpack must leave nothing that looks like an install: no archive, no story folder,
    // no record and no unzipping flag.
    EXPECT_FALSE(Files::Exists(P() / "quarn/FB2001.zip"));
    EXPECT_FALSE(Files::Exists(P() / "quarn/web-mobile/assets/broken"));
    EXPECT_FALSE(Installed("FB2001"));
    EXPECT_TRUE(LoadBookDataMgr::Instance().DownloadBooks.empty());
    EXPECT_FALSE(book->IsUnzipping);

    served->Serve(*book->storyUrl, {BookArchive("broken")});
    Tap(book);
    Queue(book);
    Until([&] { return Installed("FB2001"); }, "the install on the next tap");
    // Both entries are the bare address without " from ", so the second fetch starts at byte 0, as
    // the broken archive was dropped.
    EXPECT_EQ(served->Requests(), (std::vector<std::string>{*book->storyUrl, *book->storyUrl}));
}

TEST_F(Install, ACutBookTransferIsOneErrorAndTheNextTapResumesIt) {
    InstallPlayerFiles();
    const auto book = OwnMadeBook("FB2001", "moonboat");
    const std::string archive = BookArchive("moonboat");
    ServeBook(book, {archive, 200, static_cast<std::int64_t>(archive.size() / 2), -1});
    Tap(book);
    Queue(book);
    Until([&] { return Failed("FB2001"); }, "the error");
    // Runs on for a few frames after the error, so a repeated one would show up in the count.
    RunFrames(5);
    EXPECT_EQ(ErrorCount("FB2001"), 1u);

    ServeBook(book, {archive});
    Tap(book);
    Queue(book);
    Until([&] { return Installed("FB2001"); }, "the install on the next tap");
    // The part already received is kept: the retry asks from half the archive's size, where the
    // first transfer was cut.
    EXPECT_EQ(served->Requests().back(), *book->storyUrl + " from " + std::to_string(archive.size() / 2));
}

}  // namespace
