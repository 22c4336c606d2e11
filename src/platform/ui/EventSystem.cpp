/*
 * Turns queued touches and key changes into component events, once per frame. Input only collects
 * in queues until OnFrameBegin, which brings layouts up to date so that hits see current
 * rectangles, handles one key change, and then merges the touches into one state per finger. Each
 * finger that changed is raycast against the scene and drives enter, press, move and release. Its
 * PointerEventData lasts from Began to Ended or Canceled and carries the pressed, dragged and
 * hovered nodes from frame to frame.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <set>

#include "platform/runtime/Lifecycle.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/runtime/StableSort.h"

namespace folimo {

namespace {
// Calls fn on each active component of the node that implements Handler, and tells whether there
// was one. Nodes are checked for destruction because an earlier handler may have destroyed this
// one.
template <class Handler>
bool Execute(Node* node, void (Handler::*fn)(PointerEventData&), PointerEventData& data) {
    if (!node || node->destroyed()) return false;
    bool handled = false;
    for (Component* c : node->Components()) {
        auto* h = dynamic_cast<Handler*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        handled = true;
        Lifecycle::Guard(*c, "pointer event", [&] { (h->*fn)(data); });
    }
    return handled;
}

// Finds the nearest node at or above from with an active handler; a disabled one is passed over,
// so the touch falls through to an ancestor.
template <class Handler>
Node* FindHandler(Node* from) {
    for (Node* n = from; n; n = n->parent())
        for (Component* c : n->Components())
            if (dynamic_cast<Handler*>(c) && c->isActiveAndEnabled()) return n;
    return nullptr;
}

// Only the node found gets the event, nothing above it; it is returned so that the caller can
// remember who took it.
template <class Handler>
Node* ExecuteHierarchy(Node* from, void (Handler::*fn)(PointerEventData&), PointerEventData& data) {
    Node* target = FindHandler<Handler>(from);
    if (target) Execute<Handler>(target, fn, data);
    return target;
}

// Passed down by value, so what a nested canvas changes reaches its own subtree but not its
// siblings.
struct WalkContext {
    int sortingOrder = 0;
    const GraphicRaycaster* raycaster = nullptr;
    const Camera* camera = nullptr;
    bool inCanvas = false;
    Affine2D world;  // of the node being walked
    Rect rect;       // its own rectangle
};

// Places each node once on the way down, so only graphics under the point are checked in full.
void Walk(Node& n, WalkContext ctx, int& index, Vector2 point, std::vector<RaycastResult>& out) {
    if (!n.activeSelf() || n.destroyed()) return;
    const RectTransform& rt = n.rectTransform();
    auto* canvas = n.GetComponent<Canvas>();
    if (canvas && canvas->enabled()) {
        // The outermost canvas sets the order even without overriding, in line with
        // effectiveSortingOrder.
        if (!ctx.inCanvas || canvas->overrideSorting) ctx.sortingOrder = canvas->sortingOrder;
        ctx.inCanvas = true;
        auto* raycaster = n.GetComponent<GraphicRaycaster>();
        // A nested canvas without an enabled raycaster clears the outer one, so graphics directly
        // under it take no hits.
        ctx.raycaster = raycaster && raycaster->enabled() ? raycaster : nullptr;
        ctx.camera = canvas->eventCamera();
    }
    if (n.parent()) {
        // A canvas may place itself over the screen: it takes the full computation.
        const bool canvasNode = canvas != nullptr;
        // The matrix comes first: it needs the parent's rectangle, which the next line replaces.
        ctx.world = ctx.world * (canvasNode ? rt.LocalMatrix() : rt.LocalMatrixIn(ctx.rect));
        ctx.rect = canvasNode ? rt.rect() : rt.RectIn(ctx.rect);
    } else {
        ctx.world = {};
        ctx.rect = rt.rect();
    }
    bool under = false;
    Affine2D inverse;
    // Without a raycaster, or with a matrix that cannot be inverted, this node's graphics are not
    // hit. The children are walked regardless, as they may reach outside this rectangle.
    if (ctx.raycaster && ctx.world.Invert(inverse)) {
        const Vector2 world = ctx.camera ? ctx.camera->ScreenToWorldPoint(point).xy() : point;
        under = ctx.rect.Contains(inverse.Apply(world));
    }
    for (Component* c : n.Components()) {
        auto* g = dynamic_cast<Graphic*>(c);
        if (!g || !c->isActiveAndEnabled()) continue;
        // Counts active graphics whether hit or not, so a higher index means later in the
        // hierarchy.
        const int order = ++index;
        if (!under || !g->raycastTarget) continue;
        // The raycaster is not null here, since under is only set when there is one.
        if (ctx.raycaster->ignoreReversedGraphics && rt.facesAway()) continue;
        if (g->Raycast(point, ctx.camera)) out.push_back({g, ctx.camera, ctx.sortingOrder, order});
    }
    for (Node* child : n.Children()) Walk(*child, ctx, index, point, out);
}

// Relies on the hits being sorted front to back, as RaycastAll returns them.
Node* TopNode(const std::vector<RaycastResult>& hits) { return hits.empty() ? nullptr : hits.front().graphic->node(); }

bool IsSelfOrAncestor(const Node* maybeAncestor, const Node* n) {
    for (; n; n = n->parent())
        if (n == maybeAncestor) return true;
    return false;
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> hits;
    Runtime* rt = Runtime::Current();
    if (!rt) return hits;
    int index = 0;
    Walk(rt->Scene(), {}, index, screenPoint, hits);
    // Front first: order 1 with index 2 comes before order 0 with index 7, and within one order
    // index 7 comes before index 2.
    StableSort(hits, [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.hierarchyIndex > b.hierarchyIndex;
    });
    return hits;
}

void EventSystem::QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
    pendingTouches_.push_back({fingerId, phase, position});
}

void EventSystem::QueueKey(KeyCode key, bool down) { pendingKeys_.emplace_back(key, down); }

// A new owner replaces the one before. Presses that go to the taker are not reported through
// backDown_.
void EventSystem::TakeBackKey(const void* owner, std::function<void()> pressed) {
    backTakerOwner_ = owner;
    backTaker_ = std::move(pressed);
}

void EventSystem::ReleaseBackKey(const void* owner) {
    // A late release by a former owner must not drop the taker that replaced it.
    if (backTakerOwner_ != owner) return;
    backTakerOwner_ = nullptr;
    backTaker_ = nullptr;
}

void EventSystem::SetSelectedGameObject(Node* node) {
    Node* old = selected_.get();
    if (old == node) return;
    // Stored before the callbacks run, so an OnDeselect handler already sees the new selection.
    selected_ = node;
    if (!old) return;
    for (Component* c : old->Components())
        if (auto* h = dynamic_cast<IDeselectHandler*>(c); h && c->isActiveAndEnabled())
            Lifecycle::Guard(*c, "OnDeselect", [&] { h->OnDeselect(); });
}

void EventSystem::OnFrameBegin() {
    LayoutRebuilder::RebuildPending();

    // Both flags last a single frame.
    backDown_ = backUp_ = false;
    std::function<void()> taker;
    // One key change per frame, so a press and release queued together are seen in consecutive
    // frames.
    if (!pendingKeys_.empty()) {
        const bool down = pendingKeys_.front().second;
        pendingKeys_.pop_front();
        if (down && !backHeld_) {
            backHeld_ = true;
            // Remembered until the key goes up, so the release stays hidden as well, even if the
            // taker has let go of the key by then.
            backTaken_ = static_cast<bool>(backTaker_);
            backDown_ = !backTaken_;
            taker = backTaker_;  // a copy: the taker may release the key
        }
        if (!down && backHeld_) {
            backHeld_ = false;
            backUp_ = !backTaken_;
            backTaken_ = false;
        }
    }
    // Called after the key state is settled and before the touches are processed.
    if (taker) taker();

    UpdateTouches();
    // A copy, so the loop does not depend on touches_ while handlers run.
    const auto frameTouches = touches_;
    for (const Touch& t : frameTouches)
        if (t.phase != TouchPhase::Stationary) ProcessTouch(t);
}

void EventSystem::UpdateTouches() {
    // A finished touch stays listed for the frame it ended in and leaves at the next update.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // One change per finger per frame, so a tap's press and release land in consecutive frames.
    std::set<int> changed;
    std::deque<RawTouch> later;
    const bool multi = Application::multiTouchEnabled();
    while (!pendingTouches_.empty()) {
        RawTouch raw = pendingTouches_.front();
        pendingTouches_.pop_front();
        // Once a finger has changed, its further entries all wait, which keeps them in order.
        if (changed.contains(raw.fingerId)) {
            later.push_back(raw);
            continue;
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == raw.fingerId; });
        if (raw.phase == TouchPhase::Began) {
            // Ignores a second press of a finger already down, and another finger while
            // multi-touch is off; moves of a finger that was never listed are dropped below.
            if (it != touches_.end() || (!multi && !touches_.empty())) continue;
            touches_.push_back({raw.fingerId, raw.position, {}, TouchPhase::Began});
        } else {
            if (it == touches_.end()) continue;
            // Taken before the position is overwritten: from (100, 50) to (110, 45) gives (10,
            // -5).
            it->deltaPosition = raw.position - it->position;
            it->position = raw.position;
            // A queued entry counts as a change, because OnFrameBegin skips stationary touches.
            it->phase = raw.phase == TouchPhase::Stationary ? TouchPhase::Moved : raw.phase;
        }
        changed.insert(raw.fingerId);
    }
    pendingTouches_ = std::move(later);
}

void EventSystem::ProcessTouch(const Touch& touch) {
    // A new press starts from fresh data, with nothing left from an earlier touch of the same
    // finger id.
    if (touch.phase == TouchPhase::Began) pointers_[touch.fingerId] = PointerEventData{};
    PointerEventData& data = pointers_[touch.fingerId];
    data.pointerId = touch.fingerId;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    const auto hits = RaycastAll(touch.position);
    Node* hit = TopNode(hits);
    switch (touch.phase) {
        case TouchPhase::Began:
            data.pressEventCamera = hits.empty() ? nullptr : hits.front().eventCamera;
            UpdateEnter(data, hit);
            ProcessPress(data, hit);
            break;
        case TouchPhase::Moved:
            UpdateEnter(data, hit);
            ProcessMove(data, hit);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            ProcessRelease(data, hit);
            // Runs after the release, so those handlers still find the pointer inside; the null
            // hit then sends an exit to what was hovered. The data is erased last because both
            // steps use it.
            UpdateEnter(data, nullptr);
            pointers_.erase(touch.fingerId);
            break;
        case TouchPhase::Stationary:
            break;
    }
}

// The hovered set is the hit node and its ancestors without the scene root, and only the
// difference gets events. Moving from child B to child C of the same parent A, B gets an exit and
// C an enter, while A gets neither. Exits run from the inside out, enters from the outside in.
void EventSystem::UpdateEnter(PointerEventData& data, Node* hit) {
    std::vector<Node*> now;
    for (Node* n = hit; n && n->parent(); n = n->parent()) now.push_back(n);
    std::vector<Node*> before;
    for (const auto& r : data.hovered)
        if (Node* n = r.get()) before.push_back(n);
    data.pointerEnter = hit;
    for (Node* n : before)
        if (std::find(now.begin(), now.end(), n) == now.end())
            Execute<IPointerExitHandler>(n, &IPointerExitHandler::OnPointerExit, data);
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            Execute<IPointerEnterHandler>(*it, &IPointerEnterHandler::OnPointerEnter, data);
    data.hovered.assign(now.begin(), now.end());
}

void EventSystem::ProcessPress(PointerEventData& data, Node* hit) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.rawPointerPress = hit;
    // Touching the selected node or something inside it keeps the selection.
    if (Node* sel = selected_.get(); sel && !IsSelfOrAncestor(sel, hit)) SetSelectedGameObject(nullptr);
    Node* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, &IPointerDownHandler::OnPointerDown, data);
    // With no press handler, the click handler counts as pressed, so that the release can click
    // it.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    data.pointerPress = pressed;
    data.clickCount = 1;
    // Looked up apart from the press: a button inside a draggable list is pressed while the list
    // is what would be dragged.
    data.pointerDrag = FindHandler<IDragHandler>(hit);
    // The handler may clear useDragThreshold, and the first move then starts the drag.
    if (Node* drag = data.pointerDrag.get())
        Execute<IInitializePotentialDragHandler>(drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, data);
}

void EventSystem::ProcessMove(PointerEventData& data, Node*) {
    Node* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        // Reaching the threshold is enough: with 10, a move from (0, 0) to (6, 8) starts the drag.
        const bool far = Vector2::Distance(data.pressPosition, data.position) >= pixelDragThreshold;
        if (data.useDragThreshold && !far) return;
        // The drag starts where the finger went down, so what is dragged follows it exactly.
        const Vector2 current = data.position;
        data.position = data.pressPosition;
        Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, data);
        data.position = current;
        data.dragging = true;
        // A node that is both pressed and dragged keeps its press and can still be clicked on
        // release.
        if (Node* press = data.pointerPress.get(); press && press != drag) {
            // A drag takes the touch from what was pressed: no click follows.
            Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // Read again because the handlers above may have cleared it. The first OnDrag follows
    // OnBeginDrag in the same move, with the finger's current position.
    if (Node* d = data.pointerDrag.get()) Execute<IDragHandler>(d, &IDragHandler::OnDrag, data);
}

// Sends pointer up first, then the click, then the end of the drag.
void EventSystem::ProcessRelease(PointerEventData& data, Node* hit) {
    Node* press = data.pointerPress.get();
    if (press) Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
    Node* clickTarget = FindHandler<IPointerClickHandler>(hit);
    // A click needs the pressed node to be the nearest click handler under the finger now, so
    // sliding off before lifting cancels it.
    if (press && press == clickTarget && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, &IPointerClickHandler::OnPointerClick, data);
    if (Node* drag = data.pointerDrag.get(); drag && data.dragging)
        Execute<IEndDragHandler>(drag, &IEndDragHandler::OnEndDrag, data);
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
}

}  // namespace folimo
