/*
 * Shows the message of the request layer's last failure and, on the again button, has that layer
 * repeat the request. The open and each ChangeNetWorkState event both go through ShowError, so a
 * new failure replaces the message in the dialog already showing. The guard is held from InitUI
 * until OnClose, whichever way the dialog closes.
 */
#include "framework/ui/toast/NetWorkTipUI.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Provider.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(NetWorkTipUI);
FOLIMO_REGISTER_UI_ACTION(NetWorkTipUI, AgainButtonClicked);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<NetWorkTipUI>("NetWorkTipUI").Field("text", &NetWorkTipUI::text);
    return true;
}();
}  // namespace

void NetWorkTipUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    ShowError();
}

void NetWorkTipUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::ChangeNetWorkState,
                                                         BrenvikEventHandle::Of<&NetWorkTipUI::ChangeNetWorkState>(this));
}

void NetWorkTipUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    // Names the same method and object as the registration above; the two must change together, or
    // the handler registered there is not the one taken off here.
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::ChangeNetWorkState,
                                                           BrenvikEventHandle::Of<&NetWorkTipUI::ChangeNetWorkState>(this));
}

void NetWorkTipUI::ChangeNetWorkState(const EventParamsPtr&) { ShowError(); }

void NetWorkTipUI::ShowError() {
    // Held before the source is looked up, so the dialog keeps others away even when it has no
    // message to set. Holding again on a later event changes nothing.
    tipGuard_.Hold();
    auto* net = Provider<NetworkTipSource>::Find();
    if (text && net) text->SetKey(net->LastErrorKey());
}

void NetWorkTipUI::AgainButtonClicked() {
    // Sent while the flag is still held: a request that finds no network at once opens no second dialog.
    if (auto* net = Provider<NetworkTipSource>::Find()) net->ReQuest();
    CloseUIDestroy();
}

void NetWorkTipUI::OnClose() {
    UIBase::OnClose();
    tipGuard_.Release();
}

}  // namespace folimo
