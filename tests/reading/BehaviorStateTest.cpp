/*
 * Walks the reading state manager through a reading, a download that starts and finishes during
 * it, and a reset, checking after each step whether a reading is on and which book it has. The
 * steps share one singleton, so each row builds on the rows before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/records/PictureBooks.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

using BehaviorState = test::TestApp;

std::shared_ptr<PictureBooks> Book(const std::string& code) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = code;
    return book;
}

// A download that starts during a reading must not end it: the page saves depend on it.
TEST_F(BehaviorState, ReadingAndDownloadingAreIndependent) {
    const auto a = Book("A");
    const auto b = Book("B");
    struct Step {
        const char* call;
        void (*run)(RuningBehaviorStateMgr&, const std::shared_ptr<PictureBooks>&, const std::shared_ptr<PictureBooks>&);
        bool reading;
        const char* readingBook;
    };
    // The last row ends the reading but keeps its book: GetReadingBookData still returns A. Code
    // that wants to know whether a reading is on must therefore ask IsReading and not test the
    // pointer, which is null only before the first step here.
    const Step kSteps[] = {
        {"ChangeState(Reading, A)", [](auto& s, auto& a, auto&) { s.ChangeState(BehaviorStatus::Reading, a); }, true, "A"},
        {"ChangeState(Downloading, B)", [](auto& s, auto&, auto& b) { s.ChangeState(BehaviorStatus::Downloading, b); },
         true, "A"},
        {"FinishDownload(B)", [](auto& s, auto&, auto&) { s.FinishDownload("B"); }, true, "A"},
        {"ChangeState(None, null)", [](auto& s, auto&, auto&) { s.ChangeState(BehaviorStatus::None, nullptr); }, false,
         "A"},
    };
    auto& state = RuningBehaviorStateMgr::Instance();
    EXPECT_FALSE(state.IsReading());
    EXPECT_EQ(state.GetReadingBookData(), nullptr);
    for (const auto& step : kSteps) {
        step.run(state, a, b);
        EXPECT_EQ(state.IsReading(), step.reading) << step.call;
        ASSERT_NE(state.GetReadingBookData(), nullptr) << step.call;
        EXPECT_EQ(state.GetReadingBookData()->bookCode, step.readingBook) << step.call;
    }
}

}  // namespace
