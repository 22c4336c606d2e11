/*
 * Reads and writes the app's saved state in three places: the two logins as JSON in the secure
 * store, other settings in PlayerPrefs, and the download list in a JSON file. Structured values
 * pass through json::ToText on the way in and ParseStored on the way out, which turns absent or
 * unreadable text into an empty result. The list methods work on a copy: the caller reads it,
 * changes it and writes it back whole. Constructing the manager first moves old logins into the
 * secure store, so later reads need to look only there.
 */
#include "framework/storage/LocalDataMgr.h"

#include <algorithm>

#include "framework/core/SessionInfo.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/Platform.h"
#include "framework/time/TimeTools.h"
#include "platform/files/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runtime/Provider.h"
#include "platform/securestore/SecureStore.h"

namespace folimo {

namespace {
SecureStore& Secrets() { return Runtime::Require().Service<SecureStore>(); }

// A stored record, or null when the entry is absent, empty or does not parse.
template <class T>
std::optional<T> ParseStored(const std::optional<std::string>& text, const std::string& key) {
    // Absent and empty are normal states and pass silently; only text that is there but does not
    // parse is logged.
    if (!text || text->empty()) return std::nullopt;
    auto parsed = json::ParseAs<T>(*text);
    if (!parsed) PicBookDebug::LogError("stored value of " + key + " does not parse");
    return parsed;
}

// Asks HasKey first so that an absent key comes back as null and not as an empty string.
std::optional<std::string> PlainString(const std::string& key) {
    if (!PlayerPrefs::HasKey(key)) return std::nullopt;
    return PlayerPrefs::GetString(key);
}
}  // namespace

LocalDataMgr::LocalDataMgr() : downloadBookPath(Platform::PERSISTENT_DATA_PATH() + "//DownloadBook.json") {
    // Saves made before the secure store existed are moved over once.
    auto& prefs = Runtime::Require().Service<PrefsStore>();
    // Touches the secure store only when an old entry is still in the prefs.
    for (const std::string* key : {&AccountKey, &StudentAccountKey})
        if (PlayerPrefs::HasKey(*key)) Secrets().MoveFromPrefs(prefs, *key);
}

std::vector<DownLoadBook> LocalDataMgr::ReadDownloadBookList() {
    // No file simply means no downloads yet, so nothing is logged.
    if (!Files::Exists(downloadBookPath)) return {};
    auto text = Files::ReadText(downloadBookPath);
    if (!text || text->empty()) return {};
    auto list = json::ParseAs<std::vector<DownLoadBook>>(*text);
    if (!list) {
        PicBookDebug::LogError("DownloadBook.json does not hold a list of downloads; read as empty");
        return {};
    }
    return std::move(*list);
}

void LocalDataMgr::WriteDownLoadBookList(const std::vector<DownLoadBook>& list) {
    // Replaced whole, so a crash mid-write never leaves a cut-short list.
    if (!Files::ReplaceAtomically(downloadBookPath, json::ToText(list)))
        PicBookDebug::LogError("DownloadBook.json could not be written");
    // Sent after the replace, so a listener that reads the list again finds the new file. It goes
    // out whether or not the write succeeded.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UpdateDownloadBookList);
}

// Changes only the list passed in; the file stays as it is until WriteDownLoadBookList. Only the
// first entry with this code is erased, and an unknown code changes nothing.
void LocalDataMgr::RemoveData(std::vector<DownLoadBook>& list, const std::string& bookCode) {
    auto it = std::find_if(list.begin(), list.end(), [&](const DownLoadBook& b) { return b.bookCode == bookCode; });
    if (it != list.end()) list.erase(it);
}

// Removes the list file itself, so the next read gives an empty list. No update event is sent from
// here.
void LocalDataMgr::RemoveDataAll() { Files::DeleteRecursive(downloadBookPath); }

void LocalDataMgr::SaveUserAccountData(const UserAccountData& accountData, const CreatUserInfoNew* userInfo) {
    const auto* session = Provider<SessionInfo>::Find();
    // Without a session, or for a user who is not an account user, neither the login nor the
    // profile is saved.
    if (!session || !session->IsAccountUser()) return;
    Secrets().Set(AccountKey, json::ToText(accountData));
    // A null profile leaves the stored one as it was.
    if (userInfo) PlayerPrefs::SetString(HistoryUserInfoKey, json::ToText(*userInfo));
}

std::optional<UserAccountData> LocalDataMgr::GetLocalUserLoginData() {
    return ParseStored<UserAccountData>(Secrets().Get(AccountKey), AccountKey);
}

void LocalDataMgr::ClearLocalAccountData() {
    Secrets().Delete(AccountKey);
    // The incentive value goes with the login, so GetShowIncentive is back to 0. The saved profile
    // stays; DeleteHistoryUserInfo removes that.
    PlayerPrefs::DeleteKey(ShowIncentiveKey);
}

void LocalDataMgr::SaveStudentAccountData(const StudentAccountData& data) {
    Secrets().Set(StudentAccountKey, json::ToText(data));
}

void LocalDataMgr::DeleteStudentAccountData() { Secrets().Delete(StudentAccountKey); }

std::optional<StudentAccountData> LocalDataMgr::GetStudentAccount() {
    return ParseStored<StudentAccountData>(Secrets().Get(StudentAccountKey), StudentAccountKey);
}

void LocalDataMgr::SaveCreatUserInfoNew(const CreatUserInfoNew* userInfo) {
    // Null is logged and the earlier profile kept.
    if (!userInfo) {
        PicBookDebug::LogError("SaveCreatUserInfoNew: no profile to save");
        return;
    }
    PlayerPrefs::SetString(HistoryUserInfoKey, json::ToText(*userInfo));
}

std::optional<CreatUserInfoNew> LocalDataMgr::GetHistoryUserInfoData() {
    return ParseStored<CreatUserInfoNew>(PlainString(HistoryUserInfoKey), HistoryUserInfoKey);
}

void LocalDataMgr::SaveClassCode(const std::string& code) { PlayerPrefs::SetString(TeacherCodeKey, code); }
std::string LocalDataMgr::GetClassCode() { return PlayerPrefs::GetString(TeacherCodeKey, ""); }

void LocalDataMgr::LiuziDataSave(const std::string& account) {
    // Kept as a JSON array of strings. Absent or unreadable text counts as an empty array, which
    // the next save then replaces.
    auto accounts = ParseStored<std::vector<std::string>>(PlainString(LiuziDataKey), LiuziDataKey)
                        .value_or(std::vector<std::string>{});
    // Keeps each account in the array once: with ["a"] stored, saving "b" gives ["a","b"], and
    // saving "a" again writes nothing.
    if (std::find(accounts.begin(), accounts.end(), account) != accounts.end()) return;
    accounts.push_back(account);
    PlayerPrefs::SetString(LiuziDataKey, json::ToText(accounts));
}

void LocalDataMgr::LiuziDataRemove(const std::string& account) {
    auto accounts = ParseStored<std::vector<std::string>>(PlainString(LiuziDataKey), LiuziDataKey)
                        .value_or(std::vector<std::string>{});
    // std::erase returns how many entries it removed; with 0 the stored text is already right and
    // is not rewritten.
    if (std::erase(accounts, account) == 0) return;
    PlayerPrefs::SetString(LiuziDataKey, json::ToText(accounts));
}

void LocalDataMgr::DeleteHistoryUserInfo() { PlayerPrefs::DeleteKey(HistoryUserInfoKey); }

// Music is on by default, and the first read stores that default as 1, so the key exists from then
// on.
bool LocalDataMgr::GetMusicSetting() {
    if (!PlayerPrefs::HasKey(MusicActiveKey)) {
        PlayerPrefs::SetInt(MusicActiveKey, 1);
        return true;
    }
    // Only 1 means on; any other stored number reads as off.
    return PlayerPrefs::GetInt(MusicActiveKey, 0) == 1;
}

void LocalDataMgr::SaveMusicSetting(int value) { PlayerPrefs::SetInt(MusicActiveKey, value); }
void LocalDataMgr::SetLanguage(const std::string& code) { PlayerPrefs::SetString(LanguageKey, code); }
std::string LocalDataMgr::Getlanguage() { return PlayerPrefs::GetString(LanguageKey, "en"); }
std::string LocalDataMgr::GetLatestVersion() { return PlayerPrefs::GetString(LatestVersionKey, ""); }
void LocalDataMgr::SetLatestVersion(const std::string& version) { PlayerPrefs::SetString(LatestVersionKey, version); }
int LocalDataMgr::GetFirstUpdateTimeKey() { return PlayerPrefs::GetInt(FistUpdateTimeKey, 0); }
void LocalDataMgr::SetFirstUpdateTimeKey(int day) { PlayerPrefs::SetInt(FistUpdateTimeKey, day); }
// Only the exact text "true" counts, so an absent key or "True" gives false.
bool LocalDataMgr::GetFirstOpenApp() { return PlayerPrefs::GetString(FirstOpenAppKey, "") == "true"; }
void LocalDataMgr::SetFirstOpenApp(const std::string& value) { PlayerPrefs::SetString(FirstOpenAppKey, value); }
// Overwrites any earlier time, unlike GetFirstOpenAppTime, which writes only when none is stored.
void LocalDataMgr::SetFirstUseTimer() { PlayerPrefs::SetString(FirstUseTimeKey, TimeTools::GetCurrentUTCTime()); }

std::string LocalDataMgr::GetFirstOpenAppTime() {
    std::string stored = PlayerPrefs::GetString(FirstUseTimeKey, "");
    // The first call stores the current UTC time and later calls return that same text, so the
    // value stays fixed until SetFirstUseTimer replaces it.
    if (stored.empty()) {
        stored = TimeTools::GetCurrentUTCTime();
        PlayerPrefs::SetString(FirstUseTimeKey, stored);
    }
    return stored;
}

// Replaces the whole map; to change one count, read the map, edit it and save it again.
void LocalDataMgr::SaveUserLookRecord(const std::map<std::string, int>& records) {
    PlayerPrefs::SetString(UserLookRecordKey, json::ToText(records));
}

std::map<std::string, int> LocalDataMgr::GetUserLookRecord() {
    return ParseStored<std::map<std::string, int>>(PlainString(UserLookRecordKey), UserLookRecordKey)
        .value_or(std::map<std::string, int>{});
}

void LocalDataMgr::SetGetNewAtlas(const AtlasResult& atlas) { PlayerPrefs::SetString(GetNewAtlasKey, json::ToText(atlas)); }

std::optional<AtlasResult> LocalDataMgr::GetNewAtlas() {
    return ParseStored<AtlasResult>(PlainString(GetNewAtlasKey), GetNewAtlasKey);
}

void LocalDataMgr::DeleteNewAtlas() { PlayerPrefs::DeleteKey(GetNewAtlasKey); }
// 0 stands for both a stored 0 and no entry.
int LocalDataMgr::GetShowIncentive() { return PlayerPrefs::GetInt(ShowIncentiveKey, 0); }

}  // namespace folimo
