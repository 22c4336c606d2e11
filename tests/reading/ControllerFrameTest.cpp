/*
 * Pins down the order of work inside one controller frame and the rules of its main-thread queue.
 * Posting an action only stores it; RunFrames lets the controller drain the queue, so effects are
 * checked after a frame.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <stdexcept>
#include <thread>

#include "BookControllerApp.h"
#include "net/startup/RequestUtil.h"

using namespace folimo;
using namespace folimo::test;

namespace {

using ControllerFrame = BookControllerApp;

TEST_F(ControllerFrame, OneFramePollsInstallersThenDrainsThenStartsAJobThenPollsReadiness) {
    const auto a = Book("A"), b = Book("B");
    controller().AddDownloader(a->_downloader);
    // The job is added before the action is posted, yet "drain" precedes "start B": the order is
    // the frame's own, not that of these calls. B is not polled in the frame that starts it.
    controller().AddDownloadInfo(Job(b));
    controller().RunFuncInMainThread([this](const FuncInfo::Param&) { trace.push_back("drain"); }, {});
    RequestUtil::Instance().SetDataOk(RequestUtil::KAmpABOk, true);
    RequestUtil::Instance().WaitForData(RequestUtil::KAmpABOk, [this] { trace.push_back("readiness"); });
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"poll A", "drain", "start B", "readiness"}));
}

TEST_F(ControllerFrame, PostedActionsRunOnceEachOnTheMainThreadInTheNextDrain) {
    constexpr int kThreads = 4, kPerThread = 100;
    std::vector<std::vector<int>> ran(kThreads);
    std::atomic<int> offMain = 0;
    // Writes to ran without a lock, relying on the actions running one by one on the main thread;
    // offMain is atomic so that a stray call is still counted.
    auto record = [&](const FuncInfo::Param& p) {
        if (!rt().IsMainThread()) ++offMain;
        ran[std::stoi(p.at("thread"))].push_back(std::stoi(p.at("i")));
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                controller().RunFuncInMainThread(record, {{"thread", std::to_string(t)}, {"i", std::to_string(i)}});
        });
    for (auto& thread : threads) thread.join();
    for (const auto& list : ran) EXPECT_TRUE(list.empty()) << "nothing runs before the drain";

    RunFrames(1);
    // Order is required within each thread only; how the four threads interleave is left open.
    // Comparing with 0 to 99 catches lost, repeated and swapped actions alike.
    std::vector<int> inOrder(kPerThread);
    std::iota(inOrder.begin(), inOrder.end(), 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(ran[t], inOrder) << "thread " << t;
    EXPECT_EQ(offMain, 0);
    RunFrames(2);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(ran[t].size(), std::size_t(kPerThread)) << "none runs twice";
}

TEST_F(ControllerFrame, APostFromARunningActionJoinsTheDrainAndAThrowingOneEndsOnlyItself) {
    std::vector<std::string> ran;
    controller().RunFuncInMainThread(
        [&](const FuncInfo::Param&) {
            ran.push_back("first");
            controller().RunFuncInMainThread([&](const FuncInfo::Param&) { ran.push_back("posted inside"); }, {});
        },
        {});
    controller().RunFuncInMainThread([](const FuncInfo::Param&) { throw std::runtime_error("broken action"); }, {});
    controller().RunFuncInMainThread([&](const FuncInfo::Param& p) { ran.push_back(p.at("k")); }, {{"k", "after"}});
    RunFrames(1);
    // The inner post joins the back of the queue, so it follows "after" but still runs in this
    // frame.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "after", "posted inside"}));
    EXPECT_TRUE(log.Contains("a main-thread action failed: broken action"));
    RunFrames(1);
    EXPECT_EQ(ran.size(), 3u);
}

}  // namespace
