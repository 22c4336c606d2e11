/*
 * Starts the loads the app needs after launch and lets other code wait for their results through
 * readiness keys. RunRequestData waits for the main screen's data, then starts the remaining loads
 * without waiting for them; RequestDataStudent does the same after the classroom assignment.
 * Answer callbacks store their result first and then set a key in dataOk_. Setting a key runs no
 * callback: waiters fire only from Update, which therefore has to be called regularly.
 */
#include "net/startup/RequestUtil.h"

#include <algorithm>

#include "accounts/classroom/StudentLoginLogic.h"
#include "engagement/atlas/AtlasLogic.h"
#include "engagement/guide/GuideLogic.h"
#include "engagement/guide/GuideManager.h"
#include "framework/records/RewardConfigData.h"
#include "framework/core/ConstConfigMgr.h"
#include "framework/core/IPushService.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/api/URLConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/GetKeyDataEntity.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/report/ReadReportLogic.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// Null when no such logic is registered, so callers check before use.
template <class T>
T* Logic() {
    return LogicMgr::Instance().GetLogicObjectByType<T>();
}

// The fan-out does not wait for the push client's start.
void StartPush() {
    if (IPushService* push = IPushService::Registered())
        push->FirebaseInit().Forget();
    else
        PicBookDebug::Log("no push service in the scene");
}

void StartExperiment() {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->InitAmpAB().Forget();
}

void FetchReadBookCodes() {
    if (auto* reports = Logic<ReadReportLogic>()) reports->GetReadBookCodes().Forget();
}

Task<> FetchGuides() {
    auto* guides = Logic<GuideLogic>();
    // The audio download needs the loaded list, hence the wait inside the condition. A missing
    // GuideLogic ends in the same log line as a failed load.
    if (guides && co_await guides->GetGuideDataList())
        GuideManager::Instance().DownloadGuideAudio();
    else
        PicBookDebug::Log("the guide list did not load");
}
}  // namespace

void RequestUtil::SetDataOk(std::string_view key, bool ok) { dataOk_.insert_or_assign(std::string(key), ok); }

bool RequestUtil::IsDataOk(std::string_view key) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    // A key never set counts as not ready.
    auto it = dataOk_.find(key);
    return it != dataOk_.end() && it->second;
}

bool RequestUtil::IsDatasOk(const std::vector<std::string>& keys) const {
    return std::all_of(keys.begin(), keys.end(), [this](const std::string& key) { return IsDataOk(key); });
}

// Replaces a matching entry in place, so it keeps its position in the firing order and is armed
// again even if it had fired. Otherwise the waiter goes to the end.
void RequestUtil::Arm(std::vector<Waiter>& table, Waiter waiter, bool sameEntry(const Waiter&, const Waiter&)) {
    waiter.armed = true;
    for (auto& entry : table)
        if (sameEntry(entry, waiter)) {
            entry = std::move(waiter);
            return;
        }
    table.push_back(std::move(waiter));
}

void RequestUtil::WaitForData(std::string_view key, Callback callback, std::optional<LivenessToken> owner) {
    const std::lock_guard lock(singleLock_);
    Arm(singleWaiters_, Waiter{std::string(key), nullptr, std::move(callback), std::move(owner)},
        [](const Waiter& a, const Waiter& b) { return a.key == b.key; });
}

void RequestUtil::WaitForDatas(KeyList keys, Callback callback, std::optional<LivenessToken> owner) {
    // Refused here because Update dereferences the list of each armed entry.
    if (!keys) return;
    const std::lock_guard lock(listLock_);
    Arm(listWaiters_, Waiter{"", std::move(keys), std::move(callback), std::move(owner)},
        [](const Waiter& a, const Waiter& b) { return a.keys == b.keys; });
}

void RequestUtil::Dispatch(std::vector<Waiter>& table, std::recursive_mutex& lock,
                           bool ready(const RequestUtil&, const Waiter&)) {
    // The lock stays held while the callback runs. It is recursive, so the callback can call
    // WaitForData or WaitForDatas on the same thread without deadlock.
    const std::lock_guard guard(lock);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Entries that are not ready are passed over, so an early one does not hold up those
        // behind it.
        if (!table[i].armed || !ready(*this, table[i])) continue;
        // Disarmed before the callback runs: done afterwards, it would cancel a registration the
        // callback makes for the same key.
        table[i].armed = false;
        // Copies: the callback may register again and move the table.
        const Callback callback = table[i].callback;
        const auto owner = table[i].owner;
        if (owner && !owner->alive())
            PicBookDebug::Log("a readiness waiter's owner has gone; skipped");
        else if (callback)
            callback();
        // One waiter per call, so three ready ones take three calls. A skipped waiter whose owner
        // has gone uses up its turn as well.
        return;
    }
}

// Single keys go first, so a key set by a single waiter's callback can release a list waiter in
// the same call.
void RequestUtil::Update() {
    Dispatch(singleWaiters_, singleLock_, [](const RequestUtil& self, const Waiter& w) { return self.IsDataOk(w.key); });
    Dispatch(listWaiters_, listLock_, [](const RequestUtil& self, const Waiter& w) { return self.IsDatasOk(*w.keys); });
}

void RequestUtil::RequestData() { RunRequestData().Forget(); }

Task<> RequestUtil::RunRequestData() {
    co_await LoadBookDataMgr::Instance().GetMainUIAllData();
    // Set whatever the answer was: the loading screen always closes once the request ended.
    SetDataOk(KMainUIAllDataOk, true);
    LoadBookDataMgr::Instance().InitRecommendData().Forget();
    StartPush();
    RequestAppKey();
    const auto rewardConfig = [](const std::optional<RewardConfigData>& config) {
        // Without a config the key stays unset, and whoever waits on it keeps waiting.
        if (!config) return;
        // Stored before the key is set, so a waiter released by the key finds the config in place.
        ConstConfigMgr::instance().RewardConfigData = config;
        RequestUtil::Instance().SetDataOk(KRewardConfigDataOk, true);
    };
    NetWorkMgr::Instance().RewardConfig<RewardConfigData>(rewardConfig).Forget();
    FetchReadBookCodes();
    StartExperiment();
    const auto atlasListOk = [] { RequestUtil::Instance().SetDataOk(KAtlasListOk, true); };
    if (auto* atlas = Logic<AtlasLogic>())
        atlas->AtlasDataGet(atlasListOk);
    else
        atlasListOk();
    GetReadbooks();
    GetQuarnUI();
    FetchGuides().Forget();
    const auto closeRocket = [] { BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::CloseRocket); };
    // The key is already set above, so the event is sent by a later Update and not from inside
    // this call.
    WaitForData(KMainUIAllDataOk, closeRocket);
    if (auto* mybooks = Logic<MybooksLogic>()) mybooks->Init();
}

// Sets neither the main screen, reward nor atlas key itself, so a screen of the classroom session
// must not count on this path for them.
Task<> RequestUtil::RequestDataStudent() {
    if (auto* classroom = Logic<StudentLoginLogic>()) co_await classroom->GetStudengAssigment();
    StartPush();
    RequestAppKey();
    FetchReadBookCodes();
    StartExperiment();
    GetReadbooks();
    GetQuarnUI();
    FetchGuides().Forget();
}

void RequestUtil::RequestAppKey() {
    const auto keyCallBack = [](const std::string& text) { RequestUtil::Instance().GetKeyCallBack(text); };
    NetWorkMgr::Instance().GetAppKey(keyCallBack);
}

void RequestUtil::GetKeyCallBack(const std::string& text) {
    // An empty text is not parsed at all; it ends as a missing envelope, like text that does not
    // parse.
    const auto envelope = text.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(text);
    GetKeyDataEntity key;
    if (!envelope || envelope->code != 200 || !FromJson(envelope->data, key)) {
        PicBookDebug::LogError("reader key: no usable answer");
        return;
    }
    // Handed to the host's reader only; never logged or stored.
    if (BrenvikBook* book = BrenvikBook::Instance()) book->InitSDK(key.appKey.value_or(""), key.appSecret.value_or(""));
    // Set only after the key went to the reader, so a waiter does not run ahead of InitSDK.
    SetDataOk(KAppKeyOk, true);
}

void RequestUtil::GetReadbooks() {
    const auto readBooksCall = [](const std::string& text) { RequestUtil::Instance().GetUserReadBooksCall(text); };
    NetWorkMgr::Instance().GetReadedBooks(readBooksCall);
}

void RequestUtil::GetUserReadBooksCall(const std::string& text) {
    const auto envelope = text.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(text);
    std::vector<std::string> codes;
    std::string why;
    if (!envelope || envelope->data.is_null() || !json::ReadValue(envelope->data, codes, why)) {
        PicBookDebug::LogError("read books: no usable answer");
        return;
    }
    // The set merges repeated codes: "A", "B", "A" counts as two books. It replaces the earlier
    // set before the key announces it.
    UserMgr::Instance().SetReadBooksData(std::set<std::string>(codes.begin(), codes.end()));
    SetDataOk(KUserReadBooksCallOk, true);
}

void RequestUtil::GetQuarnUI() {
    const auto quarnUI = [](const std::string& text) {
        auto* login = Logic<LoginAccountLogic>();
        if (!login) return;
        // An answer without an address stores "" and leaves the key unset, so waiters are released
        // only when there is an address to open.
        login->QuarnUIUrl = LoginAccountLogic::PlayerAddress(text).value_or("");
        if (!login->QuarnUIUrl.empty()) RequestUtil::Instance().SetDataOk(KQuarnBookUrlOk, true);
    };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::QuarnBookUI), quarnUI, UserMgr::Instance().Token(), "")
        .Forget();
}

}  // namespace folimo
