/*
 * Checks what the controller does when the device's network changes while transfers are listed.
 * The watch counts frames and looks at the network at intervals, here at steps 120 and 240, so
 * tests change the reachability and then run to a step just before, at or well past a check. On
 * carrier data the transfers are paused and the user is asked; the answer then cancels or restarts
 * them, while a return to Wi-Fi restarts them without asking.
 */
#include <gtest/gtest.h>

#include "BookControllerApp.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/DownLoadNetTipUI.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "platform/device/DeviceInfo.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr auto kWifi = NetworkReachability::ReachableViaLocalAreaNetwork;
constexpr auto kCarrier = NetworkReachability::ReachableViaCarrierDataNetwork;
constexpr auto kNone = NetworkReachability::NotReachable;

class NetworkWatchBase : public BookControllerApp {
protected:
    // Runs frames until the watch has counted step frames.
    void RunToStep(int step) {
        while (controller().steps < step) RunFrames(1);
    }
    void SetReachability(NetworkReachability r) { rt().Service<DeviceInfo>().SetInternetReachability(r); }
    // Two installers that have started and stay listed.
    void ListTwo() {
        for (const char* code : {"A", "B"}) {
            books.push_back(Book(code));
            controller().AddDownloader(books.back()->_downloader);
        }
    }
    // Counts the open events sent, not the panels on screen, so a dialog that was closed and
    // opened again counts twice.
    std::size_t Opened(std::string_view panel) const {
        const auto sent = Sent("openUI");
        return std::count(sent.begin(), sent.end(), std::string(panel));
    }
    std::size_t MobileDataAsks() const { return Opened(UILayoutConstants::DownloadNetworkTipName); }
    bool Answer(const char* button) {
        return TapIn(Panel<DownLoadNetTipUI>(UILayoutConstants::DownloadNetworkTipName), std::string("Dialog/Buttons/") + button);
    }

    // Keeps the books of ListTwo, so a test can reach A's installer through books[0] and B's
    // through books[1].
    std::vector<std::shared_ptr<PictureBooks>> books;
};

// One change of network with the counts expected at step 600, well after the change was handled.
struct WatchCase {
    const char* name;
    bool listTwo;
    NetworkReachability to;
    const char* answer;  // the confirmation's button, or null: left unanswered
    std::size_t toasts, unavailable, asks;
    std::vector<std::string> calls;  // what the installers were asked, polls aside
    std::size_t hides;
};

// Pausing does not wait for the answer: it is expected even when the question stays open, and
// declining adds the two cancels after it. Losing the network altogether leaves the installers
// alone.
const WatchCase kWatchCases[] = {
    {"no network", true, kNone, nullptr, 1, 1, 0, {}, 0},
    {"carrier data unanswered", true, kCarrier, nullptr, 0, 0, 1, {"pause A", "pause B"}, 0},
    {"carrier data declined", true, kCarrier, "CanelBtn", 0, 0, 1, {"pause A", "pause B", "cancel A", "cancel B"}, 1},
    {"carrier data with nothing listed", false, kCarrier, nullptr, 0, 0, 0, {}, 0},
};

class NetworkWatch : public NetworkWatchBase, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(NetworkWatch, AReachabilityChangeIsSeenAtTheNextCheckAndHandledOnce) {
    const WatchCase& c = GetParam();
    if (c.listTwo) ListTwo();
    // Step 130 lies past the check at 120, so the change can't be seen before step 240. Step 239
    // is the last one at which nothing may have happened.
    RunToStep(130);
    SetReachability(c.to);
    RunToStep(239);
    EXPECT_TRUE(Sent("NetworkUnavailable").empty() && MobileDataAsks() == 0) << "not before the 240th frame";
    RunToStep(240);
    EXPECT_EQ(Sent("NetworkUnavailable").size(), c.unavailable);
    if (c.answer) ASSERT_TRUE(Answer(c.answer));
    // Runs on for 360 more steps with the network unchanged, so a reaction repeated at a later
    // check would raise the counts.
    RunToStep(600);
    EXPECT_EQ(Opened(UILayoutConstants::CommonToastUIByKeyName), c.toasts);
    EXPECT_EQ(Sent("NetworkUnavailable").size(), c.unavailable);
    EXPECT_EQ(MobileDataAsks(), c.asks);
    std::vector<std::string> calls;
    for (const auto& line : trace)
        if (!line.starts_with("poll")) calls.push_back(line);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(Sent("HideDownload").size(), c.hides);
}

INSTANTIATE_TEST_SUITE_P(Changes, NetworkWatch, ::testing::ValuesIn(kWatchCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so the blanks have to be replaced.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

using NetworkWatchRestart = NetworkWatchBase;

TEST_F(NetworkWatchRestart, YesOnCarrierDataRestartsOnceEveryTransferHasLetGo) {
    ListTwo();
    RunToStep(119);
    SetReachability(kCarrier);
    RunToStep(120);
    ASSERT_EQ(MobileDataAsks(), 1u);
    // Set before the answer, so the restart is already blocked when it is asked for. B is free,
    // yet it waits with A and both restart in the same frame.
    Installer(books[0]).holdsFile = true;
    ASSERT_TRUE(Answer("ContinueBtn"));
    RunFrames(3);
    EXPECT_TRUE(Traced("restart").empty()) << "A's worker still holds its file";
    Installer(books[0]).holdsFile = false;
    RunFrames(1);
    EXPECT_EQ(Traced("restart"), (std::vector<std::string>{"restart A", "restart B"}));
    RunFrames(10);
    EXPECT_EQ(Traced("restart").size(), 2u) << "restarted once";
    EXPECT_EQ(MobileDataAsks(), 1u);
}

TEST_F(NetworkWatchRestart, BackOnWifiRestartsEveryUnfinishedTransferWithoutAsking) {
    // The check at step 120 takes in the move to carrier data while the list is empty. Wi-Fi then
    // counts as a change at step 240.
    SetReachability(kCarrier);
    RunToStep(120);  // nothing listed yet: nothing to ask
    ListTwo();
    // A completed installer is still paused with the others but left out of the restart, hence two
    // pauses and one restart below.
    Installer(books[1]).completed = true;
    SetReachability(kWifi);
    // Two frames past the check leave time for the restart to follow the pauses.
    RunToStep(242);
    EXPECT_EQ(Traced("pause"), (std::vector<std::string>{"pause A", "pause B"}));
    EXPECT_EQ(Traced("restart"), std::vector<std::string>{"restart A"});
    EXPECT_EQ(MobileDataAsks(), 0u);
}

TEST_F(NetworkWatchRestart, AConfirmationThatCouldNotOpenIsAskedAtTheNextCheck) {
    ListTwo();
    auto blocking = std::make_unique<NetworkTipGuard>();  // another network dialog shows
    blocking->Hold();
    SetReachability(kCarrier);
    RunToStep(120);
    EXPECT_EQ(MobileDataAsks(), 0u);
    // The way is free right after step 120, but the question isn't opened at once: nothing at 239,
    // one at 240.
    blocking.reset();
    RunToStep(239);
    EXPECT_EQ(MobileDataAsks(), 0u);
    RunToStep(240);
    EXPECT_EQ(MobileDataAsks(), 1u);
    RunToStep(600);
    EXPECT_EQ(MobileDataAsks(), 1u) << "an open, unanswered confirmation is not asked again";
    EXPECT_EQ(Traced("pause").size(), 2u) << "paused once, at the change";
}

}  // namespace
