#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"

namespace folimo {

class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    const Camera* eventCamera = nullptr;
    int sortingOrder = 0;
    int hierarchyIndex = 0;  // later in the tree is drawn later, so on top
};

// Turns raw touches into polled input and pointer events. At the start of every frame it
// lays out what changed, applies at most one queued change per finger, and hands each
// changed touch to the topmost graphic under it (bubbling to the parents).
class EventSystem : public RuntimeService {
public:
    static std::unique_ptr<EventSystem> CreateDefault(Runtime&) { return std::make_unique<EventSystem>(); }
    static EventSystem& current() { return Runtime::Require().Service<EventSystem>(); }

    int pixelDragThreshold = 10;

    // The touch source: the runner's window or the test helpers.
    void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);
    void QueueKey(KeyCode key, bool down);

    // Every raycast target under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(KeyCode) const { return backDown_; }
    bool keyHeld(KeyCode) const { return backHeld_ && !backTaken_; }
    bool keyUp(KeyCode) const { return backUp_; }

    // A native screen over the app takes the back key: while one is set, a press goes to it
    // and polled input sees neither the press nor its release.
    void TakeBackKey(const void* owner, std::function<void()> pressed);
    void ReleaseBackKey(const void* owner);

    Node* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(Node* node);

    void OnFrameBegin() override;

private:
    struct RawTouch {
        int fingerId;
        TouchPhase phase;
        Vector2 position;
    };
    void UpdateTouches();
    void ProcessTouch(const Touch& touch);
    void ProcessPress(PointerEventData& data, Node* hit);
    void ProcessMove(PointerEventData& data, Node* hit);
    void ProcessRelease(PointerEventData& data, Node* hit);
    void UpdateEnter(PointerEventData& data, Node* hit);

    std::deque<RawTouch> pendingTouches_;
    std::deque<std::pair<KeyCode, bool>> pendingKeys_;
    std::vector<Touch> touches_;
    std::map<int, PointerEventData> pointers_;
    Ref<Node> selected_;
    bool backDown_ = false, backHeld_ = false, backUp_ = false;
    bool backTaken_ = false;  // the press being held went to the taker
    const void* backTakerOwner_ = nullptr;
    std::function<void()> backTaker_;
};

}  // namespace folimo
