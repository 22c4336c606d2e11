#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/SingletonBase.h"

namespace folimo {

// The start-up data loads and the readiness keys that screens wait on.
class RequestUtil : public SingletonBase<RequestUtil> {
public:
    static constexpr std::string_view KAdsDataListOk = "KAdsDataListOk";
    static constexpr std::string_view KAtlasListOk = "KAtlasListOk";
    static constexpr std::string_view KRankHotOk = "KRankHotOk";
    static constexpr std::string_view KRankGoodOk = "KRankGoodOk";
    static constexpr std::string_view KRankNewOk = "KRankNewOk";

    // Keys are set once and stay set for the run.
    void SetDataOk(std::string_view key, bool ok);
    bool IsDataOk(std::string_view key) const;
    // True for an empty list.
    bool IsDatasOk(const std::vector<std::string>& keys) const;

    // A one-shot callback once the key is ready; a later one for the same key replaces it.
    void WaitForData(std::string_view key, std::function<void()> callback);
    // The parent and guest start-up loads, fire and forget.
    void RequestData();

private:
    std::map<std::string, bool, std::less<>> dataOk_;
};

}  // namespace folimo
