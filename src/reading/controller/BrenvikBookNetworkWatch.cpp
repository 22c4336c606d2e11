// Each frame's drive of the listed installers and the watch on the network they depend on.
#include <algorithm>

#include "framework/event/BaseEventParams.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"

namespace folimo {

namespace {
// About every 2 s at 60 frames a second.
constexpr std::int32_t kNetworkCheckFrames = 120;
}  // namespace

void BrenvikBook::DriveTransfers() {
    // Paused transfers restart only once every worker has let go of its partial file.
    if (needRestartDownloaders &&
        std::all_of(_downloaders.begin(), _downloaders.end(), [](const auto& d) { return d->IsCancelOk(); })) {
        needRestartDownloaders = false;
        RestartDownloaders();
    }
    ForEachDownloader([](QuarnBookDownloader& d) { d.UpdateDownloadManager(); });
    WatchNetwork();
}

void BrenvikBook::WatchNetwork() {
    if (++steps % kNetworkCheckFrames != 0) return;
    const NetworkStatus now = NetWorkUtil::Instance().getNetworkStatus();
    if (now != currNetType) {
        currNetType = now;
        OnNetworkChanged();
    } else if (askMobileDataAgain_) {
        AskMobileData();
    }
}

void BrenvikBook::OnNetworkChanged() {
    askMobileDataAgain_ = false;
    switch (currNetType) {
    case NetworkStatus::None:
        // Downloading installers react to the event themselves.
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::NetworkUnavailable));
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::NetworkUnavailable,
                                                         std::make_shared<BaseEventParams>());
        break;
    case NetworkStatus::FlowNetWork:
        ForEachDownloader([](QuarnBookDownloader& d) { d.PauseDownload(); });
        AskMobileData();
        break;
    case NetworkStatus::WIFINetWork:
        ForEachDownloader([](QuarnBookDownloader& d) { d.PauseDownload(); });
        needRestartDownloaders = true;
        break;
    }
}

void BrenvikBook::AskMobileData() {
    // Nothing listed, nothing to confirm.
    if (_downloaders.empty()) {
        askMobileDataAgain_ = false;
        return;
    }
    const bool opened = CommonToastTool::OpenDownloadNetworkTip(
        BindToLife(Liveness(), [this](bool yes) { OnMobileDataAnswer(yes); }, "mobile-data answer"));
    askMobileDataAgain_ = !opened;
}

void BrenvikBook::OnMobileDataAnswer(bool yes) {
    if (yes) {
        needRestartDownloaders = true;
        return;
    }
    ForEachDownloader([](QuarnBookDownloader& d) { d.CancelDownload(); });
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::HideDownload);
}

}  // namespace folimo
