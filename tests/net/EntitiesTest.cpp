/*
 * Checks how the app's records pass to and from JSON, and the small decisions that books and
 * categories make from their fields. The JSON tests compare whole texts where field order and
 * nulls matter, and single fields where only the reading rule does. The last test follows a book's
 * download actions to their two ends: calls on the installer held in _downloader, or a
 * StartDownload event on the bus. A recording installer and an event counter stand at those ends,
 * so nothing is installed.
 */
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/records/DownLoadBook.h"
#include "framework/records/AtlasResult.h"
#include "net/entities/Category.h"
#include "framework/records/CreatUserInfoNew.h"
#include "framework/records/StudentAccountData.h"
#include "framework/records/UserAccountData.h"
#include "framework/records/PictureBooks.h"
#include "platform/json/Entity.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class Entities : public test::TestApp {};

TEST_F(Entities, SavedLoginIsWrittenWithTokenAndReadFromEitherSpelling) {
    UserAccountData saved{"parent@example.test", "123", "abc"};
    // Comparing the whole text pins key order and spelling: the token is written in lower case,
    // though "Token" is accepted on reading.
    EXPECT_EQ(json::ToText(saved), R"({"Account":"parent@example.test","userID":"123","token":"abc"})");
    for (std::string_view text : {R"({"Account":"a","userID":"1","token":"t1"})", R"({"Account":"a","userID":"1","Token":"t1"})"}) {
        auto read = json::ParseAs<UserAccountData>(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->token, "t1") << text;
    }
    // An id stored as a number is read into the string field, so 123 becomes "123".
    auto numericId = json::ParseAs<UserAccountData>(R"({"Account":"a","userID":123,"token":"t"})");
    ASSERT_TRUE(numericId);
    EXPECT_EQ(numericId->userID, "123");
}

TEST_F(Entities, RecordsKeepTheirStoredFieldOrderAndNulls) {
    StudentAccountData child;
    // The largest unsigned 32-bit value is 4294967295, so a narrower field would change this id on
    // the way through.
    child.id = 5000000000;  // above 32 bits
    child.name = "Mei";
    const std::string text = json::ToText(child);
    // Unset fields are written as null and not left out, and grade as 0. Reading this text and
    // writing it again must give the same text.
    EXPECT_EQ(text, R"({"id":5000000000,"name":"Mei","avatar":null,"grade":0,"createTime":null,"jwtToken":null,"jwtExpireTime":null})");
    auto back = json::ParseAs<StudentAccountData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(json::ToText(*back), text);
}

TEST_F(Entities, StickerCarriesItsWholeBook) {
    // The key "extra" is unknown to the nested book and must not make the parse fail.
    auto atlas = json::ParseAs<AtlasResult>(R"({"atlasId":7,"pictureBook":{"bookCode":"B1","bookType":1,"extra":true},"count":2})");
    ASSERT_TRUE(atlas);
    ASSERT_NE(atlas->pictureBook, nullptr);
    EXPECT_EQ(atlas->pictureBook->bookCode, "B1");
    EXPECT_TRUE(atlas->pictureBook->MadeByBrenvik());
    auto none = json::ParseAs<AtlasResult>(R"({"atlasId":7,"pictureBook":null})");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->pictureBook, nullptr);
    // Text that is no number, in a numeric field, fails the whole parse instead of leaving a
    // default.
    EXPECT_FALSE(json::ParseAs<CreatUserInfoNew>(R"({"id":"not a number"})"));
}

TEST_F(Entities, BookReadsUnknownKeysTreatsAnyOtherTypeAsMirelAndWritesNullsBack) {
    // The first text has no bookType, the second has one other than 1. Both count as third-party:
    // only an explicit 1 makes a book "Original".
    for (std::string_view text : {R"({"bookCode":"B1","shelf":3})", R"({"bookCode":"B1","bookType":2})"}) {
        auto book = json::ParseAs<PictureBooks>(text);
        ASSERT_TRUE(book) << text;
        EXPECT_FALSE(book->MadeByBrenvik()) << text;
        EXPECT_EQ(book->GetBookType(), "Third-party") << text;
    }
    auto own = json::ParseAs<PictureBooks>(R"({"bookType":1,"storyName":null})");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->GetBookType(), "Original");
    EXPECT_NE(json::ToText(*own).find(R"("storyName":null)"), std::string::npos);
}

TEST_F(Entities, BookFromADownloadRecordTakesOnlyTheRecordAndIsOwnMadeOnlyWithAStoryName) {
    struct Case {
        std::optional<std::string> quarnName;
        int bookType;
    };
    // Only a non-empty name gives bookType 1. An empty name and a missing one both give 0, but
    // storyName still keeps the difference between "" and null.
    const Case kCases[] = {{"abc", 1}, {"", 0}, {std::nullopt, 0}};
    for (const auto& c : kCases) {
        // Filled by position: cover address, book code, book name, story name, free flag.
        // Reordering the record's members would mix up the strings without a compile error.
        const DownLoadBook record{"http://s/c.png", "B7", "Moon", c.quarnName, true};
        PictureBooks book;
        book.InitWithDownLoadBookData(record);
        PictureBooks expected;
        expected.bookCode = "B7";
        expected.bookName = "Moon";
        expected.coverUrl = "http://s/c.png";
        expected.free = true;
        expected.storyName = c.quarnName;
        expected.bookType = c.bookType;
        // Comparing the JSON texts covers every field that is written, so a field set by mistake
        // fails here too.
        EXPECT_EQ(json::ToText(book), json::ToText(expected)) << c.quarnName.value_or("(null)");
    }
}

TEST_F(Entities, OwnServerRouteNeedsAnAddress) {
    PictureBooks book;
    // Choosing the route before the address is known is allowed. The choice is remembered and
    // takes effect once brenvikUrl is filled, without a second call.
    book.ChangeToBrenvikDownload();
    EXPECT_FALSE(book.IsDownloadedFromBrenvik());
    book.brenvikUrl = "http://s/b.zip";
    EXPECT_TRUE(book.IsDownloadedFromBrenvik());
    // The address stays set, so this shows that the choice of route counts as well as the address.
    book.ChangeToMirelDownload();
    EXPECT_FALSE(book.IsDownloadedFromBrenvik());
}

TEST_F(Entities, TabNameIsEnglishOnlyInTheEnglishInterface) {
    Category tab;
    tab.categoryName = "精选";
    tab.categoryEnName = "Featured";
    // The name is picked on each call from the current language, so one Category object gives both
    // answers without being rebuilt.
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::English);
    EXPECT_EQ(tab.GetShowName(), "Featured");
    LocaliZationMgr::SetLanguage(LanguageTypeVorn::ChineseSimplified);
    EXPECT_EQ(tab.GetShowName(), "精选");
    tab.categoryEnName = "";
    EXPECT_EQ(tab.GetShowName(), "精选");
}

// Records which installer step a download action asked for.
class RecordingDownloader : public QuarnBookDownloader {
public:
    using QuarnBookDownloader::QuarnBookDownloader;
    std::vector<std::string> calls;
    // The overrides only note the call and do not pass it on to the base class, so no installer
    // step runs.
    void UpdatePlayer() override { calls.push_back("UpdatePlayer"); }
    void UpdateBook(bool isRestart) override { calls.push_back(isRestart ? "UpdateBook restart" : "UpdateBook"); }
    void DownloadMirelBook(bool isRestart) override {
        calls.push_back(isRestart ? "DownloadMirelBook restart" : "DownloadMirelBook");
    }
};

struct EventCount {
    int count = 0;
    void On(const EventParamsPtr&) { ++count; }
};

TEST_F(Entities, DownloadActionsReachTheBooksInstallerOrTheHost) {
    auto book = std::make_shared<PictureBooks>();
    EventCount starts;
    // The handle keeps the address of starts, so it has to come off the bus before this function
    // returns.
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::StartDownload,
                                                         BrenvikEventHandle::Of<&EventCount::On>(&starts));
    book->DownloadAsBrenvikBook();  // no installer yet: nothing happens
    book->DownloadByBrenvik();
    auto installer = std::make_shared<RecordingDownloader>(book);
    book->_downloader = installer;
    book->DownloadAsBrenvikBook();
    // With this flag set, the same DownloadAsBrenvikBook call asks for the player update in place
    // of the book. DownloadByBrenvik goes to DownloadMirelBook even so.
    QuarnBookDownloader::needUpdatePlayer() = true;
    book->DownloadAsBrenvikBook();
    book->DownloadByBrenvik();
    // Three entries for five calls: the two made before _downloader was set left no trace. None of
    // the recorded steps is a restart.
    EXPECT_EQ(installer->calls, (std::vector<std::string>{"UpdateBook", "UpdatePlayer", "DownloadMirelBook"}));
    EXPECT_EQ(starts.count, 0);
    // The SDK route goes past the installer: it raises StartDownload, which the installer actions
    // above did not.
    book->DownloadBySDK();
    EXPECT_EQ(starts.count, 1);
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::StartDownload,
                                                           BrenvikEventHandle::Of<&EventCount::On>(&starts));
}

}  // namespace
