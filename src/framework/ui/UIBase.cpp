/*
 * Runs the steps of a panel's life that all panels share: taking the open data, creating the logic
 * module and subscribing while enabled. The two close methods only send a request; the manager
 * handles the event and calls OnClose back.
 */
#include "framework/ui/UIBase.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

void UIBase::InitUI(const ObjectPtr& data) {
    // Data comes first so that Logic() can build its module from the new panelData. The module of
    // an earlier open is disposed before its successor is created.
    InitData(data);
    isUIPause = false;
    ReleaseLogic();
    logic = Logic();
}

void UIBase::InitData(const ObjectPtr& data) {
    // Opening without data keeps the panelData of the last open, while data of another type sets
    // it to null.
    if (data) panelData = std::dynamic_pointer_cast<PanelBaseData>(data);
}

void UIBase::PauseUI() { isUIPause = true; }
void UIBase::ResumeUI() { isUIPause = false; }

void UIBase::CloseUIDestroy() {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Close_UI,
                                                     std::make_shared<CloseUIEventParams>(uiName, false));
}

void UIBase::CloseUIToHide() {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Close_UI,
                                                     std::make_shared<CloseUIEventParams>(uiName, true));
}

std::unique_ptr<IPanelBaseLogic> UIBase::Logic() { return nullptr; }

void UIBase::RegisterEventMessage() {}

void UIBase::UnRegisterEventMessage() {
    if (logic) logic->RemoveEvent();
}

void UIBase::OnClose() { ReleaseLogic(); }

void UIBase::Awake() { isUIPause = false; }
void UIBase::OnEnable() { RegisterEventMessage(); }
void UIBase::OnDisable() { UnRegisterEventMessage(); }

void UIBase::OnDestroy() {
    Cts.Cancel();
    ReleaseLogic();
}

void UIBase::ReleaseLogic() {
    if (!logic) return;
    logic->Dispose();
    // Emptying the member makes a second call, such as OnDestroy after OnClose, do nothing. The
    // posted closure keeps the module alive until the main queue has run it; with no current
    // runtime this reference ends on return.
    std::shared_ptr<IPanelBaseLogic> retired = std::move(logic);
    if (Runtime* rt = Runtime::Current()) rt->MainQueue().Post([retired] {});
}

}  // namespace folimo
