#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/files/Files.h"
#include "platform/ui/Screen.h"
#include "reading/installer/InstallerApp.h"
#include "reading/installer/QuarnPaths.h"

using namespace folimo;
using namespace folimo::test;

namespace {

class InstallerRules : public InstallerApp {};

struct VersionCase {
    const char* what;
    const char* address;       // the player address the login chain names
    const char* nameFile;      // nullptr: no name file
    bool folder;               // P/quarn/web-mobile exists
    bool needed;
};
constexpr VersionCase kVersionCases[] = {
    {"same name, folder present", "https://books.test/files/player/quarn-player-1.zip", "quarn-player-1", true, false},
    {"folder deleted", "https://books.test/files/player/quarn-player-1.zip", "quarn-player-1", false, true},
    {"name file missing", "https://books.test/files/player/quarn-player-1.zip", nullptr, true, true},
    {"another version", "https://books.test/files/player/quarn-player-2.zip", "quarn-player-1", true, true},
    {"names differ in case", "https://books.test/files/player/Quarn-Player-1.zip", "quarn-player-1", true, true},
    {"empty address, no name file, folder present", "", nullptr, true, false},
};

TEST_F(InstallerRules, ThePlayerIsInstalledAgainWhenItsNameOrItsFolderDiffers) {
    for (const auto& c : kVersionCases) {
        Files::DeleteRecursive(P() / "quarn");
        Files::DeleteRecursive(P() / "book_names");
        if (c.folder) ASSERT_TRUE(Files::CreateDirectories(P() / "quarn/web-mobile"));
        if (c.nameFile) ASSERT_TRUE(QuarnBookDownloader::SavePlayerZipName(c.nameFile));
        QuarnBookDownloader::currPlayerUrl() = c.address;
        EXPECT_EQ(QuarnBookDownloader::NeedUpdatePlayer(), c.needed) << c.what;
    }
}

TEST_F(InstallerRules, ABookFolderWithoutItsNameFileIsDownloadedAgain) {
    const auto book = OwnMadeBook("FB2001", "moonboat");
    ASSERT_TRUE(Files::CreateDirectories(P() / "quarn/web-mobile/assets/moonboat"));
    EXPECT_TRUE(QuarnBookDownloader::NeedUpdateBook(*book));
    ASSERT_TRUE(QuarnBookDownloader::SaveToFile("moonboat", "moonboat-1"));
    EXPECT_FALSE(QuarnBookDownloader::NeedUpdateBook(*book));
    EXPECT_TRUE(QuarnBookDownloader::RemoveBook("moonboat"));
    EXPECT_TRUE(QuarnBookDownloader::NeedUpdateBook(*book)) << "the name file stays, the folder is gone";
    EXPECT_EQ(QuarnBookDownloader::GetBookZipName(*book), "moonboat-1");
    EXPECT_FALSE(QuarnBookDownloader::RemoveBook("moonboat")) << "a missing folder is nothing to remove";
}

TEST_F(InstallerRules, GetQuarnBookUICopiesThePlayerAddressAndAnswersAtOnce) {
    InstallPlayerFiles();
    const auto book = OwnMadeBook("FB2001", "moonboat");
    std::vector<std::string> answers;
    book->_downloader->GetQuarnBookUI([&](bool ok, bool player, bool own) {
        answers.push_back(std::to_string(ok) + std::to_string(player) + std::to_string(own));
    });
    EXPECT_EQ(answers, std::vector<std::string>{"101"});
    EXPECT_EQ(QuarnBookDownloader::currPlayerUrl(), kPlayerUrl);
}

struct ScreenCase {
    int width, height;
    bool full;
};
constexpr ScreenCase kScreens[] = {{1334, 750, false}, {1920, 1080, false}, {2436, 1125, true}, {1024, 768, false}};

TEST_F(InstallerRules, OnlyAScreenWiderThan1334To750IsFullyOccupied) {
    for (const auto& s : kScreens) {
        Screen::SetResolution(s.width, s.height);
        EXPECT_EQ(QuarnBookDownloader::IsFullOccupiedScreen(), s.full) << s.width << "x" << s.height;
    }
}

struct ArchiveNameCase {
    const char* url;
    const char* name;
};
constexpr ArchiveNameCase kArchiveNames[] = {
    {"https://books.test/files/player/quarn-player-1.zip", "quarn-player-1"},
    {"https://books.test/files/books/moonboat-1.zip?token=x#top", "moonboat-1"},
    {"https://books.test/a.b/c.tar.gz", "c.tar"},
    {"https://books.test/files/books/", ""},
    {"https://books.test", ""},
    {"", ""},
};

TEST_F(InstallerRules, TheArchiveNameIsTheAddressLastSegmentWithoutItsExtension) {
    for (const auto& c : kArchiveNames) EXPECT_EQ(QuarnPaths::ArchiveName(c.url), c.name) << c.url;
}

// A transfer held at a known share of its bytes reports that percentage until it goes on.
struct ProgressCase {
    const char* what;
    bool playerNeeded;
    std::size_t bookSize;  // the book's archive, held after its first 4096 bytes
    const char* playerShown;  // what the held player transfer shows; nullptr: no player transfer
    const char* shown;        // what the held book transfer shows; nullptr: nothing
    const char* controllerShown;
};
constexpr ProgressCase kProgressCases[] = {
    {"0 %", false, 4096 * 200, nullptr, nullptr, nullptr},  // 4096 of 819200 is 0.5 %
    {"1 %", false, 409600, nullptr, nullptr, nullptr},
    {"50 %", false, 8192, nullptr, "50", "50"},
    {"50 % after the player", true, 8192, "10", "60", "60"},
    {"3 % after the player", true, 136532, "10", "22.4", "22"},
};

class InstallerProgress : public InstallerApp, public testing::WithParamInterface<ProgressCase> {
protected:
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& e : Events("Downloading")) out.push_back(e.substr(e.find("progress=") + 9));
        for (auto& text : out) text.pop_back();  // the ";" that ends the entry
        return Distinct(out);
    }
    // Each poll repeats the last report; what matters is which values were shown.
    static std::vector<std::string> Distinct(std::vector<std::string> values) {
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }
};

TEST_P(InstallerProgress, TheBarTakesTheTransferShareAndSharesItWithThePlayer) {
    const auto& c = GetParam();
    if (c.playerNeeded) {
        OfferPlayer({ArchiveBytes({{"index.html", "<html>player</html>"}}, "", 8192), 200, -1, 4096});
    } else {
        InstallPlayerFiles();
    }
    const auto book = OwnMadeBook("FB2001", "moonboat");
    served->Serve(*book->storyUrl, {BookArchive("moonboat", c.bookSize), 200, -1, 4096});
    book->_downloader->GetQuarnBookUI(nullptr);
    Queue(book);
    if (c.playerShown) {
        Until([&] { return served->Holding(kPlayerUrl); }, "the held player");
        RunFrames(3);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.playerShown}) << c.what;
        served->Release(kPlayerUrl);
        // The player's own end shows 20 before the book's transfer takes over.
        Until([] { return QuarnBookDownloader::GetPlayerZipName() == "quarn-player-1"; }, "the player");
        ClearEvents();
        progress.clear();
    }
    Until([&] { return served->Holding(*book->storyUrl); }, "the held book");
    RunFrames(3);
    EXPECT_EQ(Shown(), c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(Distinct(progress), c.controllerShown ? std::vector<std::string>{std::string("FB2001 ") + c.controllerShown}
                                          : std::vector<std::string>{})
        << c.what;
    served->Release(*book->storyUrl);
    Until([&] { return Installed("FB2001"); }, "the install");
}
INSTANTIATE_TEST_SUITE_P(Shares, InstallerProgress, testing::ValuesIn(kProgressCases), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// Names from the server become paths only as one safe segment inside the data folder.
struct UnsafeCase {
    const char* what;
    std::string code, story;
};
const UnsafeCase kUnsafe[] = {
    {"empty story", "FB2001", ""},       {"story .", "FB2001", "."},         {"story ..", "FB2001", ".."},
    {"story ../x", "FB2001", "../x"},    {"story a/b", "FB2001", "a/b"},     {"long story", "FB2001", std::string(129, 's')},
    {"code ../x", "../x", "moonboat"},
};

TEST_F(InstallerRules, UnsafeNamesAreRefusedAndNothingIsWrittenOrDeletedOutside) {
    InstallPlayerFiles();
    // The data folder's parent is shared with other processes: only a file this test made counts.
    const auto outside = P().parent_path() / "x";
    const bool outsideWasThere = Files::Exists(outside);
    for (const auto& c : kUnsafe) {
        SCOPED_TRACE(c.what);
        const auto book = OwnMadeBook(c.code, c.story, std::string(kHost) + "/files/books/moonboat-1.zip");
        served->Serve(*book->storyUrl, {BookArchive("moonboat")});
        ClearEvents();
        book->needUpdateBook = true;
        Queue(book);
        Until([&] { return Failed(c.code); }, "the refusal");
        EXPECT_FALSE(Installed(c.code));
        EXPECT_FALSE(book->_downloader->IsUpdating());
        // A failed job keeps its slot until it is queued again: the next case needs it.
        controller().RemoveDownloadInfo(c.code);
    }
    EXPECT_TRUE(served->Requests().empty()) << "nothing was fetched";
    if (!outsideWasThere) EXPECT_FALSE(Files::Exists(outside));
    EXPECT_FALSE(Files::Exists(P() / "quarn/web-mobile/x"));
    EXPECT_FALSE(Files::Exists(P() / "book_names/x.txt"));
    for (const char* name : {"..", ".", "", "../quarn", "web-mobile/.."})
        EXPECT_FALSE(QuarnBookDownloader::RemoveBook(name)) << name;
    EXPECT_TRUE(Files::Exists(P() / "quarn/web-mobile/index.html"));
    EXPECT_FALSE(QuarnBookDownloader::SaveToFile("../x", "1"));
    EXPECT_EQ(QuarnBookDownloader::ReadFromFile("../x"), "");
}

struct AddressCase {
    const char* url;
    bool loopbackAllowed;
    bool allowed;
};
constexpr AddressCase kAddresses[] = {
    {"https://books.test/files/books/moonboat-1.zip", false, true},
    {"http://books.test/files/books/moonboat-1.zip", true, false},
    {"https://elsewhere.test/files/books/moonboat-1.zip", false, false},
    {"https://books.test.elsewhere.test/moonboat-1.zip", false, false},
    {"ftp://books.test/moonboat-1.zip", true, false},
    {"http://127.0.0.1:8780/files/books/moonboat-1.zip", true, true},
    {"http://127.0.0.1:8780/files/books/moonboat-1.zip", false, false},
    {"http://127.0.0.1@evil.test/moonboat-1.zip", true, false},
};

TEST_F(InstallerRules, ArchivesComeOverHttpsFromTheAppsHostsOrPlainHttpToThisMachineWhenAllowed) {
    rt().mutableSettings().Set("static_host", "http://127.0.0.1:8780");
    for (const auto& c : kAddresses) {
        rt().mutableSettings().Set("archive_allow_loopback_http", c.loopbackAllowed);
        EXPECT_EQ(QuarnPaths::IsAllowedArchiveUrl(c.url), c.allowed) << c.url << " loopback " << c.loopbackAllowed;
    }
}

TEST_F(InstallerRules, ABookFromAPlainHttpAddressIsRefusedUnfetched) {
    InstallPlayerFiles();
    const auto book = OwnMadeBook("FB2001", "moonboat", "http://books.test/files/books/moonboat-1.zip");
    served->Serve(*book->storyUrl, {BookArchive("moonboat")});
    book->needUpdateBook = true;
    Queue(book);
    Until([&] { return Failed("FB2001"); }, "the refusal");
    EXPECT_TRUE(served->Requests().empty());
    EXPECT_FALSE(Files::Exists(P() / "quarn/FB2001.zip"));
}

}  // namespace
