/*
 * Runs the file helpers against real files in the test's data folder, so modes, symbolic links and
 * missing folders behave as the file system makes them. Expected failures come back as false or an
 * empty optional rather than as exceptions. The later tests cover the path rules: resolving a
 * relative path must keep it under a root even through links, and a single name must pass a strict
 * character and length check.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/Files.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

namespace fs = std::filesystem;

unsigned ModeOf(const fs::path& path) {
    // Zeroed first, so a failed stat gives mode 0, which matches neither mode expected below.
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the nine permission bits and drops the file type, so a regular file with mode 0600
    // compares equal to 0600.
    return info.st_mode & 0777;
}

class FilesTest : public test::TestApp {};

TEST_F(FilesTest, TextAndBytesRoundTripAndMissingFilesAreValues) {
    EXPECT_EQ(Files::PersistentDataPath(), dataPath());
    const auto text = dataPath() / "note.txt";
    // The three escaped bytes are one UTF-8 character. The space after them also ends the last hex
    // escape, which would otherwise swallow the b of book.
    EXPECT_TRUE(Files::WriteText(text, "\xe4\xb9\xa6 book\n"));
    EXPECT_EQ(Files::ReadText(text), "\xe4\xb9\xa6 book\n");
    // Five bytes over a nine-byte file: without truncation the old tail would still be read back.
    EXPECT_TRUE(Files::WriteText(text, "short"));
    EXPECT_EQ(Files::ReadText(text), "short");

    // Zero bytes inside and at the end show that the length comes from the data, not from a
    // terminator.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
    EXPECT_TRUE(Files::WriteBytes(dataPath() / "b.bin", bytes));
    EXPECT_EQ(Files::ReadBytes(dataPath() / "b.bin"), bytes);
    EXPECT_EQ(Files::Length(dataPath() / "b.bin"), 5u);

    EXPECT_EQ(Files::ReadText(dataPath() / "missing.txt"), std::nullopt);
    // A folder exists but has no bytes to read, so it gives the same empty result as a missing
    // file.
    EXPECT_EQ(Files::ReadBytes(dataPath()), std::nullopt);
    // WriteText does not create missing parent folders; callers need CreateDirectories first.
    EXPECT_FALSE(Files::WriteText(dataPath() / "no/such/folder.txt", "x"));
    EXPECT_EQ(Files::Length(dataPath() / "missing.txt"), std::nullopt);
    EXPECT_TRUE(log.Contains("missing.txt"));
}

TEST_F(FilesTest, AtomicReplaceLeavesOnlyTheNewFileWithItsMode) {
    const auto path = dataPath() / "list.json";
    ASSERT_TRUE(Files::WriteText(path, "[\"old\"]"));
    EXPECT_TRUE(Files::ReplaceAtomically(path, std::string_view("[\"new\"]"), 0600));
    EXPECT_EQ(Files::ReadText(path), "[\"new\"]");
    EXPECT_EQ(ModeOf(path), 0600u);
    // No mode is passed, so the file gets 0644; the 0600 of the file it replaces is not carried
    // over.
    EXPECT_TRUE(Files::ReplaceAtomically(path, std::vector<std::uint8_t>{'[', ']'}));
    EXPECT_EQ(Files::ReadText(path), "[]");
    EXPECT_EQ(ModeOf(path), 0644u);

    // A single remaining name shows that two replacements left no temporary file beside the
    // target.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataPath())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"list.json"});

    EXPECT_FALSE(Files::ReplaceAtomically(dataPath() / "gone/list.json", std::string_view("[]")));
}

TEST_F(FilesTest, FoldersAreCreatedListedAndDeletedRecursively) {
    ASSERT_TRUE(Files::CreateDirectories(dataPath() / "books/b2/pages"));
    ASSERT_TRUE(Files::CreateDirectories(dataPath() / "books/a1"));
    ASSERT_TRUE(Files::WriteText(dataPath() / "books/b2/pages/1.txt", "p"));
    ASSERT_TRUE(Files::WriteText(dataPath() / "books/file.txt", "f"));
    fs::create_directory_symlink(dataPath() / "books/a1", dataPath() / "books/link");

    // The listing is sorted, although b2 was made first, goes one level deep, and skips both the
    // plain file and the link to a folder.
    EXPECT_EQ(Files::ListSubFolders(dataPath() / "books"), (std::vector<std::string>{"a1", "b2"}));
    EXPECT_TRUE(Files::ListSubFolders(dataPath() / "nothing").empty());

    // Deleting a link removes the link itself; following it would have emptied a1.
    EXPECT_TRUE(Files::DeleteRecursive(dataPath() / "books/link"));
    EXPECT_TRUE(Files::Exists(dataPath() / "books/a1"));
    EXPECT_TRUE(Files::DeleteRecursive(dataPath() / "books/b2"));
    EXPECT_FALSE(Files::Exists(dataPath() / "books/b2/pages/1.txt"));
    // Nothing to delete counts as success, so callers need no existence check beforehand.
    EXPECT_TRUE(Files::DeleteRecursive(dataPath() / "books/never-there"));
}

TEST_F(FilesTest, FreeSpaceIsReadFromTheFileSystem) {
    auto free = Files::FreeSpace(dataPath());
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0u);
    EXPECT_EQ(Files::FreeSpace(dataPath() / "missing"), std::nullopt);
}

TEST_F(FilesTest, ResolveInsideRefusesEverythingThatLeavesTheRoot) {
    const auto root = dataPath() / "root";
    const auto outside = dataPath() / "outside";
    ASSERT_TRUE(Files::CreateDirectories(root / "inner"));
    ASSERT_TRUE(Files::CreateDirectories(outside));
    fs::create_directory_symlink(outside, root / "out");
    fs::create_directory_symlink(root / "inner", root / "alias");
    // The target does not exist yet, so a check that looked just at existing files would miss that
    // writing here lands outside the root.
    fs::create_symlink(outside / "not-yet", root / "dangling");
    fs::create_directory_symlink(dataPath(), root / "up");

    struct Case {
        const char* relative;
        bool accepted;
    };
    // Any ".." part is refused, even in inner/../a.txt, which would normalise to a path inside.
    // Links are judged by where they lead: alias stays under the root and passes, while out, up
    // and dangling leave it. The root itself, as "" or ".", is refused too.
    const Case cases[] = {
        {"a.txt", true},           {"inner/new/deep.txt", true}, {"alias/x.txt", true},
        {"./inner", true},         {"", false},                  {".", false},
        {"..", false},             {"../outside/x", false},      {"inner/../a.txt", false},
        {"/etc/passwd", false},    {"out/x.txt", false},         {"out", false},
        {"dangling", false},       {"up/outside", false},        {"inner/", true},
    };
    for (const auto& c : cases) {
        auto resolved = Files::ResolveInside(root, c.relative);
        EXPECT_EQ(resolved.has_value(), c.accepted) << c.relative;
        if (resolved) {
            EXPECT_EQ(*resolved, (root / c.relative).lexically_normal()) << c.relative;
        }
    }
    // The explicit length keeps the zero byte; without it the string would be just "a", an
    // acceptable name.
    EXPECT_FALSE(Files::ResolveInside(root, std::string("a\0b", 3)));
    EXPECT_TRUE(log.Contains("path refused"));
}

TEST_F(FilesTest, SafeSegmentsAreOneShortPlainName) {
    struct Case {
        std::string name;
        bool safe;
    };
    // The limit is 128 bytes inclusive. Dots are refused only when the whole name is "." or "..",
    // so "..hidden" passes.
    const Case cases[] = {{"book_12.zip", true},     {"A-b.C", true},  {"", false},    {".", false},
                          {"..", false},             {"a/b", false},   {"a\\b", false}, {"a b", false},
                          {"\xe4\xb9\xa6", false},   {std::string(128, 'x'), true},    {std::string(129, 'x'), false},
                          {"..hidden", true}};
    for (const auto& c : cases) EXPECT_EQ(Files::IsSafeSegment(c.name), c.safe) << c.name;
}

}  // namespace
}  // namespace folimo
