/*
 * Gives calling code one-line access to the event bus and to the open panels. Opening and closing
 * are only sent as events here; the panel manager listens for them and does the work. closeUI and
 * SetRewardUiLayer look at the manager's stack first, so they do nothing without a manager or a
 * matching open panel.
 */
#include "framework/ui/ClassExtent.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"

namespace folimo::ClassExtent {

void openUI(const void* obj, std::string_view prafab, std::string_view name, ObjectPtr data) {
    auto params = std::make_shared<OpenUIEventParams>(std::string(name), std::string(prafab));
    params->data = std::move(data);
    openUI(obj, std::move(params));
}

void openUI(const void* /*obj*/, std::shared_ptr<OpenUIEventParams> eventParams) {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OPEN_UI, std::move(eventParams));
}

void closeUI(const void* /*obj*/, std::string_view name, bool repeat) {
    UIManager* manager = UIManager::Instance();
    // Only the open stack counts, so a panel parked for reuse is not closed again. Without this
    // test the manager would still handle the event, match nothing and call ResumeUI on its top
    // panel.
    if (!manager || !manager->FindUIByUiStack(name)) return;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Close_UI,
                                                     std::make_shared<CloseUIEventParams>(std::string(name), repeat));
}

void sendMessage(const void* /*obj*/, std::string_view eventName, EventParamsPtr data) {
    BrenvikEventManager::Instance().SendEventMessage(eventName, std::move(data));
}

void addEvent(const void* /*obj*/, std::string_view eventName, BrenvikEventHandle handle) {
    BrenvikEventManager::Instance().RegisterEventMessage(eventName, std::move(handle));
}

void removeEvent(const void* /*obj*/, std::string_view eventName, const BrenvikEventHandle& handle) {
    BrenvikEventManager::Instance().UnRegisterEventMessage(eventName, handle);
}

void SetRewardUiLayer(const void* obj, UILayerEnum uiLayerEnum) {
    // The lookup casts to RewardLayerPanel, so home is also null when the open panel of that name
    // does not implement the interface.
    if (auto* home = getPanel<RewardLayerPanel>(obj, UILayoutConstants::MainUIName)) home->SetUiLayer(uiLayerEnum);
}

void DeleteAllChild(Node* obj) {
    if (!obj) return;
    const auto children = obj->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Node::Destroy(*it);
}

RectTransform* rectTransform(Node* transform) { return transform ? &transform->rectTransform() : nullptr; }

}  // namespace folimo::ClassExtent
