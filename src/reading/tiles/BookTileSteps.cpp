/*
 * Gives book tiles their waiting text, a one-shot sound and the network check in front of a
 * download. The check reads the network state once per call and then refuses, asks the child, or
 * runs the callback at once, so a caller hands over its next step instead of waiting for a result.
 */
#include "reading/tiles/BookTileSteps.h"

#include <memory>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/request/NetWorkUtil.h"
#include "platform/runtime/Component.h"

namespace folimo::BookTileSteps {

// The cast drops the fraction instead of rounding: 42.9 gives "waiting 42%".
std::string WaitingText(float percent) { return "waiting " + std::to_string(static_cast<int>(percent)) + "%"; }

void PlayOnce(std::string_view sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayClipByPath(sound, false, 1, nullptr);
}

void CheckNetworkThen(const Component& tile, std::function<void()> goOn) {
    switch (NetWorkUtil::Instance().getNetworkStatus()) {
    case NetworkStatus::None:
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::NetworkUnavailable));
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::NetworkUnavailable,
                                                         std::make_shared<BaseEventParams>());
        return;
    case NetworkStatus::FlowNetWork:
        // The answer may come after the tile is gone, so the callback is bound to the tile's
        // liveness and owns goOn by move.
        CommonToastTool::OpenDownloadNetworkTip(BindToLife(
            tile.Liveness(),
            [goOn = std::move(goOn)](bool yes) {
                if (yes)
                    goOn();
                else
                    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::HideDownload);
            },
            "carrier-data answer of a book tile"));
        return;
    case NetworkStatus::WIFINetWork:
        goOn();
        return;
    }
}

}  // namespace folimo::BookTileSteps
