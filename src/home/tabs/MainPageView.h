#pragma once

#include <vector>

#include "home/tabs/PagePosState.h"
#include "platform/runtime/Cancellation.h"
#include "platform/runtime/Component.h"
#include "platform/tasks/Task.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Ref.h"

namespace folimo {

class MainUI;
class PageBase;
class RectTransform;
class ScrollRect;
class TabToggle;
struct Vector2;

// The home screen's pager: the cards of every category side by side. A drag stays inside
// the current category; a swipe that begins at its edge goes on to the next one.
class MainPageView : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    using CategoryCards = std::pair<Ref<TabToggle>, std::vector<Ref<PageBase>>>;

    MainPageView() = default;
    MainPageView(const MainPageView& other)
        : Component(other), smooting(other.smooting), _scrollRect(other._scrollRect) {}

    float smooting = 0.25f;
    std::vector<float> _pageStartPoint;
    std::vector<float> _pageEndPoint;
    std::vector<Ref<RectTransform>> _pageChildren;
    Ref<ScrollRect> _scrollRect;
    int _curPage = 0;
    bool _isDrag = false;
    bool _stopMove = true;
    float _targetMovePoint = 0;
    float startDragX = 0;
    PagePosState _PagePosState = PagePosState::left;
    PagePosState _overDragCanGotoPageStage = PagePosState::other;
    MainUI* _mainUi = nullptr;  // the panel that owns this pager, so it never outlives it

    // Waits for the cards to take their sizes, then computes the points and moves to gotoPageIndex.
    Task<> InitViewPagePoint(MainUI* mainUi, int gotoPageIndex);
    void GotoPageStart(int index);
    void GotoPageEnd(int index);
    double GetRectWidth() const;
    double GetTabPageWidth(int categoryIndex, double spacing, const CategoryCards& pair) const;
    // Clamps _curPage into the point lists; true when it was outside them.
    bool IndexOut();
    void Reset();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnValueChanged(Vector2 position);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ComputePoints();
    void LogOpenTab(int index) const;

    CancellationTokenSource pointsWait_;  // the pending point computation; a rebuild replaces it
};

}  // namespace folimo
