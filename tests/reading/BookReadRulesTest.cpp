/*
 * Checks what a tap on a book leads to: opening it, queueing a download or refusing it with a tip.
 * A table runs ReadBookClick over book types, addresses, free storage, queue lengths and player
 * states; separate tests cover overlapping taps, a null book and the wording of a tip. For a book
 * not yet downloaded the decision takes two steps: the tap asks the host for its memory, and the
 * outcome follows when SDKCallGetMemory brings the answer. The tests give that answer themselves,
 * so they control when it comes and what it says.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BookControllerApp.h"
#include "ReadingApp.h"
#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/toast/CommonOkTip.h"
#include "net/startup/RequestUtil.h"
#include "platform/RenderTestScene.h"
#include "platform/ui/Screen.h"
#include "reading/rules/BookReadRulesModel.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kRecommendPath = "/api/pb/read/finish/recommend";
constexpr const char* kReadingPath = "/api/pb/mybooks/user/reading/v2";
constexpr const char* kIsLikePath = "/api/pb/mybooks/user/islike";
// Stands for a book without a job. It is compared with real job types, so it must not equal one of
// them.
constexpr int kNoJob = -1;

// One tap: the fields down to withInstaller set the scene, the others give the expected outcome.
// The defaults describe an own-made book, not yet downloaded, with enough free space, so a row
// names only what differs. The rows use designated initializers, which C++ requires in declaration
// order, so moving a field can break them.
struct RulesCase {
    const char* what;
    int bookType = PictureBooks::BOOK_TYPE_BRENVIK;
    const char* standardUrl = "";
    const char* fullUrl = "";
    bool hadDownloaded = false;
    const char* freeStorage = "1024MB";  // the host's answer
    int otherJobs = 0;                   // jobs of other books queued before the tap
    bool alreadyQueued = false;          // the book has a job of its own among them
    bool playerOutdated = false;
    bool withInstaller = true;
    // What the tap leads to.
    const char* tip = "";
    int jobType = kNoJob;  // the type of the book's job in the queue
    // The brenvikUrl expected on the book, checked only when it has a job.
    const char* address = "";
    bool storageAsked = true;
    bool opened = false;       // recommendations asked for and "FeedToRead" sent
    bool readerStarted = false;
    bool playerUpdated = false;
    bool entered = false;  // the player was asked to open the book
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of RulesCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const RulesCase& c, std::ostream* os) { *os << c.what; }

// The limits come in pairs: 1023 MB is refused while 1GB, read as 1024 MB, passes; five other jobs
// leave room for a new book and six do not. A book that already has a job is accepted even with
// six in the queue. For a Mirel book the standard address wins over the full-screen one, and with
// neither the tap ends in a tip. An own-made book ignores both addresses.
const RulesCase kCases[] = {
    {.what = "a downloaded Mirel book opens in the reader", .bookType = PictureBooks::BOOK_TYPE_MIREL,
     .hadDownloaded = true, .storageAsked = false, .opened = true, .readerStarted = true},
    {.what = "1023 MB free", .freeStorage = "1023MB", .tip = "STORAGE_FULL"},
    {.what = "1024 MB (1GB) free", .freeStorage = "1GB", .jobType = DownloadInfo::downloadTypeBV},
    {.what = "5 jobs and a new book", .otherJobs = 5, .jobType = DownloadInfo::downloadTypeBV},
    {.what = "6 jobs and a new book", .otherJobs = 6, .tip = "PB_DOWNLOADING"},
    {.what = "6 jobs including this book", .otherJobs = 5, .alreadyQueued = true,
     .jobType = DownloadInfo::downloadTypeBV},
    {.what = "a Mirel book with only the full-screen address", .bookType = PictureBooks::BOOK_TYPE_MIREL,
     .fullUrl = "https://cdn.test/full.zip", .jobType = DownloadInfo::downloadTypeMirel,
     .address = "https://cdn.test/full.zip"},
    {.what = "a Mirel book with both addresses", .bookType = PictureBooks::BOOK_TYPE_MIREL,
     .standardUrl = "https://cdn.test/std.zip", .fullUrl = "https://cdn.test/full.zip",
     .jobType = DownloadInfo::downloadTypeMirel, .address = "https://cdn.test/std.zip"},
    {.what = "a Mirel book without own-server addresses", .bookType = PictureBooks::BOOK_TYPE_MIREL,
     .tip = "PB_UNAVAILABLE"},
    {.what = "an own-made book, whatever addresses it carries", .standardUrl = "https://cdn.test/std.zip",
     .jobType = DownloadInfo::downloadTypeBV},
    {.what = "a downloaded own-made book opens in the player", .hadDownloaded = true, .storageAsked = false,
     .opened = true, .entered = true},
    {.what = "a downloaded own-made book, player outdated", .hadDownloaded = true, .playerOutdated = true,
     .storageAsked = false, .opened = true, .playerUpdated = true},
    {.what = "a downloaded own-made book, player outdated, no installer", .hadDownloaded = true,
     .playerOutdated = true, .withInstaller = false, .storageAsked = false, .opened = true},
};

class BookReadRules : public ReadingApp, public ::testing::WithParamInterface<RulesCase> {
protected:
    // Provides answers for the posts that opening a book can send, and marks three pieces of
    // startup data as loaded so that code waiting for them can go on.
    BookReadRules() {
        Screen::SetResolution(1334, 750);
        Answer(kRecommendPath, Ok(R"({"pictureBookList":[]})"), HttpMethod::Post);
        Answer(kReadingPath, Ok(R"({"traceId":1})"), HttpMethod::Post);
        Answer(kIsLikePath, Ok(R"({"isLike":0})"), HttpMethod::Post);
        for (std::string_view key :
             {RequestUtil::KAppKeyOk, RequestUtil::KReadBookCodesOk, RequestUtil::KUserReadBooksCallOk})
            RequestUtil::Instance().SetDataOk(key, true);
        Watch(BrenvikEventName::FeedToRead);
    }

    std::shared_ptr<PictureBooks> TheBook(const RulesCase& c) {
        auto book = Book("B1", c.bookType);
        book->storyName = "moonboat";
        // An empty entry in the table leaves the field untouched, so the book looks like one that
        // never had this address.
        if (*c.standardUrl) book->vornStandardUrl = c.standardUrl;
        if (*c.fullUrl) book->vornFullUrl = c.fullUrl;
        // The double writes to this fixture's trace, where a player update shows up as "start B1".
        if (c.withInstaller) book->_downloader = std::make_shared<InstallerDouble>(book, trace);
        return book;
    }
    // The keys of the one-button tips asked for.
    std::vector<std::string> Tips() {
        std::vector<std::string> keys;
        // Looks at the requests to open a panel, not at the panel, so no frame is needed. Requests
        // for other panels, or without a string in data1, are passed over.
        for (const auto& open : bus().opened)
            if (open->uiName == UILayoutConstants::CommonSingleOkTipName)
                if (auto data = std::dynamic_pointer_cast<CommonEventData>(open->data))
                    if (auto* key = As<std::string>(data->data1)) keys.push_back(*key);
        return keys;
    }
    int StorageQueries() const { return static_cast<int>(std::ranges::count(host.calls, "GetDeviceMemorey()")); }

    std::vector<std::string> trace;
};

TEST_P(BookReadRules, ATapOpensOrQueuesAsTheRulesSay) {
    const RulesCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const auto book = TheBook(c);
    // The book's own job, if there is one, is added to the count and takes the front. With
    // otherJobs 5 and alreadyQueued true the loop makes six jobs: B1, then Q1 to Q5.
    for (int i = 0; i < c.otherJobs + c.alreadyQueued; ++i) {
        auto job = std::make_shared<DownloadInfo>();
        job->bookItemData = i == 0 && c.alreadyQueued ? book : Book("Q" + std::to_string(i));
        controller().downloadQueue.push_back(job);
    }
    // A flag reached through the class and not through one book, so each case writes it, whether
    // true or false.
    QuarnBookDownloader::needUpdatePlayer() = c.playerOutdated;
    // Drops calls made during setup, so the storage queries counted below belong to the tap.
    host.calls.clear();

    BookReadRulesModel::Instance().ReadBookClick(c.hadDownloaded, book, nullptr);
    // Answers only if the tap asked. The second argument is the free space that the rules judge.
    if (StorageQueries() > 0) controller().SDKCallGetMemory("64GB", c.freeStorage);
    // The reader may need several frames to start, so the loop stops at the first start or after
    // 30 frames. Cases that expect no start skip the wait.
    for (int frame = 0; frame < 30 && c.readerStarted && ReaderStarts().empty(); ++frame) RunFrames(1);

    EXPECT_EQ(StorageQueries(), c.storageAsked ? 1 : 0);
    const std::vector<std::string> tip = *c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{};
    EXPECT_EQ(Tips(), tip);
    const auto job = controller().FindDownloadInfo("B1");
    EXPECT_EQ(job ? job->downloadType : kNoJob, c.jobType);
    if (job) {
        EXPECT_EQ(job->bookItemData, book);
        EXPECT_EQ(job->forceStart, c.alreadyQueued) << "a book queued again re-arms its job";
        EXPECT_EQ(book->brenvikUrl, c.address);
    }
    // Tapping a queued book must not add a second job: with five others the size is 5 + 1 = 6
    // before and after. A refused tap leaves the size at otherJobs.
    EXPECT_EQ(controller().downloadQueue.size(), static_cast<std::size_t>(c.otherJobs + (c.jobType != kNoJob)));
    EXPECT_EQ(Sent(kRecommendPath), c.opened ? 1 : 0);
    EXPECT_EQ(bus().Count(BrenvikEventName::FeedToRead), c.opened ? 1 : 0);
    EXPECT_EQ(ReaderStarts().size(), c.readerStarted ? 1u : 0u);
    // The player opens once it knows whether the book is a favourite.
    EXPECT_EQ(Sent(kIsLikePath), c.entered ? 1 : 0);
    // An outdated player is updated through the book's installer. Without one the trace stays
    // empty, and the player is not entered either.
    EXPECT_EQ(trace, c.playerUpdated ? std::vector<std::string>{"start B1"} : std::vector<std::string>{});
}

// GoogleTest accepts only letters, digits and underscores in these names, so the index is used and
// SCOPED_TRACE supplies the readable text.
INSTANTIATE_TEST_SUITE_P(Cases, BookReadRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

using BookReadRulesRoads = BookReadRules;

// Run through TEST_F and thus without a parameter, so GetParam must not be called in these tests.
TEST_F(BookReadRulesRoads, AStorageAnswerQueuesTheBookThatAskedForIt) {
    const auto a = Book("A", PictureBooks::BOOK_TYPE_BRENVIK), b = Book("B", PictureBooks::BOOK_TYPE_BRENVIK),
               c = Book("C", PictureBooks::BOOK_TYPE_MIREL);
    auto& rules = BookReadRulesModel::Instance();
    rules.ReadBookClick(false, a, nullptr);
    rules.ReadBookClick(false, b, nullptr);  // before the host answered: B's query replaces A's
    rules.ReadBookClick(true, c, nullptr);   // another book opens meanwhile
    controller().SDKCallGetMemory("64GB", "2GB");
    // The first answer uses up the pending query, so this repeat must queue nothing.
    controller().SDKCallGetMemory("64GB", "2GB");
    ASSERT_EQ(controller().downloadQueue.size(), 1u);
    EXPECT_EQ(controller().downloadQueue.front()->bookItemData, b);
}

TEST_F(BookReadRulesRoads, ABookWithoutDataIsRefusedWithAnErrorLog) {
    BookReadRulesModel::Instance().ReadBookClick(false, nullptr, nullptr);
    // Gives deferred work a chance to show up before the calls and requests are checked for being
    // empty.
    RunFrames(2);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(log.Errors().size(), 1u) << log.All();
}

TEST_F(BookReadRulesRoads, TheUnavailableTipSpeaksBothLanguages) {
    struct Case {
        LanguageTypeVorn language;
        const char* name;
        const char* text;
    };
    Screen::SetResolution(1920, 1080);
    LocaliZationMgr::Init();
    for (const Case c : {Case{LanguageTypeVorn::English, "en", "This book can't be downloaded right now. Please try another one."},
                         Case{LanguageTypeVorn::ChineseSimplified, "zh", "这本绘本暂时无法下载，请换一本试试。"}}) {
        LocaliZationMgr::SetLanguage(c.language);
        BookReadRulesModel::Instance().ReadBookClick(false, Book("M" + std::string(c.name)), nullptr);
        // Enough space gets the tap past the storage rule, so that the missing addresses decide
        // the outcome.
        controller().SDKCallGetMemory("64GB", "2GB");
        RunFrames(3);
        auto* tip = dynamic_cast<CommonOkTip*>(UIManager::Instance()->FindUIByUiStack(UILayoutConstants::CommonSingleOkTipName));
        ASSERT_NE(tip, nullptr) << c.name;
        ASSERT_TRUE(tip->ShowText);
        EXPECT_EQ(tip->ShowText->text(), c.text);
        KeepSnapshot(DrawScreen(), std::string("book-unavailable-tip-") + c.name);
        // The tip is looked up by name, so this one has to be gone before the next language opens
        // its own.
        tip->CloseUIDestroy();
        RunFrames(2);
    }
}

}  // namespace
