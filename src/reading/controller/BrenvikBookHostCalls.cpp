// The calls into the native host and the answers it sends back.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/storage/CommonConstance.h"
#include "framework/time/TimeTools.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Runtime.h"
#include "reading/bridge/AndroidResponse.h"
#include "reading/bridge/IAndroidiOSCall.h"
#include "reading/bridge/iOSResponse.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// Joins book and function, so one book can hold a separate callback for each function: "B12" and
// "Load" give "B12_Load".
std::string FuncKey(const std::string& bookCode, std::string_view funcName) {
    return bookCode + "_" + std::string(funcName);
}

// The result travels as the text "True" or "False", not as a JSON boolean, so receivers must
// compare strings.
json::Json ResultObject(bool result) { return json::Json{{"result", result ? "True" : "False"}}; }

void SendText(std::string_view event, const std::string& text) {
    BrenvikEventManager::Instance().SendEventMessage(event, std::make_shared<CommonStringDataEventParams>(text));
}

// The decimal number at the start of text ("12.5" of "12.5GB"); 0 when there is none.
double LeadingNumber(std::string_view text) {
    double value = 0;
    const auto start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    // from_chars does not skip leading blanks, hence the search above. It stops at the first
    // character that is not part of the number, so trailing blanks do no harm.
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan"; the finite check turns both into 0.
    return error == std::errc() && std::isfinite(value) ? value : 0;
}
}  // namespace

// A bridge already set in _sdkLogicImplement wins over the platform's own; otherwise iOS gets its
// bridge and every other platform the Android one. The result can be null, so callers test it
// before use.
IAndroidiOSCall* BrenvikBook::SdkLogicImplement() {
    const bool ios = Application::platform() == RuntimePlatform::IPhonePlayer;
    IAndroidiOSCall* bridge = _sdkLogicImplement;
    if (!bridge) bridge = ios ? static_cast<IAndroidiOSCall*>(iOSResponse::Instance()) : AndroidResponse::Instance();
    // Said once: the device header asks on every request.
    if (!bridge && !std::exchange(bridgeMissingLogged_, true)) PicBookDebug::LogWarning("SDK 未初始化！");
    return bridge;
}

void BrenvikBook::InitSDK(std::string appKey, std::string appSecret) {
    AppKey = std::move(appKey);
    AppSecret = std::move(appSecret);
    if (auto* bridge = SdkLogicImplement()) bridge->InitSDK(AppKey, AppSecret);
}

void BrenvikBook::CallSDKDecompress(const std::shared_ptr<PictureBooks>& book, FuncCallback callback) {
    if (!book) return;
    const std::string code = book->bookCode.value_or("");
    // Registered before the bridge is called, so it is in place even if the host answers during
    // the call.
    BindFunc(code, CommonConstance::BrenvikBookFuncDecompress, std::move(callback));
    if (auto* bridge = SdkLogicImplement()) bridge->Decompress(book->bookName.value_or(""), code);
}

void BrenvikBook::CallSDKGetMomory() {
    if (auto* bridge = SdkLogicImplement()) bridge->GetDeviceMemorey();
}

void BrenvikBook::CallSDKGetRestMemory(MemCallback callback) {
    // There is one slot, so a newer request replaces a callback still waiting. It is filled before
    // the request in case the answer comes back at once.
    memCallback = std::move(callback);
    CallSDKGetMomory();
}

void BrenvikBook::CallSDKDeleteBook(const std::string& bookCode, const std::string& bookName) {
    if (auto* bridge = SdkLogicImplement()) bridge->DeleteBook(bookCode, bookName);
}

std::string BrenvikBook::GetDeviceUID() {
    // Only a non-empty id is kept for good; after an empty answer or without a bridge the next
    // call asks again.
    if (_deviceUid.empty())
        if (auto* bridge = SdkLogicImplement()) _deviceUid = bridge->GetDeviceUID();
    return _deviceUid;
}

void BrenvikBook::AmpAB() {
    if (auto* bridge = SdkLogicImplement()) bridge->AmpAb();
}

void BrenvikBook::GetExperimentVariant() {
    if (auto* bridge = SdkLogicImplement()) bridge->GetExperimentVariant();
}

void BrenvikBook::Share(const std::string& shareText, const std::string& imagePath) {
    if (auto* bridge = SdkLogicImplement()) bridge->ShareCall(shareText, imagePath);
}

void BrenvikBook::ShareUrl(const std::string& shareText, const std::string& imagePath) {
    if (auto* bridge = SdkLogicImplement()) bridge->ShareCallUrl(shareText, imagePath);
}

void BrenvikBook::CallSDKStartMirelBookReader(const std::string& bookName, const std::string& bookCode,
                                              std::shared_ptr<PictureBooks> book) {
    TimeTools::ReadTimeIsGet() = false;
    // The reading state is set before the reader opens. DownLoadOverEvent checks that state and
    // keeps its finish sound quiet while a book is being read.
    RuningBehaviorStateMgr::Instance().ChangeState(BehaviorStatus::Reading, std::move(book));
    const int page = UserMgr::Instance().GetBookRecord(bookCode);
    if (auto* bridge = SdkLogicImplement())
        bridge->StartReader(bookName, bookCode, std::string(CommonConstance::FormalRead), page);
}

void BrenvikBook::SDKCallGetMemory(const std::string& totalMemory, const std::string& AvailableMemory) {
    SendText(BrenvikEventName::totalMemory, totalMemory);
    SendText(BrenvikEventName::surplusMemory, AvailableMemory);
    // The slot is emptied before the callback runs, so it fires once and may itself call
    // CallSDKGetRestMemory without its new callback being wiped.
    if (auto callback = std::exchange(memCallback, nullptr)) callback(ParseDiskSize(AvailableMemory));
}

void BrenvikBook::SDKCallCheckBookIsDownLoad(const std::string& bookCode, bool isDownload) {
    // The callback stays registered after the call, so a later answer for the same book reaches it
    // again.
    if (auto callback = FindFunc(bookCode, CommonConstance::BrenvikBookFuncIsDownloaded)) callback(ResultObject(isDownload));
}

void BrenvikBook::SDKCallExperimentVariant(const std::string& value) {
    if (auto* analytics = AmplitudeUtil::Instance()) analytics->SetABTestValue(value);
}

void BrenvikBook::ShareSdkCall(bool isShare) {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::ShareEnd,
                                                     std::make_shared<CommonBoolDataEventParams>(isShare));
}

void BrenvikBook::BindFunc(const std::string& bookCode, std::string_view funcName, FuncCallback callback) {
    callbackDict[FuncKey(bookCode, funcName)] = std::move(callback);
}

// Returns a copy, so a running callback can rebind its own key without destroying itself. An
// unknown key gives an empty function, which callers must test.
BrenvikBook::FuncCallback BrenvikBook::FindFunc(const std::string& bookCode, std::string_view funcName) const {
    const auto it = callbackDict.find(FuncKey(bookCode, funcName));
    return it == callbackDict.end() ? nullptr : it->second;
}

// Returns whole megabytes. "1.5GB" gives 1.5 * 1024 = 1536, "512 MB" gives 512, "2048KB" gives 2
// and "700KB" gives 0, as 0.68 is cut off. Text with no known unit also gives 0.
std::int64_t BrenvikBook::ParseDiskSize(std::string_view size) {
    std::string upper(size);
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    double megabytes = 0;
    // A lone G is enough, so "12G" and "12GB" read alike, while megabytes and kilobytes need both
    // letters.
    if (const auto g = upper.find('G'); g != std::string::npos)
        megabytes = LeadingNumber(std::string_view(upper).substr(0, g)) * 1024;
    else if (const auto m = upper.find("MB"); m != std::string::npos)
        megabytes = LeadingNumber(std::string_view(upper).substr(0, m));
    else if (const auto k = upper.find("KB"); k != std::string::npos)
        megabytes = LeadingNumber(std::string_view(upper).substr(0, k)) / 1024;
    // Truncated toward zero; a size beyond any disk is unreadable, not a wrapped number.
    return megabytes < 9.0e18 && megabytes > -9.0e18 ? static_cast<std::int64_t>(megabytes) : 0;
}

}  // namespace folimo
