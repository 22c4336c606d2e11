#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class RectTransform;
class ScrollRect;

// Scrolls the tab strip so that the selected tab comes into view.
class TabToggleViewControl : public Component {
public:
    std::vector<Ref<RectTransform>> _toggleChildRect;
    Ref<ScrollRect> _scrollRect;
    std::vector<float> _tabStartPoint;
    std::vector<float> _tabEndPoint;
    bool _stopMove = true;
    float _targetMovePoint = 0;
    float startTime = 0;
    int maxTabCount = 0;  // how many tabs fit in the view
    float smooting = 6;

    // After the tabs are built: where each tab starts and ends on the strip's scroll scale.
    void InitViewPoint();
    void GotoToggleRight(int index);
    void Reset();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace folimo
