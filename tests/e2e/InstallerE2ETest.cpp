/*
 * Installs picture books from the local server through the app's own controller and checks the
 * files, the records and the events that result. A tap queues a job, frames drive it, and the
 * fixture turns the events into short texts such as "installed FB2001" that the tests wait for.
 * Own-made books depend on a player archive that is installed along with the first of them, while
 * Mirel archives go to the simulated host to be unpacked. The second test breaks each kind of
 * transfer in turn and shows that the same book can be installed or fetched again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DevServerProcess.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/DownLoadNetTipUI.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/login/LoginAccountLogic.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/device/DeviceInfo.h"
#include "platform/files/Files.h"
#include "platform/host/sim/SimulatedHost.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/controller/DownloadInfo.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "shell/AppScene.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

// The app's scene over the simulated host, its installers fetching from the local server.
class InstallerE2E : public TestApp {
protected:
    InstallerE2E() {
        // The host goes in before the scene is built, so a lookup made while building already
        // finds the simulated one.
        rt().InstallService<HostService>(std::make_unique<SimulatedHost>(rt()));
        AppScene::Build(rt());
        LocaliZationMgr::Init();
        // The handlers capture the fixture and append to its list, which exists by now because
        // members are constructed before this body runs.
        BrenvikEventManager::Instance().RegisterEventMessage(
            "BookItemSyncIsLoad", BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) { Note("installed", p); }));
        BrenvikEventManager::Instance().RegisterEventMessage(
            "BookItemDownloadError", BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) { Note("error", p); }));
        BrenvikEventManager::Instance().RegisterEventMessage(
            "BookItemHideLoad", BrenvikEventHandle::Anonymous([this](const EventParamsPtr& p) { Note("hidden", p); }));
    }
    // Shuts the app down while the server and the list of seen events still exist, since members
    // are destroyed only after this body. An event sent during the shutdown can still be noted.
    ~InstallerE2E() override { Shutdown(); }

    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.Log();
        for (const char* key : {"url_host", "server_url", "static_host"}) rt().mutableSettings().Set(key, server.Url(""));
        rt().mutableSettings().Set("archive_allow_loopback_http", true);
        UserMgr::Instance().UserEntity = {"9", "Bearer devserver-unknown-token", "parent@example.test", 1, 0};
        UserMgr::Instance().UserLoginType = LoginType::parent;
        // Comes last, when the addresses and the signed-in user are already in place.
        controller().InitSDK("dev-key", "dev-secret");
    }

    static BrenvikBook& controller() { return *BrenvikBook::Instance(); }
    static std::filesystem::path P() { return Files::PersistentDataPath(); }

    // Notes the event only if it carries a dictionary with a bookCode, and ignores other
    // parameters. An "error" event for FB2009 becomes "error FB2009".
    void Note(const char* what, const EventParamsPtr& p) {
        if (auto* d = dynamic_cast<const CommonDictDataEventParams*>(p.get()))
            if (auto it = d->dictData.find("bookCode"); it != d->dictData.end()) seen.push_back(std::string(what) + " " + it->second);
    }
    // Finds an entry from any earlier moment of the test, so a test that waits for the same text
    // twice must clear the list in between.
    bool Seen(const std::string& entry) const { return std::count(seen.begin(), seen.end(), entry) > 0; }
    // A timeout fails the test but returns from this helper alone, so the lines after the call
    // still run.
    void Until(const std::function<bool()>& done, const char* what) {
        ASSERT_TRUE(RunFramesUntil(done, 20)) << what << " not within 20 s\n" << log.All();
    }

    // The player address as the start-up fan-out asks the server for it.
    void AskPlayerAddress() {
        RequestUtil::Instance().GetQuarnUI();
        Until([] { return !Logic()->QuarnUIUrl.empty(); }, "the player address");
    }
    static LoginAccountLogic* Logic() { return LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>(); }

    std::shared_ptr<PictureBooks> OwnMade(const std::string& code, const std::string& story, const std::string& file) {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = code;
        book->bookName = story;
        book->bookType = PictureBooks::BOOK_TYPE_BRENVIK;
        book->storyName = story;
        book->storyUrl = server.Url("/files/books/" + file);
        // Made last, once the type and the addresses of the book are filled in.
        book->_downloader = std::make_shared<QuarnBookDownloader>(book);
        return book;
    }
    std::shared_ptr<PictureBooks> Mirel(const std::string& code, const std::string& query = "") {
        auto book = std::make_shared<PictureBooks>();
        book->bookCode = code;
        book->bookName = code;
        book->bookType = PictureBooks::BOOK_TYPE_MIREL;
        // The query shapes the transfer: "?rate=20000" slows it down so that a test can step in
        // while it runs.
        book->brenvikUrl = server.Url("/files/books/" + code + ".zip" + query);
        book->ChangeToBrenvikDownload();
        book->_downloader = std::make_shared<QuarnBookDownloader>(book);
        return book;
    }
    // A tap on the book's tile: the own-made check, then the queued job.
    static void Tap(const std::shared_ptr<PictureBooks>& book) {
        if (book->MadeByBrenvik()) book->_downloader->GetQuarnBookUI(nullptr);
        auto job = std::make_shared<DownloadInfo>();
        job->bookItemData = book;
        job->downloadType = book->MadeByBrenvik() ? DownloadInfo::downloadTypeBV : DownloadInfo::downloadTypeMirel;
        controller().AddDownloadInfo(job);
    }
    void SetReachability(NetworkReachability r) {
        rt().Service<DeviceInfo>().SetInternetReachability(r);
        // One frame more than the interval guarantees a look at the new state, even if the last
        // one happened just before the change.
        RunFrames(121);  // the controller looks every 120 frames
    }
    static bool Recorded(const std::string& code) {
        const auto& records = LoadBookDataMgr::Instance().DownloadBooks;
        return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.bookCode == code; });
    }

    devserver::DevServerProcess server;
    std::vector<std::string> seen;
};

TEST_F(InstallerE2E, AnOwnMadeBookInstallsThePlayerAndItselfAndAMirelBookGoesToTheHost) {
    AskPlayerAddress();
    EXPECT_EQ(Logic()->QuarnUIUrl, server.Url("/files/player/quarn-player-1.zip"));
    const auto moonboat = OwnMade("FB2001", "moonboat", "moonboat-1.zip");
    Tap(moonboat);
    // Asked before any frame has run since the tap, so the player cannot be installed yet. The
    // same question after the install must give the opposite answer.
    EXPECT_TRUE(QuarnBookDownloader::needUpdatePlayer());
    // Waiting for the book is enough for both, as the checks below find the player's files in
    // place by then.
    Until([&] { return Seen("installed FB2001"); }, "the player and the book");
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/index.html"));
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/assets/moonboat/story.json"));
    // The installed player is known by the archive's name in its address, without the ".zip".
    EXPECT_EQ(QuarnBookDownloader::GetPlayerZipName(), "quarn-player-1");
    EXPECT_FALSE(QuarnBookDownloader::needUpdatePlayer());
    EXPECT_TRUE(Recorded("FB2001"));

    const auto mirel = Mirel("MB1001");
    Tap(mirel);
    Until([&] { return Seen("installed MB1001"); }, "the Mirel book");
    // The host's unpacked copy replaces the archive: the book is under its own folder and the
    // downloaded zip is gone.
    EXPECT_TRUE(Files::Exists(P() / "mirelhost/MB1001/book.json")) << "the host unpacked it";
    EXPECT_FALSE(Files::Exists(P() / "mirelbook/MB1001.zip"));
    EXPECT_TRUE(Recorded("MB1001"));
    EXPECT_FALSE(Seen("error FB2001") || Seen("error MB1001"));
}

TEST_F(InstallerE2E, EveryFailureEndsInAStateTheNextTapRecoversFrom) {
    // A cut player transfer: an error, and the next tap (with the address the server names) installs it.
    Logic()->QuarnUIUrl = server.Url("/files/player/quarn-player-1.zip?cut_after=3000");
    const auto moonboat = OwnMade("FB2001", "moonboat", "moonboat-1.zip");
    Tap(moonboat);
    Until([&] { return Seen("error FB2001"); }, "the cut player's error");
    // The failed install must have let go of the player lock before the next tap asks for the
    // player again.
    EXPECT_FALSE(QuarnBookDownloader::updatePlayerLock());
    AskPlayerAddress();
    Tap(moonboat);
    Until([&] { return Seen("installed FB2001"); }, "the install on the next tap");

    // A broken archive: an error, the archive gone, and the next tap fetches it again.
    const auto broken = OwnMade("FB2009", "broken", "broken-1.zip");
    Tap(broken);
    Until([&] { return Seen("error FB2009"); }, "the broken archive's error");
    // Neither the archive nor a half-unpacked story folder may remain, so that the next tap starts
    // afresh.
    EXPECT_FALSE(Files::Exists(P() / "quarn/FB2009.zip"));
    EXPECT_FALSE(Files::Exists(P() / "quarn/web-mobile/assets/broken"));
    // Without this the old error entry would satisfy the next wait at once and prove nothing.
    seen.clear();
    Tap(broken);
    // The server's archive is still broken, so success here is a second error: it shows that the
    // tap was not ignored.
    Until([&] { return Seen("error FB2009"); }, "the broken archive fetched again");

    // A lost network mid-transfer: an error; Wi-Fi back resumes it.
    const auto slow = Mirel("MB1001", "?rate=20000");
    Tap(slow);
    // Enough frames for the job to begin, while the slow rate keeps it from finishing.
    RunFrames(30);
    // Stops the test if no transfer is running, since losing the network would then interrupt
    // nothing.
    ASSERT_TRUE(slow->_downloader->IsUpdating());
    SetReachability(NetworkReachability::NotReachable);
    EXPECT_TRUE(Seen("error MB1001"));
    SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // No tap comes before this wait: the return of the network alone has to restart the job.
    Until([&] { return Seen("installed MB1001"); }, "the resumed Mirel book");

    // Carrier data declined: the transfer is cancelled, and a tap on Wi-Fi installs the book.
    const auto declined = Mirel("MB1002", "?rate=20000");
    Tap(declined);
    RunFrames(30);
    SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    auto* tip = dynamic_cast<DownLoadNetTipUI*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::DownloadNetworkTipName));
    ASSERT_NE(tip, nullptr) << "the mobile-data question";
    RunFrames(1);
    // The path has to match the node names of the dialog letter by letter, including the spelling
    // of the button.
    Node* no = tip->node()->Find("Dialog/Buttons/CanelBtn");
    ASSERT_NE(no, nullptr);
    ASSERT_TRUE(ui::Tap(*no));
    RunFrames(2);
    // Declining is not a failure: the tile's loading mark is hidden.
    EXPECT_TRUE(Seen("hidden MB1002"));
    EXPECT_FALSE(declined->_downloader->IsUpdating());
    rt().Service<DeviceInfo>().SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // Lets the controller notice Wi-Fi before the tap, so that the question about mobile data does
    // not come into play again.
    RunFrames(121);
    Tap(declined);
    Until([&] { return Seen("installed MB1002"); }, "the Mirel book on the next tap");
}

}  // namespace
