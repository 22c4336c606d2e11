/*
 * Checks that the secure store keeps its entries in an owner-only file, that they survive a
 * restart, and that the token shows up neither in the log nor elsewhere in the data folder.
 * Restart brings the app up again over the same folder, so what is read afterwards has to come
 * from disk. The cases with a broken or linked entries file put it in place before Restart, so
 * that the store meets it when it loads.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/securestore/SecureStore.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

namespace fs = std::filesystem;

constexpr const char* kToken = "Bearer eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXRva2Vu.sig";

unsigned ModeOf(const fs::path& path) {
    // Zeroed first, so a path that stat cannot read gives mode 0, which matches none of the modes
    // expected here.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Every byte under the data folder, to look for a secret written in the clear.
std::string EverythingStored(const fs::path& folder, const fs::path& except) {
    // Paths are compared as spelled, so the excluded one must be built on the same folder path. A
    // file that cannot be read adds nothing.
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path() != except) all += Files::ReadText(entry.path()).value_or("");
    return all;
}

class Secure : public test::TestApp {
protected:
    SecureStore& store() { return rt().Service<SecureStore>(); }
};

TEST_F(Secure, AnEntryLivesInAPrivateFileUntilItIsDeleted) {
    const std::string account = std::string(R"({"Account":"mum@example.com","userID":"42","token":")") + kToken + "\"}";
    ASSERT_TRUE(store().Set("account", account));
    const fs::path file = store().file();
    EXPECT_TRUE(Files::Exists(file));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(file.parent_path()), 0700u);

    Restart();
    EXPECT_EQ(store().Get("account"), account);
    EXPECT_TRUE(store().Has("account"));
    // A second entry keeps the store from being empty when account is deleted; the file is
    // expected to be gone only once this one is deleted too.
    ASSERT_TRUE(store().Set("StudentAccountKey", "{}"));
    EXPECT_TRUE(store().Delete("account"));
    EXPECT_FALSE(store().Has("account"));
    EXPECT_TRUE(store().Delete("StudentAccountKey"));
    EXPECT_FALSE(Files::Exists(file));
    // Deleting a key that is not there counts as success, even with no file left.
    EXPECT_TRUE(store().Delete("never-set"));

    Restart();
    EXPECT_EQ(store().Get("account"), std::nullopt);
    EXPECT_EQ(log.All().find(kToken), std::string::npos) << log.All();
}

TEST_F(Secure, APlainSettingsEntryMovesOverAndLeavesNoCopyBehind) {
    PlayerPrefs::SetString("account", kToken);
    PlayerPrefs::SetString("Language", "en");
    // The first move takes the entry out of the prefs and returns true; the second finds nothing
    // to move and returns false. Language shows that only the named key is taken.
    EXPECT_TRUE(store().MoveFromPrefs(rt().Service<PrefsStore>(), "account"));
    EXPECT_FALSE(PlayerPrefs::HasKey("account"));
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "en");
    EXPECT_FALSE(store().MoveFromPrefs(rt().Service<PrefsStore>(), "account"));

    Restart();
    EXPECT_EQ(store().Get("account"), kToken);
    // The store's own file is left out of the search, as it is the one place where the token
    // belongs.
    EXPECT_EQ(EverythingStored(dataPath(), store().file()).find(kToken), std::string::npos);
    EXPECT_EQ(log.All().find(kToken), std::string::npos) << log.All();
}

TEST_F(Secure, AnUnreadableFileIsKeptAsideWithoutLosingOtherValues) {
    PlayerPrefs::SetString("Language", "zh-Hans");
    ASSERT_TRUE(Files::CreateDirectories(dataPath() / "secure"));
    // The closing quote and brace are missing, so this is not valid JSON although the token is in
    // it. The log line about the file must not quote its content.
    ASSERT_TRUE(Files::WriteText(dataPath() / "secure/entries.json", std::string("{\"account\":\"") + kToken));
    Restart();

    EXPECT_EQ(store().Get("account"), std::nullopt);
    EXPECT_TRUE(log.Contains("secure store"));
    EXPECT_TRUE(Files::Exists(dataPath() / "secure/entries.json.unreadable"));
    EXPECT_TRUE(store().Set("account", "{}"));
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "zh-Hans");
    EXPECT_EQ(log.All().find(kToken), std::string::npos) << log.All();
}

TEST_F(Secure, AnEntriesFileThatIsALinkIsNeitherReadNorTouched) {
    const fs::path outside = dataPath() / "elsewhere.json";
    ASSERT_TRUE(Files::WriteText(outside, R"({"account":"planted"})"));
    fs::permissions(outside, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    ASSERT_TRUE(Files::CreateDirectories(dataPath() / "secure"));
    // The target holds valid entries, so a store that followed the link would return "planted".
    fs::create_symlink(outside, dataPath() / "secure/entries.json");
    Restart();

    EXPECT_EQ(store().Get("account"), std::nullopt) << "nothing read through the link";
    EXPECT_TRUE(log.Contains("is a link")) << log.All();
    // Tightening the mode through the link would have turned the 0644 set above into 0600.
    EXPECT_EQ(ModeOf(outside), 0644u) << "its target's mode stays";
    ASSERT_TRUE(store().Set("account", "{}"));
    EXPECT_EQ(Files::ReadText(outside), R"({"account":"planted"})") << "a write replaces the link, not its target";
    EXPECT_FALSE(fs::is_symlink(dataPath() / "secure/entries.json"));
}

TEST_F(Secure, ALooseFolderIsTightenedBeforeTheNextWrite) {
    ASSERT_TRUE(Files::CreateDirectories(dataPath() / "secure"));
    // The folder already exists, open to everyone, so Set has to change its mode; creating it with
    // the right one would not be enough.
    fs::permissions(dataPath() / "secure", fs::perms::all);
    ASSERT_TRUE(store().Set("account", "{}"));
    EXPECT_EQ(ModeOf(dataPath() / "secure"), 0700u);
}

}  // namespace
}  // namespace folimo
