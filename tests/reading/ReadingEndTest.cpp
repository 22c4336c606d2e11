/*
 * Drives the controller's ReadOver through a table of reading ends and checks what each one leaves
 * behind: open pages, music, reports sent, stickers given and log lines. The fixture puts login
 * type, book list and pages into the row's state, then the loop starts a reading, ends it and runs
 * frames until the report has answered. All rows share one app, so each must reset what the row
 * before recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReadingApp.h"
#include "framework/records/DownLoadBook.h"
#include "framework/time/TimeTools.h"
#include "framework/ui/ClassExtent.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "reading/state/RuningBehaviorStateMgr.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kFinishedPath = "/api/pb/operate/v4/record";
// Sticker id 3 is the value to follow: it should reach both the sticker album and the data of the
// end-of-book page.
constexpr const char* kSettlement =
    R"({"atlasRecordResult":{"atlasFlag":true,"atlasResult":{"atlasId":3,"atlasName":"moon"}}})";

// How B1 stands in the list of downloaded books when the reading ends.
enum class Listed { No, Mirel, OwnMade };

class ReadingEnd : public ReadingApp {
protected:
    void Seat(bool student) {
        if (student)
            UserMgr::Instance().UserLoginType = LoginType::student;
        else
            UserMgr::Instance().UserLoginType = LoginType::parent;
    }
    // Replaces the whole list, so no entry survives from an earlier row. The record carries the
    // code B1 that ReadOver is called with, and a filled quarnName is the only difference between
    // an own-made book and a Mirel one.
    static void List(Listed listed) {
        auto& books = LoadBookDataMgr::Instance().DownloadBooks;
        books.clear();
        if (listed == Listed::No) return;
        DownLoadBook record;
        record.bookCode = "B1";
        if (listed == Listed::OwnMade) record.quarnName = "moonboat-1";
        books.push_back(record);
    }
    // Each row starts with no end page open and nothing recorded.
    void NextRow() {
        // The pages are closed and a frame is run before the records are cleared, so that whatever
        // the closing causes is not counted in the next row.
        ClassExtent::closeUI(this, UILayoutConstants::SettlementName, false);
        ClassExtent::closeUI(this, UILayoutConstants::StudentReadOverUIName, false);
        RunFrames(1);
        http->Clear();
        log.Clear();
        readOver.clear();
        atlas->given.clear();
        // -1 means the page was never asked for, which keeps that case apart from 0, asked for
        // before a report was sent.
        reportsAtSettlementOpen = -1;
    }
    void OpenSettlement() {
        ClassExtent::openUI(this, UILayoutConstants::SettlementPath, UILayoutConstants::SettlementName);
        RunFrames(1);
    }
};

// One reading end per row; every row tells the listeners once and ends the reading.
TEST_F(ReadingEnd, EachEndLeadsToItsPageMusicAndReport) {
    struct Case {
        const char* name;
        bool student;
        bool finished;
        bool settlementOpen;   // the end-of-book page is open before the end
        Listed listed;
        bool refused;          // the finished-book report gets code 500
        bool closeEarly;       // the end-of-book page is closed before the report answers
        // What follows.
        bool settlementAfter;  // the end-of-book page is open afterwards
        bool studentPage;
        bool music;
        int reports;
        std::vector<int> stickers;   // what the sticker album was given
        int starts;                  // starts of the end-of-book page
        int startedSticker;          // the sticker of the data it was started with, -1 for none
        const char* error;
    };
    // Finished rows send one report unless the end-of-book page is already open, which ends in an
    // error line and no report. Rows left early send none; there the listing decides: a listed
    // book closes the open page, and only the own-made one also starts the music.
    const Case kCases[] = {
        {"parent, finished", false, true, false, Listed::No, false, false, true, false, true, 1, {3}, 1, 3, nullptr},
        {"parent, finished, report refused", false, true, false, Listed::No, true, false, true, false, true, 1, {0}, 1,
         -1, nullptr},
        {"parent, finished, page closed before the answer", false, true, false, Listed::No, false, true, false, false,
         true, 1, {3}, 0, -1, "获取结算界面失败！"},
        {"student, finished", true, true, false, Listed::No, false, false, false, true, true, 1, {}, 0, -1, nullptr},
        {"finished while the page is open", false, true, true, Listed::No, false, false, true, false, true, 0, {}, 0, -1,
         "当前有结算页已经打开！"},
        {"left early, own-made book listed, page open", false, false, true, Listed::OwnMade, false, false, false, false,
         true, 0, {}, 0, -1, nullptr},
        {"left early, Mirel book listed, page open", false, false, true, Listed::Mirel, false, false, false, false,
         false, 0, {}, 0, -1, nullptr},
        {"left early, book not listed, page open", false, false, true, Listed::No, false, false, true, false, false, 0,
         {}, 0, -1, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NextRow();
        Seat(c.student);
        List(c.listed);
        // In the closeEarly row the answer is held back, so the page can be closed after one frame
        // while the report is still under way. The ten frames run later are enough for it to
        // arrive.
        Answer(kFinishedPath, c.refused ? Code(500) : Ok(kSettlement).After(c.closeEarly ? 5 : 0), HttpMethod::Post);
        if (c.settlementOpen) OpenSettlement();
        // Starting from silence means that music heard afterwards was started by the reading end.
        SoundManager::Instance()->StopBGM();
        TimeTools::ReadTime() = 120;
        TimeTools::ReadTimeIsGet() = true;
        // The state must be Reading beforehand, or the IsReading check below would pass without
        // ReadOver doing anything.
        RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, Book("B1"));

        controller().ReadOver("B1", c.finished).Forget();
        if (c.closeEarly) {
            RunFrames(1);
            ClassExtent::closeUI(this, UILayoutConstants::SettlementName, false);
        }
        RunFrames(10);

        // Comparing the whole vector checks the count as well as the flag: a second message would
        // make it longer.
        EXPECT_EQ(readOver, std::vector<bool>{c.finished});
        EXPECT_FALSE(RuningBehaviorStateMgr::Instance().IsReading());
        EXPECT_EQ(Settlement() != nullptr, c.settlementAfter);
        EXPECT_EQ(IsOpen(UILayoutConstants::StudentReadOverUIName), c.studentPage);
        EXPECT_EQ(MusicPlaying(), c.music);
        EXPECT_EQ(Sent(kFinishedPath), c.reports);
        if (!c.settlementOpen && !c.student && c.finished)
            EXPECT_EQ(reportsAtSettlementOpen, 0) << "the page opens before the report leaves";
        // The album gets the sticker even when the page was closed early. A refused report still
        // calls it, but without a record, which the double notes as 0; for a student it is not
        // called at all.
        EXPECT_EQ(atlas->given, c.stickers);
        EXPECT_EQ(SettlementStarts(), c.starts);
        if (c.starts) {
            ASSERT_NE(Settlement(), nullptr);
            const auto& data = Settlement()->settlementData;
            // After a refused report the page is started without a sticker record, which reads as
            // -1 here.
            EXPECT_EQ(data && data->atlasRecordResult ? data->atlasRecordResult->atlasResult->atlasId : -1,
                      c.startedSticker);
        }
        if (c.error)
            EXPECT_TRUE(log.Contains(c.error)) << log.All();
        // Rows without an expected error must log neither message, so an unexpected one fails the
        // row too.
        EXPECT_EQ(log.Contains("获取结算界面失败！") || log.Contains("当前有结算页已经打开！"), c.error != nullptr);
    }
}

}  // namespace
