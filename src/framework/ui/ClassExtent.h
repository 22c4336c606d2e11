#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/event/BaseEventParams.h"
#include "framework/event/UIEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/tools/AppUtils.h"
#include "framework/ui/UIManager.h"
#include "platform/runtime/Node.h"

namespace folimo {

class RectTransform;

// The home screen, which lives above the framework, lifts its hearts counter through this.
class RewardLayerPanel {
public:
    virtual void SetUiLayer(UILayerEnum layerEnum) = 0;
    virtual ~RewardLayerPanel() = default;
};

// Shortcuts for any object of the app. The first argument is the caller, which they do
// not use; it keeps call sites reading as the caller's own action.
namespace ClassExtent {

// Opens the panel `name` from the layout `prafab` (when no hidden copy exists).
void openUI(const void* obj, std::string_view prafab, std::string_view name, ObjectPtr data = nullptr);
void openUI(const void* obj, std::shared_ptr<OpenUIEventParams> eventParams);
// Sends the close only while a panel of that name is open.
void closeUI(const void* obj, std::string_view name, bool repeat);

template <class T>
T* getPanel(const void* /*obj*/, std::string_view name) {
    UIManager* manager = UIManager::Instance();
    return manager ? dynamic_cast<T*>(manager->FindUIByUiStack(name)) : nullptr;
}

void sendMessage(const void* obj, std::string_view eventName, EventParamsPtr data = nullptr);
void addEvent(const void* obj, std::string_view eventName, BrenvikEventHandle handle);
void removeEvent(const void* obj, std::string_view eventName, const BrenvikEventHandle& handle);

template <class... Info>
void Log(const void* /*obj*/, const Info&... info) {
    PicBookDebug::Log(info...);
}
template <class... Info>
void LogError(const void* /*obj*/, const Info&... info) {
    PicBookDebug::LogError(info...);
}

// Raises or resets the home screen's hearts counter while the home screen is open.
void SetRewardUiLayer(const void* obj, UILayerEnum uiLayerEnum);

// Adds data under key when the map exists and lacks the key.
template <class Map, class Value>
void AddWithout(Map* dic, const std::string& key, Value data) {
    if (dic && !dic->contains(key)) dic->emplace(key, std::move(data));
}

// Destroys every child of obj, the last one first.
void DeleteAllChild(Node* obj);
RectTransform* rectTransform(Node* transform);

template <class T>
T* GetOrAddComponent(Node* obj) {
    return obj ? obj->GetOrAddComponent<T>() : nullptr;
}

}  // namespace ClassExtent

}  // namespace folimo
