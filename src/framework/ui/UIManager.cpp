/*
 * Turns open and close events into a stack of panels under one canvas. Opening reuses a parked
 * panel or instantiates its layout, pauses the former top, pushes the panel and then runs its
 * InitUI. Closing takes every panel of the given name off the stack, parks or destroys it, and
 * resumes whatever is on top afterwards. The events are handled only between OnEnable and
 * OnDisable. Panel code can send further events from inside these steps, so the stack must be in
 * order before that code is called.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>
#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/resources/ResourcesMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/runtime/StableSort.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(UIManager);

namespace {
struct InstanceCell {
    UIManager* instance = nullptr;
};
}  // namespace

UIManager* UIManager::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void UIManager::Awake() {
    RuntimeStatic<InstanceCell>::Get().instance = this;
    // First of every handler of the image events, so a screen finds each loaded image cached.
    if (auto* catalogue = Provider<CatalogueStart>::Find()) catalogue->init();
}

void UIManager::OnEnable() {
    auto& bus = BrenvikEventManager::Instance();
    bus.RegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&UIManager::OpenUI>(this));
    bus.RegisterEventMessage(BrenvikEventName::Close_UI, BrenvikEventHandle::Of<&UIManager::CloseUIHidden>(this));
}

void UIManager::OnDisable() {
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::OPEN_UI, BrenvikEventHandle::Of<&UIManager::OpenUI>(this));
    bus.UnRegisterEventMessage(BrenvikEventName::Close_UI, BrenvikEventHandle::Of<&UIManager::CloseUIHidden>(this));
}

void UIManager::OnDestroy() {
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    // Cleared only while it still points here, so a manager that woke later keeps its place when
    // this one is destroyed.
    if (cell.instance == this) cell.instance = nullptr;
}

void UIManager::OpenUI(const EventParamsPtr& obj) {
    const auto* p = dynamic_cast<const OpenUIEventParams*>(obj.get());
    if (!p) {
        PicBookDebug::LogError("open UI without its parameters");
        return;
    }
    PicBookDebug::Log("open UI : ", p->UIName(), "----path:", p->UIPath());
    if (!canvasRoot) {
        PicBookDebug::LogError("UI : ", p->UIPath(), " has no canvas to open in");
        return;
    }
    // Creation and activation below run panel code (Awake, RegisterEventMessage): a panel
    // that panel code opens from there is pushed first, so this one lands above it.
    UIBase* panel = FindUIByHiddenList(p->UIName());
    if (panel) {
        // A parked panel is matched by name alone; the layout path of the event is not used for
        // it.
        panel->node()->SetParent(canvasRoot, false);
    } else {
        const Node* layout = ResourcesMgr::Instance().LoadPanelObject(p->UIPath());
        // The component is looked for on the layout before it is instantiated, so a layout without
        // one leaves no stray node under the canvas.
        if (layout && layout->GetComponent<UIBase>()) panel = Node::Instantiate(*layout, canvasRoot)->GetComponent<UIBase>();
    }
    if (!panel) {
        PicBookDebug::LogError("UI : ", p->UIPath(), " No UIBase added!");
        return;
    }
    Node* node = panel->node();
    // The requested index is an offset from where the node stands: at index 4 an offset of -1
    // gives 3, while at index 1 an offset of -3 gives -2, which is raised to 0.
    node->SetSiblingIndex(std::max(node->GetSiblingIndex() + p->SiblingIndex, 0));
    panel->uiName = p->UIName();
    // The top is read before the push below; afterwards it would be the new panel, which would
    // then pause itself and record its own name.
    if (UIBase* top = Top()) {
        panel->beforeUIName = top->uiName;
        top->PauseUI();
    } else {
        panel->beforeUIName.clear();
    }
    // The stack keeps the order of opening, while sorting follows the sibling index, so a panel
    // opened with a negative offset can be the top of the stack and still sort below others.
    uiStack.emplace_back(panel);
    RefreshSortOrder();
    // A panel that InitUI opens lands on top of this one.
    panel->InitUI(p->Data());
    if (auto* guide = Provider<PanelOpenListener>::Find()) guide->OpenUIEvent(panel);
}

void UIManager::CloseUIHidden(const EventParamsPtr& obj) {
    const auto* p = dynamic_cast<const CloseUIEventParams*>(obj.get());
    if (!p) {
        PicBookDebug::LogError("close UI without its parameters");
        return;
    }
    const std::string name = p->UIName();
    const bool hide = p->IsRepeat();
    // The walk goes over a copy because OnClose may open or close panels, which would invalidate
    // iterators into uiStack.
    const std::vector<Ref<UIBase>> walk = uiStack;
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        UIBase* panel = it->get();
        if (!panel || panel->uiName != name) continue;
        // Each panel leaves the stack before its OnClose runs, so a close sent from there
        // does not close it twice, and a panel opened from there lands on top of the
        // panels still open and stays open after this close.
        const auto live = std::find(uiStack.begin(), uiStack.end(), *it);
        if (live == uiStack.end()) continue;
        uiStack.erase(live);
        panel->OnClose();
        // Cancelling comes after OnClose, so a wait that OnClose starts with the panel's token is
        // cancelled too. The fresh source then serves the next open.
        panel->Cts.Cancel();
        panel->Cts = CancellationTokenSource();
        if (hide) {
            panel->node()->SetParent(hiddenRoot, false);
            hiddenList.emplace_back(panel);
        } else {
            Node::Destroy(panel->node());
        }
    }
    // This runs even when no panel matched or the closed one lay below the top, so ResumeUI must
    // tolerate a panel that was not paused.
    if (UIBase* top = Top()) top->ResumeUI();
}

UIBase* UIManager::FindUIByUiStack(std::string_view uiname) {
    for (const auto& ref : uiStack)
        if (UIBase* panel = ref.get(); panel && panel->uiName == uiname) return panel;
    return nullptr;
}

// Unlike the stack lookup, this removes the panel it finds, handing it over to the caller. The
// most recently parked one is taken first.
UIBase* UIManager::FindUIByHiddenList(std::string_view uiname) {
    for (auto it = hiddenList.rbegin(); it != hiddenList.rend(); ++it) {
        UIBase* panel = it->get();
        if (!panel || panel->uiName != uiname) continue;
        // A reverse iterator's base() is one past its element, hence the step before converting.
        // With three entries and a match on the last, next(it).base() is index 2, the match
        // itself.
        hiddenList.erase(std::next(it).base());
        return panel;
    }
    return nullptr;
}

bool UIManager::CheckOpen(std::string_view uiname) { return FindUIByUiStack(uiname) != nullptr; }

void UIManager::RefreshSortOrder() {
    std::vector<UIBase*> open;
    for (const auto& ref : uiStack)
        if (UIBase* panel = ref.get()) open.push_back(panel);
    // Panels with equal indexes keep their stack order.
    StableSort(open, [](UIBase* a, UIBase* b) { return a->node()->GetSiblingIndex() < b->node()->GetSiblingIndex(); });
    // The lowest panel gets OrderStart and the third gets OrderStart + 2 * OrderInterval. All open
    // panels are renumbered at each open; a close leaves the others' numbers alone, which keeps
    // their relative order.
    for (std::size_t k = 0; k < open.size(); ++k) SetUICanvasOrder(open[k], OrderStart + OrderInterval * static_cast<int>(k));
}

void UIManager::SetUICanvasOrder(UIBase* ui, int canvasOrder) {
    if (!ui) return;
    Node* root = ui->node();
    root->GetOrAddComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
    auto* canvas = root->GetOrAddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = canvasOrder;
}

void UIManager::BackMainUI() {
    // Panels above the home screen are destroyed, not parked. With no home screen open, the loop
    // empties the stack.
    while (UIBase* top = Top()) {
        if (top->uiName == UILayoutConstants::MainUIName) return;
        ClassExtent::closeUI(this, std::string(top->uiName), false);
        if (Top() == top) return;  // nobody handled the close (the manager is inactive)
    }
}

void UIManager::DropDestroyed() {
    std::erase_if(uiStack, [](const Ref<UIBase>& ref) { return !ref; });
    std::erase_if(hiddenList, [](const Ref<UIBase>& ref) { return !ref; });
}

UIBase* UIManager::Top() {
    // Sweeping first means back() is a live panel. It also means Top() can shrink both lists, so
    // it must not be called while iterating over either.
    DropDestroyed();
    return uiStack.empty() ? nullptr : uiStack.back().get();
}

}  // namespace folimo
