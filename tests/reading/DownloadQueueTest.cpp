/*
 * Drives the controller's download queue frame by frame and checks which jobs are listed, started
 * or refused. Tests add jobs with AddDownloadInfo, advance with RunFrames, then compare three
 * records: Queue() for the listed book codes, the trace for what the installers were asked and in
 * which order, and Sent() for the events broadcast. Timing matters, because adding a job lists it
 * while a later frame starts it.
 */
#include <gtest/gtest.h>

#include "BookControllerApp.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using DownloadQueue = BookControllerApp;

TEST_F(DownloadQueue, QueueingABookAgainReArmsItsJobInPlace) {
    const auto a = Book("A"), b = Book("B");
    controller().AddDownloadInfo(Job(a));
    controller().AddDownloadInfo(Job(b));
    RunFrames(1);
    const auto jobA = controller().FindDownloadInfo("A");
    ASSERT_TRUE(jobA && jobA->working);

    // The second job for A names another route, so the checks below can tell a re-armed job from a
    // replaced one: a replacement would carry downloadTypeMirel.
    controller().AddDownloadInfo(Job(a, DownloadInfo::downloadTypeMirel));
    EXPECT_EQ(Queue(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(controller().FindDownloadInfo("A"), jobA) << "the first job stays, the new one is dropped";
    EXPECT_FALSE(jobA->working);
    EXPECT_FALSE(jobA->completed);
    EXPECT_TRUE(jobA->forceStart);
    EXPECT_EQ(jobA->downloadType, DownloadInfo::downloadTypeBV) << "it keeps its own route";
    // A is announced twice although Queue() lists it once, so queueing again sends the event
    // without adding an entry.
    EXPECT_EQ(Sent("BookItemShowQueuing"), (std::vector<std::string>{"bookCode=A;", "bookCode=B;", "bookCode=A;"}));
}

TEST_F(DownloadQueue, ABookThatIsBusyOrHostOnlyIsNotQueued) {
    struct Case {
        const char* what;
        bool updating, unzipping;
        std::int32_t route;
    };
    const Case kCases[] = {{"transferring", true, false, DownloadInfo::downloadTypeBV},
                           {"unpacking", false, true, DownloadInfo::downloadTypeMirel},
                           {"host-only route", false, false, DownloadInfo::downloadTypeSDK}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // The host-only case gets its own code, H, so the log line checked after the loop can't
        // come from the two busy cases, which use X.
        const auto book = Book(c.what[0] == 'h' ? "H" : "X");
        Installer(book).updating = c.updating;
        book->IsUnzipping = c.unzipping;
        controller().AddDownloadInfo(Job(book, c.route));
        RunFrames(1);
        EXPECT_TRUE(Queue().empty());
        EXPECT_TRUE(Sent("BookItemShowQueuing").empty());
        EXPECT_TRUE(trace.empty());
    }
    EXPECT_TRUE(log.Contains("host-only download job dropped: H"));
}

TEST_F(DownloadQueue, OneJobStartsPerFrameAndTwoWorkAtOnce) {
    const auto a = Book("A"), b = Book("B"), c = Book("C", PictureBooks::BOOK_TYPE_MIREL);
    for (const auto& book : {a, b}) controller().AddDownloadInfo(Job(book));
    controller().AddDownloadInfo(Job(c, DownloadInfo::downloadTypeMirel));
    RunFrames(1);
    EXPECT_EQ(Traced("start"), (std::vector<std::string>{"start A"}));
    RunFrames(1);
    EXPECT_EQ(Traced("start"), (std::vector<std::string>{"start A", "start B"}));
    RunFrames(1);
    EXPECT_EQ(Traced("start").size(), 2u) << "both slots are taken";

    // A's installer finishes during the frame's walk of the installers, before B is polled.
    Installer(a).leaveOnNextPoll = true;
    // Clearing the trace leaves just the coming frame's calls, so the comparison below also pins
    // their order: both polls come before C's start.
    trace.clear();
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"poll A", "poll B", "start C"}))
        << "the walk goes on past a removal, and the freed slot is filled in the same frame";
    EXPECT_EQ(Queue(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(controller().FindBookItem("C"), c) << "a started job binds its book";
}

TEST_F(DownloadQueue, TwoFailedJobsHoldBothSlotsUntilOneIsQueuedAgain) {
    const auto a = Book("A"), b = Book("B"), c = Book("C");
    for (const auto& book : {a, b, c}) controller().AddDownloadInfo(Job(book));
    // Thirty frames give C ample chance to start. That it doesn't shows that a failed job still
    // counts against the two working slots.
    RunFrames(30);  // A and B start and fail: their installers stay listed, their jobs working
    EXPECT_EQ(Traced("start"), (std::vector<std::string>{"start A", "start B"}));

    controller().AddDownloadInfo(Job(b));
    RunFrames(30);
    EXPECT_EQ(Traced("start"), (std::vector<std::string>{"start A", "start B", "start B"}))
        << "the re-armed job starts afresh; C still waits";
}

TEST_F(DownloadQueue, TheListIsFullFromSixJobs) {
    for (int i = 1; i <= 6; ++i) {
        controller().AddDownloadInfo(Job(Book("B" + std::to_string(i))));
        // The flag is read after each addition: false at i = 5, true at i = 6.
        EXPECT_EQ(controller().DownloadListIsFull(), i >= 6) << i << " jobs";
    }
    // The job is taken from the middle, so the check also shows that the others keep their order.
    controller().RemoveDownloadInfo("B3");
    EXPECT_EQ(Queue(), (std::vector<std::string>{"B1", "B2", "B4", "B5", "B6"}));
}

}  // namespace
