/*
 * Turns simple calls into panel opens: each opener packs its arguments into the data object its
 * panel expects and sends it with the panel's path and name. Dialogs that must not overlap pass
 * through OpenGuarded, which looks at the shared network flag first. Two flags live in the
 * per-runtime State: whether the parental gate was passed, set by the LockIsSuccess event, and
 * whether the book-opening wait was asked for. Every public method reaches Get, which registers
 * the handler of that event on the first use.
 */
#include "framework/ui/toast/CommonToastTool.h"

#include <algorithm>

#include "framework/core/BookControllerInfo.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/UIEventParams.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "platform/json/Json.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// Kept among the runtime's statics rather than in plain C++ statics, so a new runtime begins with
// both flags false and registers its own handler.
struct CommonToastTool::State {
    bool lockIsOver = false;
    bool startReadWaitAnimIsOpen = false;
};

namespace {
// Counts the open stack only: a closed panel kept in hiddenList does not count, and entries whose
// panel is gone are skipped. Without a manager the count is 0 before and after an open, so
// OpenAndCheck reports false.
std::size_t OpenCount(std::string_view name) {
    UIManager* manager = UIManager::Instance();
    if (!manager) return 0;
    return static_cast<std::size_t>(std::count_if(manager->uiStack.begin(), manager->uiStack.end(),
                                                  [name](const Ref<UIBase>& p) { return p && p->uiName == name; }));
}

// Whether a panel of that name was added by this open (another copy may already show).
bool OpenAndCheck(std::string_view path, std::string_view name, ObjectPtr data) {
    // The count is compared, not mere presence: with one copy already showing, a successful open
    // goes from 1 to 2 and gives true, while a failed one stays at 1 and gives false. It is read
    // right after openUI, so the answer depends on the open being handled before that call
    // returns.
    const std::size_t before = OpenCount(name);
    ClassExtent::openUI(nullptr, path, name, std::move(data));
    return OpenCount(name) > before;
}

// Opens one of the dialogs that share the network tip's flag unless one shows; the opened
// dialog holds the flag itself, so one that could not open blocks nothing.
bool OpenGuarded(std::string_view path, std::string_view name, ObjectPtr data) {
    if (NetworkTipGuard::Showing()) return false;
    return OpenAndCheck(path, name, std::move(data));
}
}  // namespace

CommonToastTool::State& CommonToastTool::Get() {
    // The gate's success handler is registered with the first use, once per run.
    return Runtime::Require().Statics().GetOrCreate<State>([] {
        // Registered inside the factory, which runs only when no State exists yet. Registering in
        // Get itself would add the handler again on every call.
        BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::LockIsSuccess,
                                                             BrenvikEventHandle::Of<&CommonToastTool::OnLockIsSuccess>());
        return std::make_unique<State>();
    });
}

bool& CommonToastTool::lockIsOver() { return Get().lockIsOver; }
bool& CommonToastTool::StartReadWaitAnimIsOpen() { return Get().startReadWaitAnimIsOpen; }

void CommonToastTool::OnLockIsSuccess(const std::shared_ptr<BaseEventParams>&) { Get().lockIsOver = true; }

void CommonToastTool::ShowCommonToast(std::string text) {
    // Called for its side effect: whichever opener comes first gets the gate's success handler
    // registered, even if it needs neither flag.
    Get();
    ClassExtent::openUI(nullptr, UILayoutConstants::CommonToastUIPath, UILayoutConstants::CommonToastUIName,
                        MakeBox(std::move(text)));
}

void CommonToastTool::ShowCommToastByKey(std::string key) {
    Get();
    ClassExtent::openUI(nullptr, UILayoutConstants::CommonToastUIByKeyPath, UILayoutConstants::CommonToastUIByKeyName,
                        MakeBox(std::move(key)));
}

void CommonToastTool::OpenSingleBtnTip(std::string key, Action closed) {
    Get();
    auto data = std::make_shared<CommonEventData>();
    data->data1 = MakeBox(std::move(key));
    data->data2 = MakeBox(std::move(closed));
    // data3 stays null, and that is what makes CommonOkTip take its one-button form and hold the
    // flag that OpenGuarded looks at.
    OpenGuarded(UILayoutConstants::CommonSingleOkTipNameUI, UILayoutConstants::CommonSingleOkTipName, std::move(data));
}

void CommonToastTool::OpenDoubleBtnTip(std::string key, Action closed, Action confirm) {
    Get();
    auto data = std::make_shared<CommonEventData>();
    data->data1 = MakeBox(std::move(key));
    data->data2 = MakeBox(std::move(closed));
    // A non-null data3 makes CommonOkTip show its left button and skip the guard. That form never
    // holds the flag, so it is opened without asking for it.
    data->data3 = MakeBox(std::move(confirm));
    ClassExtent::openUI(nullptr, UILayoutConstants::CommonSingleOkTipNameUI, UILayoutConstants::CommonSingleOkTipName,
                        std::move(data));
}

bool CommonToastTool::OpenDownloadNetworkTip(Answer callback) {
    Get();
    auto data = std::make_shared<CommonActionBoolEventParams>();
    data->action = std::move(callback);
    // The result lets the caller go on by itself when the question was not put: the callback is
    // dropped along with the data.
    return OpenGuarded(UILayoutConstants::DownloadNetworkTipPath, UILayoutConstants::DownloadNetworkTipName,
                       std::move(data));
}

void CommonToastTool::OpenCloseStartWaitAnim(bool open) {
    bool& isOpen = Get().startReadWaitAnimIsOpen;
    // Only a repeated open is dropped. A close is sent even when the flag is already false, so a
    // panel that is still up for another reason goes away too.
    if (open && isOpen) return;
    // Set before the panel is asked for, so a second request made while the first is being handled
    // is dropped. OpenBookWaitTip::OnClose sets it back to false when the panel closes without
    // this method.
    isOpen = open;
    if (open) {
        ClassExtent::openUI(nullptr, UILayoutConstants::OpenBookWaitTipUIPath, UILayoutConstants::OpenBookWaitTipUIName);
        return;
    }
    ClassExtent::sendMessage(nullptr, BrenvikEventName::Close_UI,
                             std::make_shared<CloseUIEventParams>(std::string(UILayoutConstants::OpenBookWaitTipUIName), false));
}

void CommonToastTool::OpenWebPage(std::string url, bool islandscape) {
    Get();
    // WebViewPanel looks up exactly these two names. With islandscape true the page keeps the
    // current orientation; with false the screen turns to portrait until the page closes.
    json::Json page = json::Json::object();
    page["url"] = std::move(url);
    page["islandscape"] = islandscape;
    ClassExtent::openUI(nullptr, UILayoutConstants::WebPanelPath, UILayoutConstants::WebPanelName, MakeBox(std::move(page)));
}

void CommonToastTool::OpenLockPanel(Action action) {
    if (!Get().lockIsOver) return ShowLockPanel(std::move(action));
    if (action) action();
}

void CommonToastTool::OpenLockPanelNoConditions(Action action) {
    Get();
    // Without a book controller the ops configuration has not spoken: its default holds.
    const auto* book = Provider<BookControllerInfo>::Find();
    // Only the value 1 asks for the gate; any other runs the action at once. lockIsOver is not
    // looked at, so having passed the gate earlier does not skip it here.
    if ((book ? book->ParentLockConfig() : 1) == 1) return ShowLockPanel(std::move(action));
    if (action) action();
}

// The action travels to the panel as its open data and is not run here. This class learns of a
// passed gate only through the LockIsSuccess event.
void CommonToastTool::ShowLockPanel(Action action) {
    ClassExtent::openUI(nullptr, UILayoutConstants::LockPath, UILayoutConstants::LockUIName, MakeBox(std::move(action)));
}

}  // namespace folimo
