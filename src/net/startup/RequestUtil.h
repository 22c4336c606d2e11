#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/SingletonBase.h"
#include "platform/runtime/Liveness.h"
#include "platform/tasks/Task.h"

namespace folimo {

// The start-up data loads and the readiness keys that screens wait on.
class RequestUtil : public SingletonBase<RequestUtil> {
public:
    using Callback = std::function<void()>;
    using KeyList = std::shared_ptr<const std::vector<std::string>>;

    static constexpr std::string_view KOpsConfigurationOk = "KOpsConfigurationOk";
    static constexpr std::string_view KMainUIAllDataOk = "KMainUIAllDataOk";
    static constexpr std::string_view KAppKeyOk = "KAppKeyOk";
    static constexpr std::string_view KReadBookCodesOk = "KReadBookCodesOk";
    static constexpr std::string_view KUserReadBooksCallOk = "KUserReadBooksCallOk";
    static constexpr std::string_view KRewardConfigDataOk = "KRewardConfigDataOk";
    static constexpr std::string_view KAtlasListOk = "KAtlasListOk";
    static constexpr std::string_view KAdsDataListOk = "KAdsDataListOk";
    static constexpr std::string_view KRankHotOk = "KRankHotOk";
    static constexpr std::string_view KRankGoodOk = "KRankGoodOk";
    static constexpr std::string_view KRankNewOk = "KRankNewOk";
    static constexpr std::string_view KQuarnBookUrlOk = "KQuarnBookUrlOk";
    static constexpr std::string_view KAmpABOk = "KAmpABOk";

    // Keys are set once and stay set for the run.
    void SetDataOk(std::string_view key, bool ok);
    bool IsDataOk(std::string_view key) const;
    // True for an empty list.
    bool IsDatasOk(const std::vector<std::string>& keys) const;

    // A one-shot callback at the first dispatch that finds the key ready (never inside this
    // call); a later one for the same key replaces it. With an owner, a gone owner's
    // callback is skipped.
    void WaitForData(std::string_view key, Callback callback, std::optional<LivenessToken> owner = std::nullopt);
    // The same for a list of keys, told apart by the list object, not its contents.
    void WaitForDatas(KeyList keys, Callback callback, std::optional<LivenessToken> owner = std::nullopt);
    // Once per frame: fires at most one single-key and one key-list waiter.
    void Update();

    // The parent and guest start-up loads, fire and forget.
    void RequestData();
    // The classroom child's shorter start-up.
    Task<> RequestDataStudent();
    void GetReadbooks();
    void GetQuarnUI();
    void GetKeyCallBack(const std::string& text);
    void GetUserReadBooksCall(const std::string& text);

private:
    struct Waiter {
        std::string key;  // a single waiter's key
        KeyList keys;     // a list waiter's keys
        Callback callback;
        std::optional<LivenessToken> owner;
        bool armed = false;
    };
    // Entries stay, disarmed, once fired: the order is the first registration's.
    static void Arm(std::vector<Waiter>& table, Waiter waiter, bool sameEntry(const Waiter&, const Waiter&));
    // Fires the first armed and ready waiter of the table, if any.
    void Dispatch(std::vector<Waiter>& table, std::recursive_mutex& lock, bool ready(const RequestUtil&, const Waiter&));
    Task<> RunRequestData();
    void RequestAppKey();

    std::map<std::string, bool, std::less<>> dataOk_;
    std::vector<Waiter> singleWaiters_;
    std::vector<Waiter> listWaiters_;
    std::recursive_mutex singleLock_;
    std::recursive_mutex listLock_;
};

}  // namespace folimo
