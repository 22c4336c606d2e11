/*
 * Checks what LocalDataMgr keeps between runs, where it keeps it and in which form: settings in
 * PlayerPrefs, logins apart from them, and the download list in a JSON file. Tests write through
 * one method and read through its counterpart or straight from the store, so both the round trip
 * and the stored text are covered. Restart begins a new run on the same folder and shows what
 * really reached the disk. Whether a parent login is saved at all depends on the status held by
 * UserMgr.
 */
#include <fstream>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/session/UserMgr.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "shell/analytics/FirstOpenMarker.h"
#include "support/TestApp.h"

using namespace folimo;

namespace {

class LocalData : public test::TestApp {
protected:
    LocalDataMgr& local() { return LocalDataMgr::Instance(); }
    // The marker keeps a file that does not exist apart from one that is empty.
    std::string ListFileText() { return Files::ReadText(local().downloadBookPath).value_or("<missing>"); }
    static DownLoadBook Book(std::string code, std::optional<std::string> quarnName = std::nullopt) {
        return DownLoadBook{"https://img.example.test/" + code + ".png", code, "Book " + code, std::move(quarnName), true};
    }
};

TEST_F(LocalData, FreshInstallDefaults) {
    EXPECT_TRUE(local().GetMusicSetting());
    // The fallback of -1 would show if the read above had only returned its default without
    // storing it.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicActiveKey", -1), 1) << "the first read stores the default";
    EXPECT_EQ(local().Getlanguage(), "en");
    EXPECT_EQ(local().GetClassCode(), "");
    EXPECT_FALSE(local().GetStudentAccount());
    EXPECT_FALSE(local().GetHistoryUserInfoData());
    EXPECT_FALSE(local().GetNewAtlas());
    EXPECT_FALSE(local().GetLocalUserLoginData());
    EXPECT_TRUE(local().GetUserLookRecord().empty());
    EXPECT_TRUE(local().ReadDownloadBookList().empty());
    local().SaveMusicSetting(0);
    EXPECT_FALSE(local().GetMusicSetting());
}

TEST_F(LocalData, DownloadListIsOneCompactLineWithNullForAMirelBook) {
    // The exact text matters here: a record without quarnName writes the key with null instead of
    // leaving it out.
    local().WriteDownLoadBookList({Book("M1"), Book("Q1", "story_q1")});
    EXPECT_EQ(ListFileText(),
              R"([{"url":"https://img.example.test/M1.png","bookCode":"M1","bookName":"Book M1","quarnName":null,"isfree":true},)"
              R"({"url":"https://img.example.test/Q1.png","bookCode":"Q1","bookName":"Book Q1","quarnName":"story_q1","isfree":true}])");
}

TEST_F(LocalData, DownloadListLifeCycle) {
    int updates = 0;
    struct Counter {
        int* n;
        void OnUpdate(EventParamsPtr) { ++*n; }
    } counter{&updates};
    // The handle points at a local object, so it has to be unregistered before this test returns.
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::UpdateDownloadBookList,
                                                         BrenvikEventHandle::Of<&Counter::OnUpdate>(&counter));

    // A download end appends a record only when the code is not listed yet.
    auto addOnce = [&](const std::string& code) {
        // The list is read, checked and written back as a whole; the second call with "A" finds
        // the code and writes nothing.
        auto list = local().ReadDownloadBookList();
        if (std::none_of(list.begin(), list.end(), [&](const DownLoadBook& b) { return b.bookCode == code; })) {
            list.push_back(Book(code));
            local().WriteDownLoadBookList(list);
        }
    };
    addOnce("A");
    EXPECT_EQ(local().ReadDownloadBookList().size(), 1u);
    addOnce("A");
    EXPECT_EQ(local().ReadDownloadBookList().size(), 1u);

    // RemoveData works on the vector it is given and takes out the first match only: A, B, A
    // becomes B, A, and the name shows that the later copy stayed.
    std::vector<DownLoadBook> twice{Book("A"), Book("B"), Book("A")};
    twice[2].bookName = "second copy";
    local().RemoveData(twice, "A");
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_EQ(twice[1].bookName, "second copy");
    local().RemoveData(twice, "a");  // codes compare exactly
    EXPECT_EQ(twice.size(), 2u);

    local().RemoveDataAll();
    local().RemoveDataAll();  // a missing file is no error
    local().WriteDownLoadBookList({});
    // Writing an empty list creates the file again with an empty array.
    EXPECT_EQ(ListFileText(), "[]");
    EXPECT_EQ(updates, 2);
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::UpdateDownloadBookList,
                                                           BrenvikEventHandle::Of<&Counter::OnUpdate>(&counter));
}

TEST_F(LocalData, DownloadListReadingToleratesExtraKeysAndRejectsACutShortFile) {
    // A null url and an absent isfree do not spoil the record; isfree then reads as false.
    ASSERT_TRUE(Files::WriteText(local().downloadBookPath, R"([{"url":null,"bookCode":"X","bookName":"n","extra":[1,2]}])"));
    auto list = local().ReadDownloadBookList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bookCode, "X");
    EXPECT_FALSE(list[0].isfree);

    // A file cut off in the middle gives an empty list, not the records before the cut, and the
    // log names the file.
    ASSERT_TRUE(Files::WriteText(local().downloadBookPath, R"([{"url":"a","bookCo)"));
    EXPECT_TRUE(local().ReadDownloadBookList().empty());
    EXPECT_TRUE(log.Contains("DownloadBook.json"));
}

TEST_F(LocalData, SavedParentLoginOnlyForARegisteredAccount) {
    const UserAccountData record{"p@example.test", "42", "secret-token-value"};
    CreatUserInfoNew profile;
    profile.email = "p@example.test";

    local().SaveUserAccountData(record, &profile);  // no login
    UserMgr::Instance().UserEntity.status = 0;       // a guest
    local().SaveUserAccountData(record, &profile);
    // Covers both calls above: neither a missing login nor status 0 lets anything be stored.
    EXPECT_FALSE(local().GetLocalUserLoginData());
    EXPECT_FALSE(local().GetHistoryUserInfoData());

    UserMgr::Instance().UserEntity.status = 1;
    // The profile may be null, and the login is then saved alone.
    local().SaveUserAccountData(record, nullptr);
    ASSERT_TRUE(local().GetLocalUserLoginData());
    EXPECT_EQ(local().GetLocalUserLoginData()->token, "secret-token-value");
    EXPECT_FALSE(local().GetHistoryUserInfoData()) << "no profile given: the old one stays as it was";

    local().SaveUserAccountData(record, &profile);
    EXPECT_EQ(local().GetHistoryUserInfoData()->email, "p@example.test");

    // The log is searched afterwards over the whole test, so saving, reading and clearing must all
    // keep the token out of it.
    local().ClearLocalAccountData();
    EXPECT_FALSE(local().GetLocalUserLoginData());
    EXPECT_FALSE(log.Contains("secret-token-value"));
}

TEST_F(LocalData, SavedLoginsLiveInTheSecureFileNotTheSettingsDatabase) {
    // Without status 1 the save below would be ignored and the test would have nothing to find.
    UserMgr::Instance().UserEntity.status = 1;
    local().SaveUserAccountData({"p@example.test", "42", "tok-in-secure"}, nullptr);
    StudentAccountData child;
    child.id = 7;
    child.jwtToken = "child-jwt";
    local().SaveStudentAccountData(child);
    // Both logins were saved just before, so the missing keys show that they went somewhere other
    // than the settings.
    EXPECT_FALSE(PlayerPrefs::HasKey("account"));
    EXPECT_FALSE(PlayerPrefs::HasKey("StudentAccountKey"));

    Restart();  // the same folder, a new run
    EXPECT_EQ(LocalDataMgr::Instance().GetLocalUserLoginData()->token, "tok-in-secure");
    EXPECT_EQ(LocalDataMgr::Instance().GetStudentAccount()->jwtToken, "child-jwt");
    LocalDataMgr::Instance().DeleteStudentAccountData();
    EXPECT_FALSE(LocalDataMgr::Instance().GetStudentAccount());
}

TEST_F(LocalData, PlainSavedLoginFromAnOlderVersionIsMovedAtStart) {
    // Uses the capital spelling Token, which the record also accepts. Once the login has been
    // read, the plain entry is gone while other settings stay in place.
    PlayerPrefs::SetString("account", R"({"Account":"old@example.test","userID":"9","Token":"old-token"})");
    PlayerPrefs::SetString("TeacherCode", "T-1");
    auto saved = local().GetLocalUserLoginData();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->token, "old-token");
    EXPECT_FALSE(PlayerPrefs::HasKey("account"));
    EXPECT_EQ(local().GetClassCode(), "T-1");
}

TEST_F(LocalData, UnreadableSavedLoginMeansNoLogin) {
    // Text that does not parse is treated like no saved login instead of raising an error to the
    // caller.
    PlayerPrefs::SetString("StudentAccountKey", "{not json");
    EXPECT_FALSE(local().GetStudentAccount());
}

TEST_F(LocalData, FirstOpenMarkerAcrossRuns) {
    // Midnight of 3 February 2026 plus four hours, which the stored text must give as 04:00:00
    // without a shift.
    wallClock().Set(std::chrono::sys_days{std::chrono::year{2026} / 2 / 3} + std::chrono::hours{4});
    KeepFirstOpenMarker();
    EXPECT_TRUE(LocalDataMgr::Instance().GetFirstOpenApp());
    EXPECT_EQ(LocalDataMgr::Instance().GetFirstOpenAppTime(), "2026-02-03 04:00:00");
    // From the second run on the marker reads "false", and the third run shows that it stays so.
    Restart();
    KeepFirstOpenMarker();
    EXPECT_FALSE(LocalDataMgr::Instance().GetFirstOpenApp());
    EXPECT_EQ(PlayerPrefs::GetString("FirstOpenApp"), "false");
    Restart();
    KeepFirstOpenMarker();
    EXPECT_EQ(PlayerPrefs::GetString("FirstOpenApp"), "false");
    EXPECT_EQ(LocalDataMgr::Instance().GetFirstOpenAppTime(), "2026-02-03 04:00:00") << "kept from the first run";
}

TEST_F(LocalData, FirstUseTimeIsRecordedWhenAskedBeforeAnyStart) {
    // Nothing has stored a time yet, so the getter takes the test clock's current time and saves
    // it, as the next line confirms.
    EXPECT_EQ(local().GetFirstOpenAppTime(), "2026-01-01 00:00:00");
    EXPECT_EQ(PlayerPrefs::GetString("FirstUseTime"), "2026-01-01 00:00:00");
}

TEST_F(LocalData, PageRecordsAndAccountListRoundTrip) {
    local().SaveUserLookRecord({{"B1", 3}, {"B2", 10}});
    EXPECT_EQ(local().GetUserLookRecord(), (std::map<std::string, int>{{"B1", 3}, {"B2", 10}}));
    local().LiuziDataSave("a@example.test");
    // An address already in the list is not added again, and the stored order is that of first
    // arrival.
    local().LiuziDataSave("a@example.test");
    local().LiuziDataSave("b@example.test");
    EXPECT_EQ(PlayerPrefs::GetString("LiuziData"), R"(["a@example.test","b@example.test"])");
}

}  // namespace
