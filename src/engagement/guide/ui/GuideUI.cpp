/*
 * Plays a guide as a chain of coroutines: InitUI locks the panel and starts ComeIn, which runs the
 * entry animation and calls StartFlow, and StartFlow starts a PlayGroup for the next step group.
 * PlayGroup awaits PlayAnimation line by line, while taps on the pointed button or the close
 * button can arrive during the waits. Such a tap changes flow_ or clicked, or closes the panel,
 * and the coroutines test for this when they resume. ClearLayers undoes what PointAt did to the
 * page below, and so runs before a new target is taken, on both taps and on close.
 */
#include "engagement/guide/ui/GuideUI.h"

#include <memory>

#include "engagement/guide/GuideConstant.h"
#include "engagement/guide/GuideManager.h"
#include "engagement/guide/ui/GuideSkeleton.h"
#include "framework/log/PicBookDebug.h"
#include "framework/resources/AnimationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/tools/AppUtils.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/UIUtils.h"
#include "home/main/MainUI.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/audio/AudioClip.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(GuideUI);
FOLIMO_REGISTER_UI_ACTION(GuideUI, OnCloseUIBtn);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<GuideUI>("GuideUI")
        .Field("TigerAnim", &GuideUI::TigerAnim)
        .Field("FingerAnim", &GuideUI::FingerAnim)
        .Field("MaskApha", &GuideUI::MaskApha)
        .Field("GuideTextBg", &GuideUI::GuideTextBg)
        .Field("GuideText", &GuideUI::GuideText)
        .Field("CloseBtn", &GuideUI::CloseBtn);
    return true;
}();

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
void SetShown(Component* component, bool shown) {
    if (component) component->node()->SetActive(shown);
}

// The index comes from guide data, so one outside the list gives an empty view instead of an
// out-of-bounds read.
template <class List>
std::string_view Entry(const List& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string_view();
}

// Breadth first below root: its children before their children.
Node* FindBelow(Node* root, const std::string& name) {
    std::vector<Node*> level{root};
    while (!level.empty()) {
        std::vector<Node*> next;
        for (Node* node : level)
            for (std::size_t i = 0; i < node->childCount(); ++i) {
                Node* child = node->GetChild(i);
                // Names are compared on children only, so root itself is not matched; FindInPage
                // tests it beforehand.
                if (child->name() == name) return child;
                next.push_back(child);
            }
        level = std::move(next);
    }
    return nullptr;
}
}  // namespace

void GuideUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto param = std::dynamic_pointer_cast<GuideDataParam>(data);
    // A parameter of another type ends here too. ComeIn must not start without guideData, because
    // StartFlow dereferences it unchecked.
    if (!param) {
        PicBookDebug::LogError("guide panel opened without its guide");
        return;
    }
    curGuideChildDataIndex = param->Index;
    clicked = false;
    SetShown(MaskApha.get(), true);
    // Locked until the entry animation ends, so that OnCloseUIBtn cannot start GoOut while ComeIn
    // is still waiting.
    if (Button* close = CloseBtn.get()) close->SetInteractable(false);
    SetShown(GuideTextBg.get(), false);
    SetShown(TigerAnim.get(), false);
    guideData = param->GuideData;
    _uiBase = guideData->UiBase;
    // Not awaited: InitUI returns while the entry animation is still playing.
    ComeIn(Ct()).Forget();
}

Task<> GuideUI::ComeIn(CancellationToken ct) {
    SetShown(TigerAnim.get(), true);
    co_await PlaySkeletonToEnd(TigerAnim.get(), "in", ct);
    SetShown(MaskApha.get(), false);
    if (Button* close = CloseBtn.get()) close->SetInteractable(true);
    SetShown(GuideTextBg.get(), true);
    StartFlow();
}

void GuideUI::StartFlow() {
    // Raised even when no group is left, so a PlayGroup still waiting from the previous group
    // finds flow != flow_ and stops.
    ++flow_;
    const auto& groups = guideData->relationLeadSubs;
    // The field already names the following group while this one plays, which OnFingerClickBtn
    // relies on. Opened at 0 with two groups, successive calls play 0 and 1, and the third finds 2
    // >= 2 and closes the panel.
    const int index = curGuideChildDataIndex++;
    if (index < 0 || index >= static_cast<int>(groups.size())) {
        CloseUIDestroy();
        return;
    }
    PlayGroup(groups[static_cast<std::size_t>(index)].leadResGroups, flow_, Ct()).Forget();
}

// The lines are taken by value, so the coroutine keeps its own copy across the waits, whatever
// happens to guideData.
Task<> GuideUI::PlayGroup(std::vector<GuideActionData> lines, std::uint64_t flow, CancellationToken ct) {
    for (const GuideActionData& line : lines) {
        const bool voiced = co_await PlayAnimation(line, ct);
        // A closed panel (ct), a newer step group or the close button ends these lines.
        if (ct.IsCancellationRequested() || flow != flow_ || clicked) co_return;
        // Without its voice the line keeps its text and finger, and the group ends there.
        if (!voiced) co_return;
    }
    // Reached when every line was voiced or the group has no lines; the early exits above skip the
    // idle loop.
    AnimationManager::Instance().PlaySkeleton(TigerAnim.get(), "idle", true);
}

// Text, finger and close button are set before the clip is fetched, so the line can be read and
// tapped while its voice loads.
Task<bool> GuideUI::PlayAnimation(GuideActionData line, CancellationToken ct) {
    if (Text* text = GuideText.get()) text->SetText(line.LeadContent());
    PointAt(line);
    // Any forceLead other than 0 disables the close button for this line. This is a separate
    // switch from the interactable flag that ComeIn and OnCloseUIBtn set.
    if (Button* close = CloseBtn.get()) close->SetEnabled(line.forceLead == 0);
    // Captured before the wait, so a StartFlow that runs during it shows up as a difference.
    const std::uint64_t flow = flow_;
    auto clip = co_await GuideManager::Instance().GetAudioClip(line.VoiceUrl());
    // The voice is read off the main thread: the guide may have moved on meanwhile.
    if (ct.IsCancellationRequested() || flow != flow_ || clicked) co_return false;
    SoundManager* sound = SoundManager::Instance();
    if (!clip || !sound) {
        PicBookDebug::LogWarning("guide line without its voice: ", line.VoiceUrl());
        co_return false;
    }
    const std::string_view animal = Entry(GuideConstant::TigerAniList, line.animal);
    co_await sound->PlayVoice(clip, TigerAnim.get(), std::string(animal), {}, ct);
    // Says that PlayVoice returned, not that the line is still current; PlayGroup therefore tests
    // ct, flow_ and clicked before it looks at this result.
    co_return true;
}

void GuideUI::PointAt(const GuideActionData& line) {
    // Values below 1 mean the line has no target of its own. Only the finger is hidden; a target
    // taken by an earlier line stays raised and tappable.
    if (line.fingerRelationElement < 1) {
        SetShown(FingerAnim.get(), false);
        return;
    }
    const auto element = GuideConstant::FingerElement(line.fingerRelationElement);
    if (!element) {
        PicBookDebug::LogError("guide line points at no element: ", line.fingerRelationElement);
        SetShown(FingerAnim.get(), false);
        return;
    }
    const std::string name(*element);
    const bool showPos = name.find("ShowPos") != std::string::npos;
    MainUI* home = MainUI::Instance();
    Node* target = nullptr;
    // A name with "ShowPos" takes the first home item. Any other is cut at its first underscore,
    // so "Book_1" searches for a node "Book"; without an underscore find gives npos and the whole
    // name is kept.
    if (showPos)
        target = home ? home->FirstHomeItem() : nullptr;
    else
        target = FindInPage(name.substr(0, name.find('_')));
    if (!target) {
        PicBookDebug::LogError("guide target not found on the page: ", name);
        return;
    }

    // Must come before the new target is stored, since ClearLayers works on targetBtn and
    // targetNode. It also keeps two lines that point at the same button from leaving two listeners
    // on it.
    ClearLayers();
    nodeName = name;
    targetNode = target;
    Button* button = target->GetComponent<Button>();
    if (!button) button = target->GetComponentInChildren<Button>(true);
    targetBtn = button;
    if (button) {
        // The button belongs to the page below and can outlive this panel, so the listener holds a
        // Ref and does nothing once the panel is gone.
        const auto tapped = [self = Ref<GuideUI>(this)] {
            if (self) self->OnFingerClickBtn();
        };
        fingerListener_ = button->onClick.AddListener(tapped);
    }
    if (showPos && home) {
        home->GotoStartPage();
        home->SetDragOffOn(false);
        // Remembers that dragging was turned off here, so ClearLayers turns it on again only in
        // that case.
        pagerStopped_ = true;
    }

    Node* finger = FingerAnim ? FingerAnim->node() : nullptr;
    // The button may sit below the named node, so the finger follows the button when there is one.
    UIUtils::FollowPos(finger, button ? button->node() : target);
    SetShown(finger, true);
    const Canvas* own = node()->GetComponent<Canvas>();
    // The raised orders count up from the panel's own: at 10 the target gets 11, the finger 12 and
    // the text bubble 13, so the finger lies over the target and the text over both. Without a
    // Canvas the count starts from 0.
    const int order = own ? own->sortingOrder : 0;
    AppUtils::AdjUiLayer(target, UILayerEnum::MAX_TOP, order + 1);
    AppUtils::AdjUiLayer(finger, UILayerEnum::MAX_TOP, order + 2);
    AppUtils::AdjUiLayer(GuideTextBg.get(), UILayerEnum::MAX_TOP, order + 3);
    const std::string_view animation = Entry(GuideConstant::FingerAniList, line.fingerAnimal);
    if (animation.empty())
        PicBookDebug::LogError("guide line names no finger animation: ", line.fingerAnimal);
    else
        AnimationManager::Instance().PlaySkeleton(FingerAnim.get(), animation, true);
}

Node* GuideUI::FindInPage(const std::string& name) const {
    UIBase* page = _uiBase.get();
    if (!page) return nullptr;
    Node* root = page->node();
    if (root->name() == name) return root;
    return FindBelow(root, name);
}

// May run repeatedly: a second call finds no listener id and no stopped pager, so OnClose can
// follow a tap that already cleared. nodeName is left alone, because OnFingerClickBtn reports it
// after this call.
void GuideUI::ClearLayers() {
    if (Button* button = targetBtn.get(); button && fingerListener_) button->onClick.RemoveListener(fingerListener_);
    fingerListener_ = 0;
    targetBtn = nullptr;
    AppUtils::AdjUiLayer(targetNode.get(), UILayerEnum::RESET, 0);
    targetNode = nullptr;
    AppUtils::AdjUiLayer(GuideTextBg.get(), UILayerEnum::RESET, 0);
    if (pagerStopped_)
        if (MainUI* home = MainUI::Instance()) home->SetDragOffOn(true);
    pagerStopped_ = false;
}

void GuideUI::OnFingerClickBtn() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopClip();
    ClearLayers();
    GuideManager::Instance().GuideReport(nodeName);
    if (!guideData) return;
    switch (static_cast<GuideConstant::LeadType>(guideData->leadType)) {
        case GuideConstant::LeadType::ChildTab:
            CloseUIDestroy();
            break;
        case GuideConstant::LeadType::GroupTab:
            StartFlow();
            break;
        case GuideConstant::LeadType::StepTabs: {
            CloseUIDestroy();
            // The index was advanced when this group started. With three groups, a tap in group 0
            // finds 1 and opens group 1, while a tap in group 2 finds 3 and opens nothing.
            if (curGuideChildDataIndex >= static_cast<int>(guideData->relationLeadSubs.size())) break;
            // Copied so that UiBase can be pointed at the main page for the next panel while this
            // panel's guideData stays as it was.
            GuideData next = *guideData;
            UIManager* panels = UIManager::Instance();
            next.UiBase = panels ? panels->FindUIByUiStack(UILayoutConstants::MainUIName) : nullptr;
            GuideManager::Instance().OpenGuideUI(next, curGuideChildDataIndex);
            break;
        }
        default:
            break;
    }
}

void GuideUI::OnCloseUIBtn() {
    // Set first, because flow_ does not change here: this flag alone tells a resuming line
    // coroutine to end while the exit animation plays.
    clicked = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopClip();
    ClearLayers();
    SetShown(MaskApha.get(), true);
    // Locked again so that a second press cannot start a second GoOut.
    if (Button* close = CloseBtn.get()) close->SetInteractable(false);
    GoOut(Ct()).Forget();
}

Task<> GuideUI::GoOut(CancellationToken ct) {
    co_await PlaySkeletonToEnd(TigerAnim.get(), "out", ct);
    CloseUIDestroy();
}

void GuideUI::OnClose() {
    // Whatever closed the panel, the page below keeps nothing of the guide.
    ClearLayers();
    UIBase::OnClose();
}

}  // namespace folimo
