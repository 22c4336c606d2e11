#pragma once

#include <memory>
#include <string_view>

#include "engagement/rewards/HeartAwardData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"

namespace folimo {

class HeartAwardPanel;
struct TrackEntry;

// What the heart panel does for one occasion: the appear, loop and disappear of the heart
// and what follows them. The base plays the animations; each occasion overrides its steps.
class HeartAwardBaseLogic : public std::enable_shared_from_this<HeartAwardBaseLogic> {
public:
    // Keeps both; the caller runs Start, which calls InitData and InitUI.
    HeartAwardBaseLogic(HeartAwardPanel* panel, std::shared_ptr<HeartAwardData> data);
    virtual ~HeartAwardBaseLogic() = default;
    HeartAwardBaseLogic(const HeartAwardBaseLogic&) = delete;
    HeartAwardBaseLogic& operator=(const HeartAwardBaseLogic&) = delete;

    // The two steps a constructor would run through the virtual table, which C++ does not
    // reach from a base constructor.
    void Start();

    virtual void InitData();
    virtual void InitUI();
    virtual void PlaySkeleton(std::string_view name, bool loop);
    virtual void SkeletonPlayComplete(TrackEntry& entry);
    virtual void AppearPlayComplete();
    virtual void LoopPlayComplete() {}
    virtual void DisappearPlayComplete() {}
    virtual void AddEvent() {}
    virtual void RemoveEvent();
    virtual void Dispose();

    HeartAwardPanel* panel;
    std::shared_ptr<HeartAwardData> data;
    Ref<SkeletonGraphic> skeletonGraphic;

protected:
    // The count of hearts, kept within what the panel can show.
    int HeartCount() const;

private:
    ListenerId completeHook_ = 0;
};

// The logic for the data's type; null without data.
std::shared_ptr<HeartAwardBaseLogic> MakeHeartAwardLogic(HeartAwardPanel* panel, std::shared_ptr<HeartAwardData> data);

}  // namespace folimo
