/*
 * Declares one access point for saved settings, logins and the download list, with a getter and
 * setter style per value. Getters of structured records return an empty optional when there is
 * nothing usable, while simple values fall back to a default. Because nothing is cached, a
 * setter's effect shows in the next getter call, and a record a caller holds does not follow later
 * saves.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/SingletonBase.h"
#include "framework/records/AtlasResult.h"
#include "framework/records/CreatUserInfoNew.h"
#include "framework/records/DownLoadBook.h"
#include "framework/records/StudentAccountData.h"
#include "framework/records/UserAccountData.h"

namespace folimo {

// The one owner of the app's stored-settings keys and of the download list file.
// Nothing is cached: every read goes to the store or the file. The two saved
// logins carry session tokens and live in the secure store under the same keys.
class LocalDataMgr : public SingletonBase<LocalDataMgr> {
public:
    // Needs a current Runtime that offers PrefsStore, since the constructor asks for it at once.
    LocalDataMgr();

    // These strings name entries already saved on devices. Changing one makes the old value
    // unreachable, and the getter then acts as if it had never been set.
    const std::string AccountKey = "account";
    const std::string HistoryUserInfoKey = "historyUserInfo";
    const std::string StudentAccountKey = "StudentAccountKey";
    const std::string TeacherCodeKey = "TeacherCode";
    const std::string MusicActiveKey = "MusicActiveKey";
    const std::string LanguageKey = "Language";
    const std::string LatestVersionKey = "LatestVersion";
    // The stored text has the same spelling as the member; both may look odd, but the text has to
    // stay to find saved values.
    const std::string FistUpdateTimeKey = "FistUpdateTimeKey";
    const std::string FirstOpenAppKey = "FirstOpenApp";
    const std::string FirstUseTimeKey = "FirstUseTime";
    const std::string UserLookRecordKey = "UserLookRecord";
    const std::string GetNewAtlasKey = "GetNewAtlasKey";
    const std::string ShowIncentiveKey = "isShowIncentive";
    const std::string LiuziDataKey = "LiuziData";
    // Set in the constructor from the persistent data folder and fixed after that.
    const std::string downloadBookPath;

    // Download list.
    std::vector<DownLoadBook> ReadDownloadBookList();
    void WriteDownLoadBookList(const std::vector<DownLoadBook>& list);
    // Works on the caller's list in memory; follow it with WriteDownLoadBookList to keep the
    // change.
    void RemoveData(std::vector<DownLoadBook>& list, const std::string& bookCode);
    void RemoveDataAll();

    // Logins.
    void SaveUserAccountData(const UserAccountData& accountData, const CreatUserInfoNew* userInfo);
    std::optional<UserAccountData> GetLocalUserLoginData();
    void ClearLocalAccountData();
    void SaveStudentAccountData(const StudentAccountData& data);
    void DeleteStudentAccountData();
    std::optional<StudentAccountData> GetStudentAccount();
    void SaveCreatUserInfoNew(const CreatUserInfoNew* userInfo);
    std::optional<CreatUserInfoNew> GetHistoryUserInfoData();
    void DeleteHistoryUserInfo();
    void SaveClassCode(const std::string& code);
    std::string GetClassCode();
    void LiuziDataSave(const std::string& account);
    void LiuziDataRemove(const std::string& account);

    // Other keys.
    bool GetMusicSetting();
    // Pass 1 for on and 0 for off, to match how GetMusicSetting reads it.
    void SaveMusicSetting(int value);
    void SetLanguage(const std::string& code);
    // Gives "en" until a language has been saved.
    std::string Getlanguage();
    std::string GetLatestVersion();
    void SetLatestVersion(const std::string& version);
    // Gives 0 when no day has been saved.
    int GetFirstUpdateTimeKey();
    void SetFirstUpdateTimeKey(int day);
    bool GetFirstOpenApp();
    // Takes text, not a bool: GetFirstOpenApp is true only after "true" was saved.
    void SetFirstOpenApp(const std::string& value);
    void SetFirstUseTimer();
    std::string GetFirstOpenAppTime();
    void SaveUserLookRecord(const std::map<std::string, int>& records);
    std::map<std::string, int> GetUserLookRecord();
    void SetGetNewAtlas(const AtlasResult& atlas);
    std::optional<AtlasResult> GetNewAtlas();
    void DeleteNewAtlas();
    int GetShowIncentive();
};

}  // namespace folimo
