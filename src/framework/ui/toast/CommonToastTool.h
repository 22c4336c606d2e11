#pragma once

#include <functional>
#include <memory>
#include <string>

namespace folimo {

class BaseEventParams;

// How every feature reports a short message or asks a simple question: each opener sends
// "openUI" for its panel. Main thread only.
class CommonToastTool {
public:
    using Action = std::function<void()>;
    using Answer = std::function<void(bool)>;

    // Set for the rest of the run once the parental gate has been passed.
    static bool& lockIsOver();
    // Whether the book-opening wait panel was last asked to open.
    static bool& StartReadWaitAnimIsOpen();

    static void ShowCommonToast(std::string text);
    static void ShowCommToastByKey(std::string key);
    // Dropped, its action never run, while a guarded dialog shows; otherwise it guards.
    static void OpenSingleBtnTip(std::string key, Action closed);
    // Always opens: the right button runs closed, the left one confirm.
    static void OpenDoubleBtnTip(std::string key, Action closed, Action confirm);
    // The mobile-data confirmation; false (and callback never called) when it did not open.
    static bool OpenDownloadNetworkTip(Answer callback);
    static void OpenCloseStartWaitAnim(bool open);
    static void OpenWebPage(std::string url, bool islandscape);
    // The gate until it was passed once in this run; then the action runs at once.
    static void OpenLockPanel(Action action);
    // The gate every time while the ops switch asks for it.
    static void OpenLockPanelNoConditions(Action action);

private:
    struct State;
    static State& Get();
    static void OnLockIsSuccess(const std::shared_ptr<BaseEventParams>& obj);
    static void ShowLockPanel(Action action);
};

}  // namespace folimo
