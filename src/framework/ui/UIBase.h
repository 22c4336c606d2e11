#pragma once

#include <memory>
#include <string>

#include "framework/ui/IPanelBaseLogic.h"
#include "framework/ui/PanelBaseData.h"
#include "platform/runtime/Cancellation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/TaskScheduler.h"

namespace folimo {

// The base of every panel: the component on a panel layout's root. The panel manager
// opens, pauses, resumes and closes it; the panel is subscribed to its events exactly
// while it is active in the scene. Subclasses that override Awake or OnDestroy call the
// base first.
class UIBase : public Component {
public:
    UIBase() = default;
    // A copy of a layout's panel starts fresh: its own token source, no names, no data.
    UIBase(const UIBase& other) : Component(other) {}

    // Cancelled and replaced whenever the manager closes the panel, and cancelled when it
    // is destroyed, so waits taking Ct end with the panel and a reused panel waits anew.
    CancellationTokenSource Cts;
    CancellationToken Ct() const { return Cts.Token(); }
    static constexpr TaskScheduler::Phase DelayTiming = TaskScheduler::Phase::Update;

    std::string uiName;
    std::string beforeUIName;  // empty when the stack was empty
    bool IsUiPause() const { return isUIPause; }
    std::shared_ptr<IPanelBaseLogic> logic;  // from Logic() at each InitUI
    std::shared_ptr<PanelBaseData> panelData;

    virtual void InitUI(const ObjectPtr& data);
    virtual void InitData(const ObjectPtr& data);
    virtual void PauseUI();
    virtual void ResumeUI();
    virtual void CloseUIDestroy();
    virtual void CloseUIToHide();
    virtual std::unique_ptr<IPanelBaseLogic> Logic();
    virtual void RegisterEventMessage();
    virtual void UnRegisterEventMessage();
    virtual void OnClose();

protected:
    void Awake() override;
    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() override;

    bool isUIPause = false;

private:
    // Disposed at once; freed once the current callback is over, since the module's own
    // code may be what closed the panel.
    void ReleaseLogic();
};

}  // namespace folimo
