/*
 * Exercises PlayerPrefs against a real SQLite file in the test's data directory. Values are
 * written through the static calls, and Restart() ends one run and begins the next, so what is
 * read afterwards has to come from disk. A separate read-only connection shows what is already
 * committed while the app still holds the store. The last three tests damage the file in different
 * ways and expect the log to report it as kept aside and a working store to take its place.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestApp.h"

namespace folimo {
namespace {

class Prefs : public test::TestApp {
protected:
    std::filesystem::path DatabaseFile() { return dataPath() / "prefs.sqlite3"; }

    // What another process reading the file would see now, while this Runtime still runs.
    std::string ReadFromOutside(const std::string& key) {
        sqlite3* db = nullptr;
        std::string value = "<none>";
        if (sqlite3_open_v2(DatabaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement and is gone after sqlite3_finalize, so it is
            // copied into value first.
            if (sqlite3_step(stmt) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sqlite3_finalize(stmt);
        }
        // SQLite can hand back a handle even when opening fails, so the close runs on both paths.
        // Closing a null handle does nothing.
        sqlite3_close(db);
        return value;
    }
};

TEST_F(Prefs, ValuesSetInOneRunAreReadByTheNextWithoutSave) {
    PlayerPrefs::SetString("Language", "zh-Hans");
    PlayerPrefs::SetInt("MusicActiveKey", 0);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    // Save has not been called yet, so the Set call itself must have committed the value for a
    // second connection to see it.
    EXPECT_EQ(ReadFromOutside("Language"), "zh-Hans");

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "zh-Hans");
    // The default differs from the stored 0, so a lost value cannot pass for a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicActiveKey", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Language"));
    EXPECT_EQ(PlayerPrefs::GetString("Language", "en"), "en");
}

TEST_F(Prefs, AKeyHoldsOneValueAndAnotherTypeReadsAsTheDefault) {
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);

    // The second Set replaces both the value and its type. "7" could be parsed as a number, yet
    // GetInt must still give its default.
    PlayerPrefs::SetString("k", "7");
    EXPECT_EQ(PlayerPrefs::GetString("k"), "7");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);

    PlayerPrefs::SetFloat("k", 2.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
}

TEST_F(Prefs, KeysAreCaseSensitiveAndTakenAsPlainText) {
    const std::string odd[] = {"Language", "language", "x'); DROP TABLE prefs; --", "", "\xe4\xb9\xa6"};
    // All keys are written before the first is read back, so if two of them shared a row, such as
    // "Language" and "language", the later value would show under the earlier key.
    for (const auto& key : odd) PlayerPrefs::SetString(key, "value of " + key);
    for (const auto& key : odd) EXPECT_EQ(PlayerPrefs::GetString(key), "value of " + key) << key;
    EXPECT_FALSE(PlayerPrefs::HasKey("LANGUAGE"));
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");

    // The length is given because a std::string built from the bare literal would stop at the NUL
    // and hold only "a".
    PlayerPrefs::SetString("nul", std::string("a\0b", 3));
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
}

TEST_F(Prefs, AnUnreadableDatabaseIsKeptAsideAndANewOneStarts) {
    Files::WriteText(dataPath() / "other.json", "{\"kept\":true}");
    Restart();  // no store opened yet in this run
    // These bytes lack the SQLite header, so the file is no database at all. The first PlayerPrefs
    // call below is what opens it and runs into that.
    Files::WriteText(DatabaseFile(), std::string(4096, 'x'));

    PlayerPrefs::SetString("after", "works");
    EXPECT_EQ(PlayerPrefs::GetString("after"), "works");
    EXPECT_TRUE(log.Contains("unreadable database kept as"));
    EXPECT_EQ(Files::ReadText(dataPath() / "prefs.sqlite3.corrupt"), std::string(4096, 'x'));
    EXPECT_EQ(Files::ReadText(dataPath() / "other.json"), "{\"kept\":true}");

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("after"), "works");
}

TEST_F(Prefs, DamageInsideAValidFileIsFoundAtOpen) {
    // 200 values of 100 characters need over 20,000 bytes, so the file reaches well past the 4096
    // bytes that stay intact below.
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    PlayerPrefs::Save();
    Restart();
    {
        std::fstream file(DatabaseFile(), std::ios::in | std::ios::out | std::ios::binary);
        // Writing starts at byte 4104, so the file header survives and the file still looks like a
        // database from its start.
        file.seekp(4096 + 8);
        file << std::string(600, '\x5a');
    }
    log.Clear();
    // Getting the default for a key that was stored shows that the damage is found on opening,
    // before a value is served from the old file.
    EXPECT_EQ(PlayerPrefs::GetString("key1", "fresh"), "fresh");
    EXPECT_TRUE(log.Contains("unreadable database kept as"));
    PlayerPrefs::SetInt("new", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 1);
}

TEST_F(Prefs, ATableOfAnotherShapeIsKeptAsideAndASetSurvivesTheRestart) {
    PlayerPrefs::SetString("before", "old");
    PlayerPrefs::Save();
    Restart();  // closed: the file can be changed from outside
    {
        // One byte of the stored table definition: "kind" becomes "kinx", which the
        // integrity check does not look at.
        std::string bytes = Files::ReadText(DatabaseFile()).value_or("");
        const auto at = bytes.find("kind INTEGER");
        ASSERT_NE(at, std::string::npos);
        bytes[at + 3] = 'x';
        std::ofstream(DatabaseFile(), std::ios::binary | std::ios::trunc) << bytes;
    }
    log.Clear();
    PlayerPrefs::SetString("after", "works");
    EXPECT_TRUE(log.Contains("unreadable database kept as")) << log.All();
    Restart();
    // Cleared after the restart so that the last check covers only the second open. If the
    // replacement had the wrong shape as well, it would be put aside again and "after" would be
    // lost.
    log.Clear();
    EXPECT_EQ(PlayerPrefs::GetString("after"), "works");
    EXPECT_TRUE(log.Errors().empty()) << log.All();
}

}  // namespace
}  // namespace folimo
