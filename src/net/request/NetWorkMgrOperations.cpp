#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"

namespace folimo {

namespace {
// A GET of path + "?userId=" and the session's user, with the session token.
void GetForUser(std::string_view path, NetWorkMgr::Callback callback) {
    auto& user = UserMgr::Instance();
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(path) + "?userId=" + user.UserID(), std::move(callback), user.Token(), "")
        .Forget();
}
}  // namespace

void NetWorkMgr::GetReadedBooks(Callback callback) { GetForUser(URLConstants::ReadBookCountUrlV2, std::move(callback)); }

void NetWorkMgr::GetNewLoginReward(Callback callback) { GetForUser(URLConstants::RewardsLogin, std::move(callback)); }

void NetWorkMgr::GetAppUpdateInfo(Callback callback) {
    SendDataByGet(std::string(URLConstants::UpdateVersion) + "android", std::move(callback), UserMgr::Instance().Token(), "")
        .Forget();
}

}  // namespace folimo
