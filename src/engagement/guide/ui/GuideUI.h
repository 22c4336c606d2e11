#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engagement/guide/GuideData.h"
#include "framework/ui/UIBase.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class Button;
class Node;
class SkeletonGraphic;
class Text;

// The guide player: the mascot comes in and speaks a step group's lines with text and voice
// while a finger points at a button of the page below, raised above the guide; a tap on that
// button moves the guide on.
class GuideUI : public UIBase {
public:
    Ref<SkeletonGraphic> TigerAnim;
    Ref<SkeletonGraphic> FingerAnim;
    Ref<Node> MaskApha;
    Ref<Node> GuideTextBg;
    Ref<Text> GuideText;
    Ref<Button> CloseBtn;

    std::optional<GuideData> guideData;
    int curGuideChildDataIndex = 0;
    Ref<UIBase> _uiBase;
    Ref<Button> targetBtn;
    Ref<Node> targetNode;
    std::string nodeName;
    bool clicked = false;

    void InitUI(const ObjectPtr& data) override;
    // Plays the next step group, or closes the panel when there is none.
    void StartFlow();
    // One line; true when it was voiced to its end, false when its voice is not cached.
    Task<bool> PlayAnimation(GuideActionData line, CancellationToken ct);
    void OnFingerClickBtn();
    void OnCloseUIBtn();
    void OnClose() override;

private:
    Task<> ComeIn(CancellationToken ct);
    Task<> PlayGroup(std::vector<GuideActionData> lines, std::uint64_t flow, CancellationToken ct);
    Task<> GoOut(CancellationToken ct);
    void PointAt(const GuideActionData& line);
    // The page node of that name: the page itself, then its children, then all below them.
    Node* FindInPage(const std::string& name) const;
    // Takes the guide's listener off the pointed button and the raised orders off the
    // pointed node and the bubble, and lets the home pager drag again.
    void ClearLayers();

    ListenerId fingerListener_ = 0;
    bool pagerStopped_ = false;  // the pointed node is the home pager's first item
    std::uint64_t flow_ = 0;     // the step group playing; a newer one ends the older
};

}  // namespace folimo
