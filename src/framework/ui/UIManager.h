#pragma once

#include <string_view>
#include <vector>

#include "framework/event/BaseEventParams.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Camera;
class UIBase;

// What the panel manager tells the layers above it. Each is provided by its subsystem
// (FOLIMO_PROVIDE) and skipped when none is linked in.
// Started when the manager is created, before any screen: it must hear the image events first.
class CatalogueStart {
public:
    virtual void init() = 0;
    virtual ~CatalogueStart() = default;
};

// Told after every open.
class PanelOpenListener {
public:
    virtual void OpenUIEvent(UIBase* panel) = 0;
    virtual ~PanelOpenListener() = default;
};

// Owns the open panels in a stack, keeps closed ones hidden for reuse when asked to,
// and gives every open panel its draw order. Only the bus reaches it: "openUI" opens,
// "closeUIHidden" closes. Panels are keyed by their panel name.
class UIManager : public Component {
public:
    static UIManager* Instance();

    static constexpr int OrderStart = 200;
    static constexpr int OrderInterval = 100;

    Camera* mainCamera = nullptr;
    Node* canvasRoot = nullptr;  // open panels, drawn in the order of their sibling positions
    Node* hiddenRoot = nullptr;  // inactive: a panel moved here is hidden and unsubscribed
    std::vector<Ref<UIBase>> uiStack;     // the top is the back
    std::vector<Ref<UIBase>> hiddenList;  // in the order they were hidden

    void OpenUI(const EventParamsPtr& obj);
    void CloseUIHidden(const EventParamsPtr& obj);

    // The lowest (earliest opened) open panel of that name, or null.
    UIBase* FindUIByUiStack(std::string_view uiname);
    // The panel of that name hidden last, taken out of the hidden list; or null.
    UIBase* FindUIByHiddenList(std::string_view uiname);
    bool CheckOpen(std::string_view uiname);

    void RefreshSortOrder();
    void SetUICanvasOrder(UIBase* ui, int canvasOrder);
    // Closes panels from the top down to the home screen, or all of them without it.
    void BackMainUI();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Panels destroyed by others leave the lists here.
    void DropDestroyed();
    UIBase* Top();  // the live top, or null
};

}  // namespace folimo
