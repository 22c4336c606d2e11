#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engagement/guide/GuideManager.h"
#include "framework/event/BaseEventParams.h"
#include "framework/ui/PanelBaseLogic.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UIManager.h"
#include "support/AppSceneApp.h"

namespace folimo::test {

inline constexpr std::string_view kProbePath = "prefabs/UI/Test/ProbePanel";
inline constexpr std::string_view kNotAPanelPath = "prefabs/UI/Test/NotAPanel";
inline constexpr std::string_view kPing = "ProbePing";

// What a logic module went through, kept in the open data so the test can read it.
struct LogicCounts : PanelBaseData {
    std::vector<std::string> steps;
    int updates = 0, lateUpdates = 0, fixedUpdates = 0;
};

// A panel that counts what the manager does to it and can run panel code inside its
// InitUI and OnClose. Opened with LogicCounts as data it has a logic module.
class ProbePanel : public UIBase {
public:
    int created = 0, registered = 0, unregistered = 0, inits = 0, resumes = 0, closes = 0, pings = 0;
    std::function<void()> onInit, onClose;

    void InitUI(const ObjectPtr& data) override;
    void ResumeUI() override;
    void OnClose() override;
    std::unique_ptr<IPanelBaseLogic> Logic() override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void Ping(const EventParamsPtr&) { ++pings; }

protected:
    void Awake() override;
};

// Stands in for the guide engine and remembers each panel it was told of.
class RecordingGuide : public GuideManager {
public:
    std::vector<UIBase*> opened;
    void OpenUIEvent(UIBase* uiBase) override { opened.push_back(uiBase); }
};

// The app's scene over the fixture layouts, with the guide engine recorded.
class PanelApp : public AppSceneApp {
protected:
    PanelApp();

    UIManager& manager() { return *UIManager::Instance(); }
    // Opens through the bus, as features do; the panel of that name on top, or null.
    ProbePanel* Open(std::string name, std::string_view path = kProbePath, ObjectPtr data = nullptr, int siblingIndex = 0);
    void Close(std::string name, bool hide);
    std::vector<std::string> StackNames();
    static int DrawOrder(const UIBase* panel);

    RecordingGuide* guide = nullptr;
};

}  // namespace folimo::test
