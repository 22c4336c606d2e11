#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/BookControllerInfo.h"
#include "net/request/NetWorkUtil.h"
#include "platform/json/Json.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"
#include "reading/controller/DownloadInfo.h"
#include "reading/controller/FuncInfo.h"

namespace folimo {

class IAndroidiOSCall;
class QuarnBookDownloader;
struct PictureBooks;

// The book controller, a component of the app's scene: it drives the book downloads and
// watches the network each frame, runs the actions worker threads post, makes the calls
// into the native host and routes its answers. It also keeps the settings of the ops
// configuration that other screens read. Main thread only, but for RunFuncInMainThread.
class BrenvikBook : public Component, public BookControllerInfo {
public:
    using FuncCallback = std::function<void(const json::Json&)>;
    using MemCallback = std::function<void(std::int64_t megabytes)>;

    // The controller of the scene, or null before it is created.
    static BrenvikBook* Instance();
    // Mirel books may be downloaded from the app's own server.
    static bool& CanUseBVDownload();

    // Main-thread queue: any thread; the action runs in the next frame's drain.
    void RunFuncInMainThread(FuncInfo::Action action, FuncInfo::Param param);

    // Download queue.
    void AddDownloadInfo(std::shared_ptr<DownloadInfo> job);
    std::shared_ptr<DownloadInfo> FindDownloadInfo(const std::string& bookCode) const;
    bool DownloadListIsFull() const { return downloadQueue.size() > 5; }
    void RemoveDownloadInfo(const std::string& bookCode);

    // Installer registry: a listed installer is kept alive and polled every frame.
    void AddDownloader(const std::shared_ptr<QuarnBookDownloader>& downloader);
    void RemoveDownloader(const QuarnBookDownloader* downloader);
    void RestartDownloaders();

    void BindBookItem(const std::string& bookCode, std::shared_ptr<PictureBooks> book);
    std::shared_ptr<PictureBooks> FindBookItem(const std::string& bookCode) const;

    // Completion bookkeeping.
    void DownLoadOverEvent(const std::shared_ptr<PictureBooks>& book);
    void SDKCallDownloadOver(const std::string& bookCode);
    void SDKCallDownloading(const std::string& bookCode, const std::string& progress);
    void SDKCallDecompress(const std::string& bookCode, bool result);

    // Calls into the host.
    // Keeps the reader key in memory (never logged) and hands it to the host.
    void InitSDK(std::string appKey, std::string appSecret);
    void CallSDKDecompress(const std::shared_ptr<PictureBooks>& book, FuncCallback callback);
    void CallSDKGetMomory();
    // The callback hears the free megabytes once; a later query replaces a pending one.
    void CallSDKGetRestMemory(MemCallback callback);
    void CallSDKDeleteBook(const std::string& bookCode, const std::string& bookName);
    // The host's device id, asked only while none is known; "" while the host gives none.
    std::string GetDeviceUID() override;
    void AmpAB();
    void GetExperimentVariant();
    void Share(const std::string& shareText, const std::string& imagePath);
    void ShareUrl(const std::string& shareText, const std::string& imagePath);
    void CallSDKStartMirelBookReader(const std::string& bookName, const std::string& bookCode,
                                     std::shared_ptr<PictureBooks> book);

    // Reading (src/reading/session). Opens a Mirel book in the host's reader once the
    // network and the start-up data allow it; its wait panel stays up at most 15 s.
    Task<> StartReader(std::shared_ptr<PictureBooks> book);
    Task<> StartReader(std::string bookCode, std::string bookName, std::shared_ptr<PictureBooks> book);
    // The host's answer: its reader did or did not open.
    void SDKCallStartReader(bool success);
    // The host's report of the page being read, kept while the reading lasts.
    void SaveCurrentLookPage(const std::string& bookCode, int page);
    // Ends any reading; a finished book leads to the end-of-book page, or to the classroom
    // end page for a child in class.
    Task<> ReadOver(std::string bookCode, bool isReadFinish);

    // Answers from the host.
    void SDKCallGetMemory(const std::string& totalMemory, const std::string& AvailableMemory);
    void SDKCallCheckBookIsDownLoad(const std::string& bookCode, bool isDownload);
    void SDKCallExperimentVariant(const std::string& value);
    void ShareSdkCall(bool isShare);

    // Host answers that carry only a book code find their callback here; a later bind replaces.
    void BindFunc(const std::string& bookCode, std::string_view funcName, FuncCallback callback);
    FuncCallback FindFunc(const std::string& bookCode, std::string_view funcName) const;

    // Megabytes in a host's size text ("12.5GB", "512MB", "800KB"); 0 when unreadable.
    static std::int64_t ParseDiskSize(std::string_view size);

    // The host bridge of the platform setting; null (with an error log) while there is none.
    IAndroidiOSCall* SdkLogicImplement();
    // Stands in a bridge. Not owned: the bridge outlives the controller or is reset before it goes.
    void SetSdkLogicImplement(IAndroidiOSCall* bridge) { _sdkLogicImplement = bridge; }

    std::string Version;
    std::string AppKey;
    std::string AppSecret;

    int checkinPopupConfig = 1;
    int parentLockConfig = 1;
    std::string countryCodeString = "US";
    int registRewardsConfig = 0;
    int popWindowType = 0;
    int popWindowIndex = 0;

    std::vector<std::shared_ptr<DownloadInfo>> downloadQueue;
    static constexpr std::int32_t MaxThreadCount = 2;
    std::int32_t steps = 0;
    NetworkStatus currNetType = NetworkStatus::WIFINetWork;
    bool needRestartDownloaders = false;
    MemCallback memCallback;

    int ParentLockConfig() const override { return parentLockConfig; }

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The frame's steps, in their order.
    void DriveTransfers();
    void WatchNetwork();
    void StartQueuedJob();

    void OnNetworkChanged();
    void AskMobileData();
    void OnMobileDataAnswer(bool yes);
    // Every listed installer that is still listed when its turn comes: a call may remove any.
    void ForEachDownloader(const std::function<void(QuarnBookDownloader&)>& fn);
    bool IsListed(const QuarnBookDownloader* downloader) const;

    IAndroidiOSCall* _sdkLogicImplement = nullptr;
    std::string _deviceUid;
    std::map<std::string, std::shared_ptr<PictureBooks>> dictBookCode2BookItem;
    std::map<std::string, FuncCallback, std::less<>> callbackDict;
    std::vector<std::shared_ptr<QuarnBookDownloader>> _downloaders;
    std::map<std::string, std::shared_ptr<QuarnBookDownloader>> _downloadersDict;
    FuncQueue funcQueue;
    // Carrier data with installers listed, and the confirmation could not open: ask at the next check.
    bool askMobileDataAgain_ = false;
    bool bridgeMissingLogged_ = false;
};

}  // namespace folimo
