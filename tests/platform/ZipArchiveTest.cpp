/*
 * Checks that archives unpack completely, and that bad passwords, damaged data, escaping paths and
 * oversized contents are refused. A test writes a real archive into the app's data folder, opens
 * it, and extracts it to out/book, then looks at the disk as well as at the result. Opening and
 * extracting fail separately: a broken archive does not open, while wrong passwords and bad
 * entries show up in ExtractAll. Tests that loop over cases reuse one target folder, so they clear
 * it at the start of a round.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/zip/ZipArchive.h"
#include "support/TestApp.h"
#include "support/ZipFixtures.h"

using namespace folimo;
namespace fs = std::filesystem;

namespace {

using Entry = test::ZipFixtureEntry;
using test::WriteArchive;

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Makes bytes that look random but are the same in every run, so a failure can be repeated. Each
// byte is the low eight bits of a shifted product of its index: index 0 gives 0 and index 1 gives
// 187.
std::string Binary(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 2654435761u) >> 13);
    return s;
}

// A name that ends in a slash is a folder. "pages/p1/" has no entry of its own, so extraction has
// to create it from the names of the files inside.
const std::vector<Entry> kBook = {
    {"index.html", "<html>book</html>"},
    {"pages/", ""},
    {"pages/p1/page.json", R"({"page":1})"},
    {"pages/p1/picture.bin", Binary(300 * 1024)},
    {"empty.txt", ""},
};

class ZipArchiveTest : public test::TestApp {
protected:
    fs::path Archive(const std::vector<Entry>& entries, zip_uint16_t method = ZIP_EM_NONE, const std::string& password = "") {
        // The counter gives each archive its own file, so a later one does not overwrite one that
        // is still open.
        const fs::path file = dataPath() / ("a" + std::to_string(counter_++) + ".zip");
        WriteArchive(file, entries, method, password);
        return file;
    }
    fs::path Target() const { return dataPath() / "out" / "book"; }

    // Nothing may appear beside the target folder.
    std::vector<std::string> Outside() const {
        // The out folder must exist, since the directory iterator throws if it does not.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dataPath() / "out"))
            if (e.path().filename() != "book") names.push_back(e.path().filename().string());
        return names;
    }

    ZipLimits limits;
    int counter_ = 0;
};

struct PasswordCase {
    const char* what;
    zip_uint16_t method;
    const char* password;
};
constexpr PasswordCase kPasswordCases[] = {
    {"plain", ZIP_EM_NONE, ""},
    {"traditional", ZIP_EM_TRAD_PKWARE, "morbexit"},
    {"aes-128", ZIP_EM_AES_128, "morbexit"},
    {"aes-256", ZIP_EM_AES_256, "morbexit"},
};

TEST_F(ZipArchiveTest, ExtractsEveryKindWithItsFoldersAndReplacesOnASecondRun) {
    for (const auto& c : kPasswordCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Target());
        std::string error;
        auto zip = ZipArchive::Open(Archive(kBook, c.method, c.password), &error);
        ASSERT_TRUE(zip) << error;
        EXPECT_EQ(zip->Entries().size(), kBook.size());
        EXPECT_EQ(zip->Entries()[0].encrypted, c.method != ZIP_EM_NONE);
        zip->SetPassword(c.password);

        std::vector<ZipProgress> seen;
        auto result = zip->ExtractAll(Target(), limits, [&](const ZipProgress& p) { seen.push_back(p); });
        ASSERT_TRUE(result) << result.error;
        for (const auto& e : kBook) {
            if (e.name.back() == '/') {
                EXPECT_TRUE(fs::is_directory(Target() / e.name)) << e.name;
            } else {
                EXPECT_EQ(ReadFile(Target() / e.name), e.content) << e.name;
            }
        }
        ASSERT_FALSE(seen.empty());
        // Folders and empty files count as entries too, so the last report reaches all five.
        EXPECT_EQ(seen.back().entriesDone, kBook.size());
        EXPECT_EQ(seen.back().bytesDone, seen.back().bytesTotal);

        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the second run. That run overwrites files the archive contains and leaves others alone.
        std::ofstream(Target() / "index.html") << "changed";
        std::ofstream(Target() / "kept.txt") << "mine";
        ASSERT_TRUE(zip->ExtractAll(Target(), limits));
        EXPECT_EQ(ReadFile(Target() / "index.html"), kBook[0].content);
        EXPECT_EQ(ReadFile(Target() / "kept.txt"), "mine");
    }
}

TEST_F(ZipArchiveTest, AWrongOrMissingPasswordFailsWithoutNamingThePassword) {
    for (const auto& c : kPasswordCases) {
        // The plain archive has no password to get wrong, and the search for its empty password
        // below would match any error text.
        if (c.method == ZIP_EM_NONE) continue;
        for (const std::string given : {"wrongpwd", ""}) {
            SCOPED_TRACE(std::string(c.what) + " given '" + given + "'");
            fs::remove_all(Target());
            auto zip = ZipArchive::Open(Archive(kBook, c.method, c.password));
            // The archive opens without its password; the failure comes from extracting.
            ASSERT_TRUE(zip);
            zip->SetPassword(given);
            auto result = zip->ExtractAll(Target(), limits);
            EXPECT_FALSE(result);
            EXPECT_FALSE(result.error.empty());
            EXPECT_EQ(result.error.find(c.password), std::string::npos);
            EXPECT_FALSE(fs::exists(Target() / "index.html")) << "the file being written is removed";
        }
    }
}

TEST_F(ZipArchiveTest, ATruncatedOrMissingArchiveDoesNotOpen) {
    const fs::path file = Archive(kBook);
    const auto size = fs::file_size(file);
    for (auto keep : {size / 2, size - 10, std::uintmax_t{0}}) {
        SCOPED_TRACE(keep);
        fs::resize_file(file, keep);
        std::string error;
        EXPECT_FALSE(ZipArchive::Open(file, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(ZipArchive::Open(dataPath() / "none.zip", &error));
    EXPECT_NE(error.find("none.zip"), std::string::npos);
}

TEST_F(ZipArchiveTest, CorruptDataFailsAndRemovesTheFileBeingWritten) {
    const std::string big = Binary(200 * 1024);
    const fs::path file = Archive({{"first.txt", "fine"}, {"big.bin", big}});
    {
        // Flip bytes in the middle of big.bin's data; the directory at the end stays intact.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // The first entry is tiny and the second about 200 KB, so the halfway point lies in the
        // second one's data. The block closes the stream before the archive is opened.
        f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
        f.write("\x55\xAA\x55\xAA\x55\xAA\x55\xAA", 8);
    }
    auto zip = ZipArchive::Open(file);
    ASSERT_TRUE(zip);
    auto result = zip->ExtractAll(Target(), limits);
    EXPECT_FALSE(result);
    // Entries finished before the damaged one stay; the failure does not undo them.
    EXPECT_EQ(ReadFile(Target() / "first.txt"), "fine");
    EXPECT_FALSE(fs::exists(Target() / "big.bin"));
}

TEST_F(ZipArchiveTest, EntriesThatLeaveTheTargetFailBeforeAnythingIsWritten) {
    // Both "../evil.txt" and "pages/../../evil.txt" resolve to out/evil.txt, beside the target,
    // which is where Outside looks.
    const std::vector<std::vector<Entry>> hostile = {
        {{"ok.txt", "ok"}, {"../evil.txt", "evil"}},
        {{"ok.txt", "ok"}, {"/abs.txt", "evil"}},
        {{"ok.txt", "ok"}, {"pages/../../evil.txt", "evil"}},
        {{"ok.txt", "ok"}, {"evil.txt", "../../evil.txt", true}},
    };
    for (const auto& entries : hostile) {
        SCOPED_TRACE(entries[1].name);
        fs::remove_all(dataPath() / "out");
        fs::create_directories(dataPath() / "out");
        auto zip = ZipArchive::Open(Archive(entries));
        ASSERT_TRUE(zip);
        auto result = zip->ExtractAll(Target(), limits);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(entries[1].name), std::string::npos) << result.error;
        // The harmless entry comes first in the archive, so its absence shows that the names are
        // checked before the first write.
        EXPECT_FALSE(fs::exists(Target() / "ok.txt"));
        EXPECT_TRUE(Outside().empty());
        EXPECT_FALSE(fs::exists(dataPath() / "evil.txt"));
    }
}

TEST_F(ZipArchiveTest, ALinkAlreadyInTheTargetIsNotFollowed) {
    fs::create_directories(Target());
    fs::create_directories(dataPath() / "out" / "elsewhere");
    // Followed, this link would put pages/p1.txt into out/elsewhere, outside the target.
    fs::create_directory_symlink(dataPath() / "out" / "elsewhere", Target() / "pages");
    auto zip = ZipArchive::Open(Archive({{"pages/p1.txt", "x"}}));
    ASSERT_TRUE(zip);
    EXPECT_FALSE(zip->ExtractAll(Target(), limits));
    EXPECT_TRUE(fs::is_empty(dataPath() / "out" / "elsewhere"));
}

TEST_F(ZipArchiveTest, TheCapsRefuseAnArchiveThatExpandsPastThem) {
    const std::string kb(1000, 'z');  // compresses to almost nothing
    const fs::path file = Archive({{"a", kb}, {"b", kb}, {"c", kb}});
    struct CapCase {
        std::uint64_t bytes, entries;
        bool ok;
    };
    // Three files of 1000 bytes make 3000. Both caps are inclusive: 3000 bytes and 3 entries pass,
    // while 2999 bytes or 2 entries refuse the archive.
    for (auto c : {CapCase{2999, 10, false}, CapCase{3000, 10, true}, CapCase{1 << 20, 2, false}, CapCase{1 << 20, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, " + std::to_string(c.entries) + " entries");
        fs::remove_all(Target());
        auto zip = ZipArchive::Open(file);
        ASSERT_TRUE(zip);
        EXPECT_EQ(static_cast<bool>(zip->ExtractAll(Target(), ZipLimits{c.bytes, c.entries})), c.ok);
        // File "a" would fit under either cap by itself, so its absence shows that a refused
        // archive writes nothing.
        EXPECT_EQ(fs::exists(Target() / "a"), c.ok);
    }
}

TEST_F(ZipArchiveTest, LimitsComeFromTheSettings) {
    rt().mutableSettings().Set("zip_max_total_bytes", 1234);
    rt().mutableSettings().Set("zip_max_entries", 7);
    const auto l = ZipLimits::FromSettings(rt().settings());
    EXPECT_EQ(l.maxTotalBytes, 1234u);
    EXPECT_EQ(l.maxEntries, 7u);
}

}  // namespace
