/*
 * Checks what a finished download leaves behind: an entry in the list file, a DownloadEnd event, a
 * memory query to the host and a sound. The finish is triggered directly on the controller, by the
 * host's download-over call, or by its unpack answer for a Mirel book.
 */
#include <gtest/gtest.h>

#include "BookControllerApp.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/records/NewBookMarker.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/files/Files.h"
#include "reading/state/RuningBehaviorStateMgr.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class DownloadCompletion : public BookControllerApp {
protected:
    // The runtime takes ownership of the recorder; audio only points to it.
    DownloadCompletion() { audio = &rt().InstallService<AudioOutput>(std::make_unique<RecordingAudioOutput>()); }

    std::shared_ptr<PictureBooks> ListedBook(const std::string& code, int bookType) {
        auto book = Book(code, bookType);
        book->coverUrl = "https://covers.example/" + code + ".png";
        book->storyName = "story" + code;
        book->free = true;
        book->ProgressAction = [this](const std::string& c, const std::string& p) { progress.push_back(c + " " + p); };
        book->DownloadOverAction = [this](const std::string& c) { downloaded.push_back(c); };
        // The book is made known both to the catalogue and to the controller, because the host's
        // answers name it by code alone.
        LoadBookDataMgr::Instance().SetSearchData(book);
        controller().BindBookItem(code, book);
        return book;
    }
    // A missing file reads as empty text, so tests that care about its absence ask Files::Exists
    // instead.
    static std::string ListFile() { return Files::ReadText(LocalDataMgr::Instance().downloadBookPath).value_or(""); }
    std::size_t Sounds() const {
        std::size_t n = 0;
        for (const auto& p : audio->played()) n += p.clip.ends_with("S3");
        return n;
    }
    std::size_t MemoryAsks() const { return std::count(host.calls.begin(), host.calls.end(), "GetDeviceMemorey()"); }

    RecordingAudioOutput* audio = nullptr;
    std::vector<std::string> progress, downloaded;
};

TEST_F(DownloadCompletion, ANewBookIsRecordedOnceAndAnnouncedOnce) {
    const auto book = ListedBook("B1", PictureBooks::BOOK_TYPE_BRENVIK);
    controller().DownLoadOverEvent(book);
    // The text is compared as a whole, which also fixes key order and spacing. The story name is
    // stored under quarnName.
    const std::string expected =
        R"([{"url":"https://covers.example/B1.png","bookCode":"B1","bookName":"Book B1","quarnName":"storyB1","isfree":true}])";
    EXPECT_EQ(ListFile(), expected);
    EXPECT_EQ(Sent("DownloadEnd"), std::vector<std::string>{"B1"});
    EXPECT_EQ(MemoryAsks(), 1u);
    EXPECT_EQ(Sounds(), 1u);

    controller().DownLoadOverEvent(book);
    EXPECT_EQ(ListFile(), expected) << "a listed book is not written twice";
    EXPECT_EQ(Sent("DownloadEnd").size(), 1u);
    EXPECT_EQ(MemoryAsks(), 1u);
}

TEST_F(DownloadCompletion, NoSoundWhileABookIsRead) {
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, Book("R"));
    controller().DownLoadOverEvent(ListedBook("B1", PictureBooks::BOOK_TYPE_BRENVIK));
    // Lets a sound that was merely delayed show up before the count.
    RunFrames(1);
    EXPECT_EQ(Sounds(), 0u);
    EXPECT_EQ(Sent("DownloadEnd").size(), 1u);
}

TEST_F(DownloadCompletion, AFinishedDownloadWithoutABookRecordsNothing) {
    // No book is bound to this code, so the call can leave nothing but a log line.
    controller().SDKCallDownloadOver("unbound");
    EXPECT_FALSE(Files::Exists(LocalDataMgr::Instance().downloadBookPath));
    EXPECT_TRUE(Sent("DownloadEnd").empty());
    EXPECT_TRUE(log.Contains("download finished without a book"));
}

TEST_F(DownloadCompletion, TheHostsUnpackAnswerRecordsTheMirelBookOnlyOnSuccess) {
    struct Case {
        const char* code;
        bool result;
    };
    // The failing book goes first: only events is cleared between rounds, so after M1's success
    // the checks for a missing list file and empty progress could not hold.
    for (const Case c : {Case{"M2", false}, Case{"M1", true}}) {
        SCOPED_TRACE(c.code);
        events.clear();
        ListedBook(c.code, PictureBooks::BOOK_TYPE_MIREL);
        const auto archive = dataPath() / "mirelbook" / (std::string(c.code) + ".zip");
        // The archive must exist beforehand, or its absence after the failed unpack would prove
        // nothing.
        ASSERT_TRUE(Files::CreateDirectories(archive.parent_path()) && Files::WriteText(archive, "zip"));

        controller().SDKCallDecompress(c.code, c.result);
        if (c.result) {
            // The list is not cleared between rounds, so this also shows that M2 reported no
            // progress.
            EXPECT_EQ(progress, std::vector<std::string>{"M1 100"});
            EXPECT_EQ(NewBookMarker::Read("M1"), "1");
            // A Mirel book is listed with a null quarnName although its storyName is set, unlike
            // the own-made book in the first test.
            EXPECT_EQ(ListFile(), R"([{"url":"https://covers.example/M1.png","bookCode":"M1","bookName":"Book M1",)"
                                  R"("quarnName":null,"isfree":true}])");
            EXPECT_EQ(Sent("DownloadEnd"), std::vector<std::string>{"M1"});
            EXPECT_EQ(downloaded, std::vector<std::string>{"M1"});
            EXPECT_TRUE(Sent("BookItemDownloadError").empty());
        } else {
            EXPECT_EQ(Sent("BookItemDownloadError"), std::vector<std::string>{"bookCode=M2;msg=;"});
            EXPECT_FALSE(Files::Exists(dataPath() / "book_is_new" / "M2.txt"));
            EXPECT_FALSE(Files::Exists(LocalDataMgr::Instance().downloadBookPath));
            EXPECT_TRUE(Sent("DownloadEnd").empty());
            EXPECT_TRUE(progress.empty());
            EXPECT_TRUE(downloaded.empty());
            EXPECT_FALSE(Files::Exists(archive)) << "a fresh transfer replaces the archive";
        }
    }
}

}  // namespace
