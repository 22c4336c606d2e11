/*
 * Packs small archives on the fly and checks what ZipUtil::UnzipFile reports and leaves on disk.
 * Archive writes the file, UnzipFile unpacks it into Target, and the tests compare the resulting
 * files with the entries. A refusal is judged by the false result and by files that must be absent
 * or must not match.
 */
#include <gtest/gtest.h>

#include "net/download/ZipUtil.h"
#include "support/FileBytes.h"
#include "support/TestApp.h"
#include "support/ZipFixtures.h"

using namespace folimo;
namespace fs = std::filesystem;
using test::ReadBytes;

namespace {

// Random bytes hardly compress, so the picture stays large inside the archive. The tests pick
// entries by index, 0 and 3, so the order matters.
const std::vector<test::ZipFixtureEntry> kBook = {
    {"index.html", "<html>book</html>"},
    {"pages/", ""},
    {"pages/p1/page.json", R"({"page":1})"},
    {"pages/p1/picture.bin", test::RandomBytes(64 * 1024, 3)},
};

class ZipUtilTest : public test::TestApp {
protected:
    std::string Archive(const std::string& name, zip_uint16_t method = ZIP_EM_NONE, const std::string& password = "",
                        const std::vector<test::ZipFixtureEntry>& entries = kBook) {
        const fs::path file = dataPath() / name;
        test::WriteArchive(file, entries, method, password);
        return file.string();
    }
    // Lies one folder below "out", so an entry named "../x" would land at out/x, where a test can
    // look for it.
    fs::path Target() const { return dataPath() / "out" / "book"; }
};

struct UnzipCase {
    const char* what;
    zip_uint16_t method;
    const char* archivePassword;
    const char* givenPassword;
    bool ok;
};
constexpr UnzipCase kCases[] = {
    {"plain, no password", ZIP_EM_NONE, "", "", true},
    {"plain, a password given anyway", ZIP_EM_NONE, "", "morbexit", true},
    {"traditional, right password", ZIP_EM_TRAD_PKWARE, "morbexit", "morbexit", true},
    {"aes-256, right password", ZIP_EM_AES_256, "morbexit", "morbexit", true},
    {"traditional, wrong password", ZIP_EM_TRAD_PKWARE, "morbexit", "wrongpwd", false},
    {"aes-256, no password", ZIP_EM_AES_256, "morbexit", "", false},
};

TEST_F(ZipUtilTest, UnpacksEveryEntryWithItsFoldersWhenThePasswordFits) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // Without this, files left by a case that worked would make a failing case look as if it
        // had unpacked.
        fs::remove_all(Target());
        log.Clear();
        EXPECT_EQ(ZipUtil::UnzipFile(Archive("book.zip", c.method, c.archivePassword), Target().string(), c.givenPassword),
                  c.ok);
        EXPECT_EQ(ReadBytes(Target() / "pages" / "p1" / "picture.bin") == kBook[3].content, c.ok);
        if (!c.ok) {
            EXPECT_FALSE(log.Errors().empty());
            // Both failing cases have a non-empty archive password; an empty string would be found
            // in any log.
            EXPECT_FALSE(log.Contains(c.archivePassword)) << "the password never reaches the log";
        }
    }
}

TEST_F(ZipUtilTest, AnArchiveThatCannotBeReadGivesFalse) {
    const std::string truncated = Archive("truncated.zip");
    // A zip file keeps its directory of entries at the end, so half a file has lost it.
    fs::resize_file(truncated, fs::file_size(truncated) / 2);
    for (const std::string& file : {truncated, (dataPath() / "missing.zip").string()}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(ZipUtil::UnzipFile(file, Target().string(), ""));
        EXPECT_FALSE(fs::exists(Target() / "index.html"));
    }
}

TEST_F(ZipUtilTest, ASecondUnpackReplacesTheArchiveFilesAndKeepsOthers) {
    const std::string archive = Archive("book.zip");
    ASSERT_TRUE(ZipUtil::UnzipFile(archive, Target().string(), ""));
    test::WriteBytes(Target() / "index.html", "changed");
    test::WriteBytes(Target() / "notes.txt", "mine");
    ASSERT_TRUE(ZipUtil::UnzipFile(archive, Target().string(), ""));
    EXPECT_EQ(ReadBytes(Target() / "index.html"), kBook[0].content);
    EXPECT_EQ(ReadBytes(Target() / "notes.txt"), "mine");
}

TEST_F(ZipUtilTest, AnEntryThatClimbsOutGivesFalseAndWritesNothingOutside) {
    const std::string archive = Archive("evil.zip", ZIP_EM_NONE, "", {{"ok.txt", "ok"}, {"../x", "evil"}});
    EXPECT_FALSE(ZipUtil::UnzipFile(archive, Target().string(), ""));
    EXPECT_FALSE(fs::exists(Target().parent_path() / "x"));
    // ok.txt stands before the climbing entry, yet it must be absent too: one bad name refuses the
    // whole archive.
    EXPECT_FALSE(fs::exists(Target() / "ok.txt"));
}

}  // namespace
