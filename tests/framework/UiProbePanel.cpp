/*
 * Gives the UI tests a panel that counts the calls made on it, a logic module that records its
 * own, and a test base that opens and closes panels over the event bus. The panel's InitUI and
 * OnClose call the base first, then count, then run the test's hook, so a hook finds the base's
 * work done. What an open led to is read back from the manager's stack.
 */
#include "folimo/BuildPaths.h"
#include "UiProbePanel.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/Canvas.h"

namespace folimo::test {

FOLIMO_REGISTER_COMPONENT(ProbePanel);

namespace {
// Writes to the shared data and keeps no counts itself, so a test holding that data can read them
// after the module is gone.
class ProbeLogic : public PanelBaseLogic<ProbePanel, LogicCounts> {
public:
    ProbeLogic(ProbePanel* p, std::shared_ptr<LogicCounts> d) : PanelBaseLogic(p, std::move(d)) {}
    void InitData() override { panelData->steps.push_back("InitData"); }
    void InitUI() override { panelData->steps.push_back("InitUI"); }
    void AddEvent() override { panelData->steps.push_back("AddEvent"); }
    void RemoveEvent() override { panelData->steps.push_back("RemoveEvent"); }
    void Dispose() override {
        // The data is still used after this call, so the base's Dispose has to leave panelData
        // set.
        PanelBaseLogic::Dispose();
        panelData->steps.push_back("Dispose");
    }
    void Update() override { ++panelData->updates; }
    void LateUpate() override { ++panelData->lateUpdates; }
    void FixUpdate() override { ++panelData->fixedUpdates; }
};
}  // namespace

void ProbePanel::Awake() {
    UIBase::Awake();
    ++created;
}

void ProbePanel::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    ++inits;
    // Runs while the manager is still opening this panel, so a panel opened by the hook lands
    // above it.
    if (onInit) onInit();
}

void ProbePanel::ResumeUI() {
    UIBase::ResumeUI();
    ++resumes;
}

void ProbePanel::OnClose() {
    UIBase::OnClose();
    ++closes;
    if (onClose) onClose();
}

std::unique_ptr<IPanelBaseLogic> ProbePanel::Logic() {
    // Missing data or data of another type casts to null, and the panel then has no logic module.
    auto counts = std::dynamic_pointer_cast<LogicCounts>(panelData);
    if (!counts) return nullptr;
    return PanelBaseLogic<ProbePanel, LogicCounts>::Create<ProbeLogic>(this, counts);
}

void ProbePanel::RegisterEventMessage() {
    ++registered;
    BrenvikEventManager::Instance().RegisterEventMessage(kPing, BrenvikEventHandle::Of<&ProbePanel::Ping>(this));
}

void ProbePanel::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    ++unregistered;
    // This handle is built anew, so the bus has to match it to the registered one by method and
    // object.
    BrenvikEventManager::Instance().UnRegisterEventMessage(kPing, BrenvikEventHandle::Of<&ProbePanel::Ping>(this));
}

PanelApp::PanelApp() : AppSceneApp(FOLIMO_TEST_FIXTURES) {
    // The cast is unchecked and holds only if this call creates the manager; one made earlier
    // would be returned instead.
    guide = &static_cast<RecordingGuide&>(
        rt().Singletons().GetOrCreate<GuideManager>([] { return std::make_unique<RecordingGuide>(); }));
    // Drops what the scene logged while starting, so a test sees only its own messages.
    log.Clear();
}

ProbePanel* PanelApp::Open(std::string name, std::string_view path, ObjectPtr data, int siblingIndex) {
    auto params = std::make_shared<OpenUIEventParams>(name, std::string(path));
    params->data = std::move(data);
    params->SiblingIndex = siblingIndex;
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::OPEN_UI, params);
    // Handlers run inside the send, so the stack already shows the outcome here.
    UIBase* top = manager().uiStack.empty() ? nullptr : manager().uiStack.back().get();
    // Null if the open failed over another panel, if something else ended on top, or if the top is
    // no ProbePanel.
    return top && top->uiName == name ? dynamic_cast<ProbePanel*>(top) : nullptr;
}

void PanelApp::Close(std::string name, bool hide) {
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Close_UI,
                                                     std::make_shared<CloseUIEventParams>(std::move(name), hide));
}

std::vector<std::string> PanelApp::StackNames() {
    std::vector<std::string> names;
    // An entry whose panel was destroyed reads as null and shows up under this text instead of
    // being skipped.
    for (const auto& ref : manager().uiStack) names.push_back(ref ? ref->uiName : "(destroyed)");
    return names;
}

int PanelApp::DrawOrder(const UIBase* panel) {
    const auto* canvas = panel->node()->GetComponent<Canvas>();
    // Without overrideSorting the canvas does not use its own order, so that case gives -1 as
    // well.
    return canvas && canvas->overrideSorting ? canvas->sortingOrder : -1;
}

}  // namespace folimo::test
