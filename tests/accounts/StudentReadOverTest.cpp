/*
 * Checks the page shown after a child finishes a book: the count of books read, the cover, the
 * forgotten reading position, and the read again and close controls. The fixture sets the reading
 * state and the list of read books first and opens the page last, because the page takes its book
 * and count from there. Read again leads on to the book controller, which talks to a host double
 * and to scripted answers. The session, the state manager and the image cache are singletons, so
 * rows of a table reset what they count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ClassroomPagesApp.h"
#include "accounts/classroom/StudentReadOverUI.h"
#include "framework/records/PictureBooks.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTest.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "support/HostBridgeDouble.h"

using namespace folimo;
using namespace folimo::test;

namespace {

constexpr const char* kIsLike = "/api/pb/mybooks/user/islike";
constexpr const char* kReadingStart = "/api/pb/mybooks/user/reading/v2";

// Each text is built from the code, so a test can tell the cover's path in advance: B1 is fetched
// from /static/cover/B1.png.
std::shared_ptr<PictureBooks> Book(const std::string& code, int type = PictureBooks::BOOK_TYPE_MIREL) {
    auto book = std::make_shared<PictureBooks>();
    book->bookCode = code;
    book->bookName = "Book " + code;
    book->bookType = type;
    book->storyName = "story-" + code;
    book->coverUrl = std::string("http://api.test/static/cover/") + code + ".png";
    return book;
}

// Answers beforehand what opening a book asks for, so that read again can run to its end in any
// test.
class ClassroomEndPage : public ClassroomPagesApp {
protected:
    ClassroomEndPage() {
        // The controller is handed a plain pointer to a member of this fixture and does not own
        // it.
        BrenvikBook::Instance()->SetSdkLogicImplement(&host);
        Answer(kRecommend, Ok(R"({"pictureBookList":[]})"), HttpMethod::Post);
        Answer(kIsLike, Ok(R"({"isLike":0})"), HttpMethod::Post);
        Answer(kReadingStart, Ok(R"({"traceId":1})"), HttpMethod::Post);
        UserMgr::Instance().UserLoginType = LoginType::student;
    }
    // The controller is a singleton and outlives the fixture. This body runs before the members
    // are destroyed, so the pointer is gone before the host is.
    ~ClassroomEndPage() override { BrenvikBook::Instance()->SetSdkLogicImplement(nullptr); }

    // The end of reading book, as the book controller opens the page.
    StudentReadOverUI* OpenAfter(std::shared_ptr<PictureBooks> book) {
        // A null book stands for the page opened with nothing being read: the state becomes None
        // and no code joins the read list.
        RuningBehaviorStateMgr::Instance().ChangeState(book ? BehaviorStatus::Reading : BehaviorStatus::None, book);
        // The finished book is itself added to the list, so a count shown by the page includes it.
        if (book) UserMgr::Instance().UpdateUserBookList(*book->bookCode);
        ClassExtent::openUI(nullptr, UILayoutConstants::StudentReadOverUIPath, UILayoutConstants::StudentReadOverUIName);
        RunFrames(2);
        return Page();
    }
    static StudentReadOverUI* Page() { return Find<StudentReadOverUI>(UILayoutConstants::StudentReadOverUIName); }
    // Calls the handler directly and does nothing when the page is already closed; the tap on the
    // control has its own test.
    void Close() {
        if (StudentReadOverUI* page = Page()) page->CloseBtnClick();
        RunFrames(1);
    }

    HostBridgeDouble host;
};

// English tells one from many, Chinese uses the same word for both, and the font changes along
// with the language.
TEST_F(ClassroomEndPage, TheCountReadsInTheInterfaceLanguageInItsFont) {
    const struct {
        int books;
        LanguageTypeVorn language;
        const char* shown;
        const char* font;
    } cases[] = {{1, LanguageTypeVorn::English, "1 book", "Font/Mostardesign - Sofia Pro Soft Bold"},
                 {2, LanguageTypeVorn::English, "2 books", "Font/Mostardesign - Sofia Pro Soft Bold"},
                 {3, LanguageTypeVorn::ChineseSimplified, "3 本", "Font/FZY4J"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        LocaliZationMgr::SetLanguage(c.language);
        // The list is emptied for each row, as the books of the former row would add to the count.
        UserMgr::Instance().SetReadBooksData(std::set<std::string>{});
        // Starts at 1 because OpenAfter adds the last book: for three books the loop adds R1 and
        // R2, then B1 makes "3 本". For one book it adds none.
        for (int i = 1; i < c.books; ++i) UserMgr::Instance().UpdateUserBookList("R" + std::to_string(i));
        StudentReadOverUI* page = OpenAfter(Book("B1"));
        ASSERT_NE(page, nullptr) << log.All();
        EXPECT_EQ(page->ReadCountText->text(), c.shown);
        ASSERT_NE(page->ReadCountText->font(), nullptr);
        // The loaded font is a file with an extension and the table holds a resource path without
        // one, so only the bare names are compared.
        EXPECT_EQ(page->ReadCountText->font()->file.stem(), std::filesystem::path(c.font).filename());
        Close();
    }
}

// Nothing was added to the read list, yet the text says one book.
TEST_F(ClassroomEndPage, WithoutABookItShowsOneBookAndReadAgainDoesNothing) {
    StudentReadOverUI* page = OpenAfter(nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ReadCountText->text(), "1 book");
    ASSERT_TRUE(ui::Tap(*page->node()->Find("Panel/ReadAgainBtn")));
    RunFrames(2);
    // The same pointer shows that the page was neither closed nor opened anew.
    EXPECT_EQ(Page(), page) << "the page stays";
    EXPECT_EQ(Requests(kRecommend), 0);
    EXPECT_TRUE(AnalyticsEventTexts().empty());
}

// A page record of 1 is what a forgotten book reads as. The second clearing exists for a save that
// comes in after the page has opened.
TEST_F(ClassroomEndPage, TheFinishedBooksSavedPageIsForgottenAtOnceAndHalfASecondLater) {
    UserMgr::Instance().SaveLookRecord("B1", 4);
    OpenAfter(Book("B1"));
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B1"), 1);
    UserMgr::Instance().SaveLookRecord("B1", 5);  // the reader's last save, arriving late
    // Still short of the half second, even with the two frames OpenAfter has run, so the late save
    // is visible; 0.2 s more passes it.
    Advance(0.4);
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B1"), 5);
    Advance(0.2);
    EXPECT_EQ(UserMgr::Instance().GetBookRecord("B1"), 1);
}

TEST_F(ClassroomEndPage, TheCoverShowsWhenItsOwnDownloadEnds) {
    // Two by two pixels of four bytes each, 16 bytes, encoded to a real PNG so that the download
    // can be decoded.
    ImageData picture{2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 0xff)};
    const auto png = EncodePng(picture);
    const std::string body(png.begin(), png.end());
    Answer("/static/cover/OTHER.png", ScriptedHttpClient::Answer::Reply(200, body));
    // Delayed so that the other picture ends first; with both at once, a page that took any
    // finished picture could pass unseen.
    Answer("/static/cover/B1.png", ScriptedHttpClient::Answer::Reply(200, body).After(20));
    StudentReadOverUI* page = OpenAfter(Book("B1"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Bookimage->sprite(), nullptr) << "not cached yet: its download is queued";
    LoadBookDataMgr::Instance().GetBookSprite("http://api.test/static/cover/OTHER.png", nullptr);  // arrives first
    RunFramesUntil([] { return LoadBookDataMgr::Instance().dicSprite.contains("http://api.test/static/cover/OTHER.png"); }, 1);
    ASSERT_TRUE(LoadBookDataMgr::Instance().dicSprite.contains("http://api.test/static/cover/OTHER.png"));
    // The end of another book's download must leave this cover empty.
    EXPECT_EQ(page->Bookimage->sprite(), nullptr);
    RunFramesUntil([page] { return page->Bookimage->sprite() != nullptr; }, 2);
    EXPECT_NE(page->Bookimage->sprite(), nullptr) << log.All();
}

TEST_F(ClassroomEndPage, ReadAgainClosesThePageAsksForRecommendationsAndOpensTheBookByItsKind) {
    // The player asks whether the book is a favourite before it opens; the host's reader does not.
    const struct {
        const char* name;
        int type;
        int favouriteQuestions;
    } cases[] = {{"Mirel book: the host's reader", PictureBooks::BOOK_TYPE_MIREL, 0},
                 {"own-made book: the player", PictureBooks::BOOK_TYPE_BRENVIK, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the request counts from zero for the row, which is why the answers are scripted
        // again below.
        http->Clear();
        Answer(kRecommend, Ok(R"({"pictureBookList":[]})"), HttpMethod::Post);
        Answer(kIsLike, Ok(R"({"isLike":0})"), HttpMethod::Post);
        Answer(kReadingStart, Ok(R"({"traceId":1})"), HttpMethod::Post);
        RecordedAnalytics().events.clear();
        StudentReadOverUI* page = OpenAfter(Book("B1", c.type));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(ui::Tap(*page->node()->Find("Panel/ReadAgainBtn")));
        RunFrames(3);
        EXPECT_EQ(Page(), nullptr);
        // Stops the test here when nothing was recorded, since front() on an empty list is
        // undefined.
        ASSERT_FALSE(AnalyticsEventTexts().empty());
        // Tests the start of the text only, so what follows the event's name may differ between
        // the rows.
        EXPECT_EQ(AnalyticsEventTexts().front().rfind("Read Again ", 0), 0u) << AnalyticsEventTexts().front();
        EXPECT_EQ(Requests(kRecommend), 1);
        EXPECT_EQ(Requests(kIsLike), c.favouriteQuestions);
        EXPECT_EQ(Requests(kReadingStart), 1) << "the reading start is reported either way";
        // The wait tip of the opening book must not still be open when the next row opens its
        // page.
        ClassExtent::closeUI(nullptr, UILayoutConstants::OpenBookWaitTipUIName, false);
        RunFrames(2);
    }
}

TEST_F(ClassroomEndPage, TheCloseControlClosesThePage) {
    StudentReadOverUI* page = OpenAfter(Book("B1"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ui::Tap(*page->node()->Find("Panel/CloseBtn")));
    RunFrames(1);
    EXPECT_FALSE(IsOpen(UILayoutConstants::StudentReadOverUIName));
}

}  // namespace
