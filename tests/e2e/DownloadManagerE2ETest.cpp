/*
 * Drives downloads from a local server process and compares the file left on disk with the bytes
 * served. Most tests go through Download(), which hooks a Polled record to a new DownloadManager,
 * starts the transfer and calls UpdateState until a callback reports the end. One test listens to
 * DownloadClient directly to see the byte counts of every event. Resuming rests on two things in
 * the download folder, the partial file and the PartialRecord kept for it, so tests prepare or
 * remove these before a try. Query parameters on the address make the server delay, slow, stall or
 * cut its answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <random>
#include <thread>

#include "DevServerProcess.h"
#include "net/download/DownloadManager.h"
#include "net/download/ZipUtil.h"
#include "support/FileBytes.h"
#include "support/TestApp.h"

using namespace folimo;
using namespace folimo::Trelk::Utils;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test::ReadBytes;
using test::Sha256Hex;

namespace {

// 307200 bytes. The partial lengths used below, 1000 and 20000, must stay under it.
constexpr std::size_t kFileSize = 300 * 1024;

// What an owner polling every frame saw, until a callback ended the download.
struct Polled {
    // A count and not a flag, so that a repeated callback breaks the checks for exactly 1.
    int completions = 0;
    std::vector<std::string> failures;
    std::vector<float> progress;
    bool Ended() const { return completions > 0 || !failures.empty(); }
};

// The callbacks hold a reference to polled, so it must stay alive for as long as the manager is
// updated. They stay set after a download ends, which lets the cancel test start a second one
// without watching again.
void Watch(DownloadManager& manager, Polled& polled) {
    manager.OnDownLoadProgress = [&polled](float p) { polled.progress.push_back(p); };
    manager.OnDownLoadCompletedAction = [&polled] { ++polled.completions; };
    manager.OnDownLoadFailed = [&polled](const std::string& e) { polled.failures.push_back(e); };
}

// Polls as the owner's frame update does; the owner stops at the first completion or failure.
void PollUntilEnded(DownloadManager& manager, const Polled& polled, std::chrono::seconds limit = std::chrono::seconds(30)) {
    const auto giveUp = Clock::now() + limit;
    // Running out of time is not reported here. The caller sees it as no completion and no
    // failure, which is why the tests check both counts. Polled has no lock, so this loop counts
    // on the callbacks running on the polling thread.
    while (!polled.Ended() && Clock::now() < giveUp) {
        manager.UpdateState();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// An empty part is a prefix too, so a test that needs bytes on disk must check the size as well.
bool IsPrefix(const std::string& part, const std::string& whole) {
    return part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
}

class DownloadE2E : public test::TestApp {
protected:
    // Members are initialised in the order of their declaration, so source_ must stay declared
    // before server: MakeFixtures writes source_ to disk while the server's argument is evaluated,
    // and the files are there before the process starts.
    DownloadE2E() : source_(test::RandomBytes(kFileSize, 7)), server(MakeFixtures(dataPath() / "fixtures", source_)) {}
    void SetUp() override { ASSERT_TRUE(server.running()) << server.Log(); }

    static std::vector<fs::path> MakeFixtures(const fs::path& root, const std::string& source) {
        test::WriteBytes(root / "files" / "book.zip", source);
        test::WriteBytes(root / "files" / "empty.bin", "");
        return {root};
    }
    fs::path Folder() const { return dataPath() / "downloads"; }
    fs::path Target() const { return Folder() / "book.zip"; }
    const std::string& Source() const { return source_; }
    // Replaces a served file; its validators change with it.
    void Serve(const std::string& name, const std::string& bytes) {
        const fs::path file = dataPath() / "fixtures" / "files" / name;
        test::WriteBytes(file, bytes);
        // The offset grows with each call, so two edits within the same second still get different
        // times: the first is moved 1 second ahead, the second 2. An HTTP modification date counts
        // whole seconds and could not tell them apart otherwise.
        fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(++edits_));
    }

    // Each call has its own manager, so a second call for the same file can resume only from what
    // the first left on disk. An empty fileName leaves the name to be taken from the address.
    Polled Download(const std::string& path, const std::string& fileName = "", bool anyway = false,
                    std::optional<fs::path> folder = std::nullopt) {
        DownloadManager manager;
        Polled polled;
        Watch(manager, polled);
        manager.DownloadFileAsync(server.Url(path), folder.value_or(Folder()), DownloadMode::Resumable, fileName, anyway);
        PollUntilEnded(manager, polled);
        return polled;
    }

    std::string source_;
    int edits_ = 0;
    devserver::DevServerProcess server;
};

// One starting state of the download folder. keptEtag counts only when keptAddress is set, since
// no record is written without an address; an empty one stands for a record without a validator.
struct LocalCase {
    const char* what;
    std::string local;                     // the file an earlier try left
    std::optional<std::string> keptAddress;  // its record, when one was kept
    std::string keptEtag;
};

TEST_F(DownloadE2E, EveryLocalStateEndsIdenticalToTheServersFile) {
    const std::string url = server.Url("/files/book.zip");
    const std::string garbage = test::RandomBytes(1000, 99);
    const LocalCase cases[] = {
        {"the whole file: refused range of its length", Source(), std::nullopt, ""},
        {"a 1000-byte part: appended", Source().substr(0, 1000), url, ""},
        {"a part of another version: rewritten", garbage, url, "\"an-older-version\""},
        {"longer than the server's file: started again", Source() + "tail", std::nullopt, ""},
        {"a part kept for another address: started again", garbage, "http://elsewhere/files/book.zip", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file and the record of the previous case, which would otherwise decide how
        // this one starts.
        fs::remove_all(Folder());
        test::WriteBytes(Target(), c.local);
        if (c.keptAddress) {
            ASSERT_TRUE((PartialRecord{*c.keptAddress, c.keptEtag, ""}.Write(Target())));
        }
        // Read after the local file is written, so that any later write by the download shows as a
        // changed time.
        const auto before = fs::last_write_time(Target());

        const Polled polled = Download("/files/book.zip");
        EXPECT_EQ(polled.completions, 1);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(polled.failures.empty()) << polled.failures.front();
        EXPECT_EQ(Sha256Hex(ReadBytes(Target())), Sha256Hex(Source()));
        EXPECT_FALSE(fs::exists(PartialRecord::PathFor(Target()))) << "the record goes with completion";
        if (c.local == Source()) {
            EXPECT_EQ(fs::last_write_time(Target()), before) << "a complete file is not touched";
        }
    }
}

TEST_F(DownloadE2E, AResumedPartIsAppendedAndItsProgressCountsTheBytesAlreadyThere) {
    // No record is written beside this part, and it is still expected to be continued and not
    // started again.
    test::WriteBytes(Target(), Source().substr(0, 1000));
    DownloadClient client(server.Url("/files/book.zip"), Target(), DownloadMode::Resumable, false);
    std::mutex mutex;
    std::vector<OnProgressChangedEvent> events;
    std::optional<OnDownloadCompletedEvent> done;
    client.ProgressChangedEvent.Add(DownloadProgressChanged::Handle::Anonymous([&](const OnProgressChangedEvent& e) {
        // The handlers may run while the test thread polls for the end, so events and done are
        // touched only under the mutex.
        std::lock_guard lock(mutex);
        events.push_back(e);
    }));
    client.DownloadCompletedEvent.Add(DownloadCompleted::Handle::Anonymous([&](const OnDownloadCompletedEvent& e) {
        std::lock_guard lock(mutex);
        done = e;
    }));
    client.StartDownloadAsync();
    const auto giveUp = Clock::now() + std::chrono::seconds(20);
    const auto ended = [&] {
        std::lock_guard lock(mutex);
        return done.has_value();
    };
    while (!ended() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(2));

    std::lock_guard lock(mutex);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->error) << *done->error;
    EXPECT_FALSE(done->Cancelled);
    ASSERT_FALSE(events.empty());
    // The first event comes after one 4096-byte piece. BytesReceived includes the 1000 bytes
    // already on disk, giving 5096, while TotalBytesThisSession counts only what this transfer
    // brought.
    EXPECT_EQ(events.front().BytesReceived, 1000 + 4096);
    EXPECT_EQ(events.front().TotalBytesThisSession, 4096);
    EXPECT_EQ(events.front().TotalBytesToReceive, static_cast<std::int64_t>(kFileSize));
    // 5096 of 307200 bytes is about 1.7 percent, so the value is above 0 even if rounded down to a
    // whole percent.
    EXPECT_GT(events.front().Progress, 0);
    // Rounds up: 306200 bytes remain, which is 74 full pieces and a last one of 3096 bytes, so 75
    // events.
    EXPECT_EQ(events.size(), (kFileSize - 1000 + 4095) / 4096) << "one event per written piece";
    EXPECT_EQ(events.back().BytesReceived, static_cast<std::int64_t>(kFileSize));
    EXPECT_EQ(events.back().Progress, 100);
    for (std::size_t i = 1; i < events.size(); ++i) EXPECT_GE(events[i].Progress, events[i - 1].Progress);
    EXPECT_EQ(ReadBytes(Target()), Source());
}

struct FailureCase {
    const char* path;
    const char* failure;  // a part of the failure text
};

TEST_F(DownloadE2E, AnswersThatAreNotTheFileEndInAFailure) {
    const FailureCase cases[] = {
        {"/files/book.zip?no_length=1", "file length wrong"},
        // The name holds "416": only the status decides what a refused range means.
        {"/files/book_416.zip", "404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Polled polled = Download(c.path);
        EXPECT_EQ(polled.completions, 0);
        // Must be an ASSERT, because failures[0] is read next.
        ASSERT_EQ(polled.failures.size(), 1u);
        EXPECT_NE(polled.failures[0].find(c.failure), std::string::npos) << polled.failures[0];
        // Progress reported before the failure must still be a valid percentage; having reported
        // none passes as well.
        for (float p : polled.progress) {
            EXPECT_GE(p, 0);
            EXPECT_LE(p, 100);
        }
    }
}

TEST_F(DownloadE2E, AnEmptyAnswerWithDownloadAnywayCompletesWithoutCreatingTheFile) {
    // The last argument is the download-anyway flag. Completion alone therefore does not prove
    // that a file exists.
    const Polled polled = Download("/files/empty.bin", "", true);
    EXPECT_EQ(polled.completions, 1);
    EXPECT_TRUE(polled.failures.empty());
    EXPECT_FALSE(fs::exists(Folder() / "empty.bin"));
}

TEST_F(DownloadE2E, WithoutANameTheFileTakesTheAddressLastSegmentInAFolderThatIsCreated) {
    const fs::path folder = dataPath() / "new" / "deeper";
    // The query is not part of the name, and both levels of the folder are missing beforehand.
    const Polled polled = Download("/files/book.zip?delay_ms=1", "", false, folder);
    EXPECT_EQ(polled.completions, 1);
    EXPECT_EQ(ReadBytes(folder / "book.zip"), Source());
}

struct NameCase {
    const char* path;
    const char* fileName;
};

TEST_F(DownloadE2E, ANameThatIsNotOnePlainSegmentFailsAtOnceAndWritesNothing) {
    // The first three names come from the address: "..", the same percent-encoded, and an empty
    // last segment. The other two are given by the caller and contain a separator.
    const NameCase cases[] = {
        {"/files/..", ""},
        {"/files/%2e%2e", ""},
        {"/files/", ""},
        {"/files/book.zip", "../book.zip"},
        {"/files/book.zip", "a/b.zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " as '" + c.fileName + "'");
        const Polled polled = Download(c.path, c.fileName);
        EXPECT_EQ(polled.completions, 0);
        EXPECT_EQ(polled.failures.size(), 1u);
        // The name has to be refused before the folder is created. The next check looks one level
        // up, where "../book.zip" would land.
        EXPECT_FALSE(fs::exists(Folder()));
        EXPECT_FALSE(fs::exists(dataPath() / "book.zip"));
    }
}

TEST_F(DownloadE2E, ACancelEndsTheTransferWithoutCallbacksAndKeepsThePart) {
    DownloadManager manager;
    Polled polled;
    Watch(manager, polled);
    manager.DownloadFileAsync(server.Url("/files/book.zip?rate=60000"), Folder(), DownloadMode::Resumable, "", false);
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    // Waits for progress above 0, so that the cancel comes when part of the file has arrived. The
    // slowed rate keeps the transfer from finishing first.
    while ((polled.progress.empty() || polled.progress.back() == 0) && Clock::now() < giveUp) {
        manager.UpdateState();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(polled.progress.empty());

    manager.CancleDownload();
    const auto cancelled = Clock::now();
    // Cancelling only asks for the end; CancelOk turns true later, once the transfer has stopped.
    EXPECT_FALSE(manager.CancelOk()) << "the transfer is still running";
    while (!manager.CancelOk() && Clock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_LT(Clock::now() - cancelled, std::chrono::seconds(1));
    EXPECT_TRUE(manager.GetCancellationStatus());
    // UpdateState has not been called since the cancel, so anything still queued would come out in
    // the 30 frames below and change this count.
    const std::size_t progressSeen = polled.progress.size();
    for (int frame = 0; frame < 30; ++frame) {
        manager.UpdateState();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(polled.progress.size(), progressSeen);
    EXPECT_FALSE(polled.Ended());
    EXPECT_EQ(manager.State().LogMessages, "Download was cancelled by user");
    const std::string part = ReadBytes(Target());
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size(), kFileSize);
    EXPECT_TRUE(IsPrefix(part, Source()));

    // The same manager, used again, resumes the part.
    manager.DownloadFileAsync(server.Url("/files/book.zip"), Folder(), DownloadMode::Resumable, "", false);
    // The same polled is reused. This works only because the cancel left it without a completion
    // or failure; otherwise the loop would return at once.
    PollUntilEnded(manager, polled);
    EXPECT_EQ(polled.completions, 1);
    EXPECT_EQ(Sha256Hex(ReadBytes(Target())), Sha256Hex(Source()));
}

TEST_F(DownloadE2E, AStalledTransferFailsAtTheTimeOutAndTheNextTryCompletes) {
    // Set before the download starts and left in place for the second try, which has to complete
    // under the same limit.
    rt().mutableSettings().Set("download_timeout_seconds", 0.5);
    const auto start = Clock::now();
    const Polled stalled = Download("/files/book.zip?stall_after=20000");
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(stalled.completions, 0);
    // One failure shows that the time-out ended the transfer, not the 30-second limit of
    // PollUntilEnded, which would leave none.
    EXPECT_EQ(stalled.failures.size(), 1u);
    // Everything received before the stall must be on disk, even the incomplete last piece: 20000
    // is four pieces of 4096 and 3616 bytes more.
    EXPECT_EQ(ReadBytes(Target()), Source().substr(0, 20000));

    const Polled next = Download("/files/book.zip");
    EXPECT_EQ(next.completions, 1);
    EXPECT_EQ(Sha256Hex(ReadBytes(Target())), Sha256Hex(Source()));
}

// Adds a 5 MB file, large enough to be cut many times. It is served after the base SetUp, when the
// server is already running.
class DownloadFaultE2E : public DownloadE2E {
protected:
    static constexpr std::size_t kBig = 5 << 20;
    void SetUp() override {
        DownloadE2E::SetUp();
        big_ = test::RandomBytes(kBig, 26);
        Serve("big.bin", big_);
    }
    fs::path BigTarget() const { return Folder() / "big.bin"; }
    std::string big_;
};

TEST_F(DownloadFaultE2E, CutTransfersLeaveAPrefixAndTheLastTryCompletesIdentical) {
    // A fixed seed repeats the same cuts on each run with the same standard library, so a failing
    // attempt can be reproduced.
    std::mt19937 random(2026);
    std::uniform_int_distribution<std::size_t> cut(1, 400 * 1024);
    for (int attempt = 0; attempt < 20; ++attempt) {
        SCOPED_TRACE(attempt);
        const Polled polled = Download("/files/big.bin?cut_after=" + std::to_string(cut(random)));
        // Either ending is accepted here; what matters is that the try ends and leaves no wrong
        // byte behind.
        EXPECT_TRUE(polled.Ended());
        EXPECT_TRUE(IsPrefix(ReadBytes(BigTarget()), big_));
    }
    // Makes sure the last try still has something to fetch. If each try adds its whole cut, twenty
    // of them average about 4 MB in total but could reach 8192000 bytes, above kBig, so check this
    // again after changing the seed, the range or the number of tries.
    EXPECT_LT(fs::file_size(BigTarget()), kBig);
    const Polled last = Download("/files/big.bin");
    EXPECT_EQ(last.completions, 1);
    EXPECT_EQ(Sha256Hex(ReadBytes(BigTarget())), Sha256Hex(big_));
}

TEST_F(DownloadFaultE2E, AFileChangedBetweenTriesEndsIdenticalToTheNewOne) {
    const std::string cutAt = "?cut_after=" + std::to_string(2 << 20);
    struct ChangeCase {
        const char* what;
        std::size_t newSize;
        bool keepRecord;
    };
    // The first change keeps the size, so only the validator can reveal it. The shrinking case
    // must stay last: it leaves a 1 MB file on the server, which a following case could not cut at
    // 2 MB.
    const ChangeCase cases[] = {
        {"rewritten: the kept validator makes the server send it whole", kBig, true},
        {"shrunk below the part, no record kept: refused range, started again", 1 << 20, false},
    };
    std::uint32_t seed = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        EXPECT_EQ(Download("/files/big.bin" + cutAt).completions, 0);
        ASSERT_EQ(fs::file_size(BigTarget()), 2u << 20);
        // Without the record, the next try knows only the length of the part, 2097152 bytes, which
        // lies beyond the end of the new 1048576-byte file.
        if (!c.keepRecord) fs::remove(PartialRecord::PathFor(BigTarget()));
        big_ = test::RandomBytes(c.newSize, ++seed);
        Serve("big.bin", big_);

        const Polled polled = Download("/files/big.bin");
        EXPECT_EQ(polled.completions, 1);
        EXPECT_TRUE(polled.failures.empty()) << polled.failures.front();
        EXPECT_EQ(Sha256Hex(ReadBytes(BigTarget())), Sha256Hex(big_));
    }
}

// The server's own sample library.
class SampleLibraryE2E : public test::TestApp {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.Log(); }
    devserver::DevServerProcess server;
};

TEST_F(SampleLibraryE2E, ABookArchiveDownloadsAndUnpacksWithTheArchivePassword) {
    DownloadManager manager;
    Polled polled;
    Watch(manager, polled);
    manager.DownloadFileAsync(server.Url("/files/books/moonboat-1.zip"), dataPath() / "archives", DownloadMode::Resumable,
                              "", false);
    PollUntilEnded(manager, polled);
    // Stops here on failure, since the steps below need the finished archive.
    ASSERT_EQ(polled.completions, 1);
    EXPECT_EQ(manager.State().LogMessages, "Download Complete");
    EXPECT_EQ(manager.GetCurrentProgress(), 100);
    const fs::path book = dataPath() / "books" / "moonboat-1";
    EXPECT_TRUE(ZipUtil::UnzipFile((dataPath() / "archives" / "moonboat-1.zip").string(), book.string(),
                                   rt().settings().GetString("book_archive_password")));
    EXPECT_TRUE(fs::exists(book / "story.json"));
    EXPECT_TRUE(fs::exists(book / "pages" / "1.png"));
}

}  // namespace
