/*
 * Keeps the current session: who is logged in, with which token, which books were read and at
 * which page each was left. The login kind decides whether UserID and Token answer from the
 * child's record or from UserEntity, so the setters change it before anything asks for the id.
 * Account setters also write through to LocalDataMgr, and a server answer travels from GetUserData
 * through GetUserDataCall to UpdateUserData, which ends with an event for the listeners.
 */
#include "net/session/UserMgr.h"

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/resources/ResourceManager.h"
#include "framework/storage/CommonConstance.h"
#include "framework/storage/LocalDataMgr.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "platform/runtime/Provider.h"
#include "platform/tasks/Awaiters.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

// Resolves the SessionInfo interface to this same singleton, so code that knows only the interface
// sees the one session.
FOLIMO_PROVIDE(SessionInfo, []() -> SessionInfo* { return &UserMgr::Instance(); });

namespace {
constexpr int kHeadPictures = 12;

// Adding the prefix twice is prevented here: a token that already starts with it comes back
// unchanged, so callers may pass either form.
std::string WithBearer(const std::string& token) {
    const std::string_view prefix = CommonConstance::TokenUserPrefix;
    return token.starts_with(prefix) ? token : std::string(prefix) + token;
}

// The member pointer picks the profile field, so one helper serves all the getters below; a
// missing profile and a missing field both give "".
std::string Field(const std::optional<CreatUserInfoNew>& info, std::optional<std::string> CreatUserInfoNew::*field) {
    return info && (*info).*field ? *((*info).*field) : std::string();
}
}  // namespace

// The saved pages are loaded once; from then on the map is the working copy, and each change
// writes it back whole.
UserMgr::UserMgr() : lookRecords_(LocalDataMgr::Instance().GetUserLookRecord()) {}

std::string UserMgr::UserID() const {
    // A classroom session without a child falls back to the UserEntity id, while Token gives "" in
    // that case.
    if (UserLoginType == LoginType::student && IsStudentExist()) return std::to_string(StudentAccount->id);
    return UserEntity.UserID;
}

std::string UserMgr::Token() const {
    if (UserLoginType != LoginType::student) return UserEntity.Token;
    if (!IsStudentExist()) return "";
    // The child's record is stored as received, so its prefix is added on each read, unlike
    // UserEntity.Token, which is stored with it.
    return std::string(CommonConstance::TokenUserPrefix) + StudentAccount->jwtToken.value_or("");
}

// Without a profile there is no e-mail either, so the result is 1 then too.
int UserMgr::AccountUserType() const { return Field(UserInfoNew, &CreatUserInfoNew::email).empty() ? 1 : 0; }
std::string UserMgr::GetCreatTime() const { return Field(UserInfoNew, &CreatUserInfoNew::createTime); }
std::string UserMgr::GetPhoneNoCountry() const { return Field(UserInfoNew, &CreatUserInfoNew::phone); }
std::string UserMgr::GetUserName() const { return Field(UserInfoNew, &CreatUserInfoNew::username); }
std::string UserMgr::GetPhoneCountry() const { return Field(UserInfoNew, &CreatUserInfoNew::countryCode); }
std::string UserMgr::GetBabyName() const { return Field(UserInfoNew, &CreatUserInfoNew::babyName); }

void UserMgr::SetAccountData(const UserAccountData& accountData, const CreatUserInfoNew* userInfo) {
    UserLoginType = LoginType::parent;
    UserEntity.UserID = accountData.userID;
    UserEntity.Token = WithBearer(accountData.token);
    // Set before the save: only a registered account's login is kept.
    UserEntity.status = 1;
    // Kept because SetUserToken later rebuilds the saved login from it.
    beforeEmail = accountData.Account;
    LocalDataMgr::Instance().SaveUserAccountData(accountData, userInfo);
    // Must follow the new kind and id, because it reads UserID(), which would still name the child
    // while the kind is student.
    AnnounceUser();
}

void UserMgr::SetStudentAccount(const StudentAccountData& studentData) {
    StudentAccount = studentData;
    UserLoginType = LoginType::student;
    LocalDataMgr::Instance().SaveStudentAccountData(studentData);
}

void UserMgr::SetUserToken(const std::string& token) {
    UserEntity.Token = WithBearer(token);
    LocalDataMgr::Instance().SaveUserAccountData(UserAccountData{beforeEmail, UserEntity.UserID, token}, nullptr);
}

void UserMgr::SetUserToOther(const std::string& token, const std::string& id) {
    UserEntity.UserID = id;
    UserEntity.Token = WithBearer(token);
    UserEntity.Account.clear();
    LocalDataMgr::Instance().ClearLocalAccountData();
    AnnounceUser();
}

void UserMgr::SetUserInfoNew(const CreatUserInfoNew& info) { UserInfoNew = info; }

// StudentAccount is not cleared, but with the kind none neither UserID nor Token looks at it any
// more.
void UserMgr::ResetUserInfo() {
    UserLoginType = LoginType::none;
    UserEntity.status = 0;
    UserEntity.Account.clear();
    if (auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>()) students->SetUserBabyToNormal();
    LocalDataMgr::Instance().ClearLocalAccountData();
}

void UserMgr::GetUserData() {
    const auto getUserDataCall = [](const std::string& text) { UserMgr::Instance().GetUserDataCall(text); };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::InfoDataUrl) + UserID(), getUserDataCall, Token(), "")
        .Forget();
}

void UserMgr::UpdateAccountUserData() { GetUserData(); }

// An empty answer, a code other than 200 and data that does not decode are each logged and leave
// the session as it was. Decoding goes into a local record, so a half-read one never reaches
// UpdateUserData.
void UserMgr::GetUserDataCall(const std::string& text) {
    if (text.empty()) {
        PicBookDebug::LogError("user information: empty answer");
        return;
    }
    const auto envelope = json::ParseAs<BaseServerResponse>(text);
    if (!envelope || envelope->code != 200) {
        PicBookDebug::LogError("user information: no success answer");
        return;
    }
    UserDataInfo info;
    std::string why;
    if (!FromJson(envelope->data, info, &why)) {
        PicBookDebug::LogError("user information: ", why);
        return;
    }
    UpdateUserData(info);
}

void UserMgr::UpdateUserData(const UserDataInfo& info) {
    UserEntity.UserID = std::to_string(info.id);
    UserEntity.Account = info.email.value_or("");
    UserEntity.status = info.status;
    UserEntity.pointNum = info.pointNum;
    auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    // IsAccountUser reads the status stored just above, so the fresh answer is judged. Status 1
    // with studentId 0 stops here, before the child's data and the event.
    if (IsAccountUser() && info.studentId <= 0) {
        PicBookDebug::LogError("a registered account without a default child");
        return;
    }
    if (students) {
        if (IsAccountUser())
            students->SetStudentData(info);
        else
            students->SetUserBabyToNormal();
    }
    // Sent last, so listeners find the session and the child's data already updated.
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UpdataUserInfo);
}

void UserMgr::SetReadBooksData(const std::optional<std::set<std::string>>& books) {
    // No value keeps the set already known; an empty set does replace it.
    if (books) readBooks_ = books;
}

void UserMgr::UpdateUserBookList(const std::string& code) {
    if (!readBooks_) readBooks_.emplace();
    // A set, so finishing the same book twice does not raise the count in ReadEndBook.
    readBooks_->insert(code);
}

int UserMgr::ReadEndBook(const std::string&, const std::string&) const {
    return readBooks_ ? static_cast<int>(readBooks_->size()) : 0;
}

int UserMgr::GetBookRecord(const std::string& code) const {
    const auto it = lookRecords_.find(code);
    // A book without a saved page opens at page 1.
    return it == lookRecords_.end() ? 1 : it->second;
}

void UserMgr::SaveLookRecord(const std::string& code, int page) {
    if (!RuningBehaviorStateMgr::Instance().IsReading()) return;
    lookRecords_[code] = page;
    LocalDataMgr::Instance().SaveUserLookRecord(lookRecords_);
}

// waitTime is in milliseconds. Zero or less removes the page before returning; otherwise the code
// is moved into the coroutine, which outlives this call.
void UserMgr::DeleteBookRecord(std::string code, int waitTime) {
    if (waitTime <= 0) {
        RemoveBookRecord(code);
        return;
    }
    DeleteBookRecordAfter(std::move(code), waitTime).Forget();
}

Task<> UserMgr::DeleteBookRecordAfter(std::string code, int waitTime) {
    // Delay takes seconds: 1500 ms becomes 1.5.
    co_await Delay(waitTime / 1000.0);
    RemoveBookRecord(code);
}

void UserMgr::RemoveBookRecord(const std::string& code) {
    // Nothing was erased, so the storage write is spared.
    if (lookRecords_.erase(code) == 0) return;
    LocalDataMgr::Instance().SaveUserLookRecord(lookRecords_);
}

void UserMgr::SetUserHeadPro() {
    // Cleared first, so a repeated call does not append the pictures a second time. The files
    // count from 1, HeadPic1 to HeadPic12.
    headSprs.clear();
    for (int i = 1; i <= kHeadPictures; ++i)
        headSprs.push_back(ResourceManager::Instance().LoadSprite("Image/UI/HeadImage/HeadPic" + std::to_string(i)));
}

std::shared_ptr<Sprite> UserMgr::GetUserHeadSp() {
    if (headSprs.empty()) SetUserHeadPro();
    return headSprs.empty() ? nullptr : headSprs.front();
}

std::shared_ptr<Sprite> UserMgr::GetDefaultHeadSp() const {
    return ResourceManager::Instance().LoadSprite("Image/UI/HeadImage/defaultHead");
}

void UserMgr::AnnounceUser() const {
    AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    if (!analytics) return;
    // The id goes in before the experiment starts, since the experiment has to run under it.
    analytics->SetUserId(UserID());
    // A new user starts the experiment again, under the new id.
    analytics->InitAmpAB().Forget();
}

}  // namespace folimo
