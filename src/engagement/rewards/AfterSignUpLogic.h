#pragma once

#include <memory>
#include <vector>

#include "engagement/rewards/SettlementHeartAwardLogic.h"
#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Geometry.h"

namespace folimo {

class Tween;

// Hearts for signing up: after the heart leaves, they fly one by one into the hearts
// counter of the home header, which first drops to the balance before the award and then
// counts up as each lands.
class AfterSignUpLogic : public SettlementHeartAwardLogic {
public:
    using SettlementHeartAwardLogic::SettlementHeartAwardLogic;

    static constexpr float HeartBaseAngle = 41;   // the heart picture's own tilt
    static constexpr int HeartCreateSpace = 200;  // ms between two hearts
    static constexpr float HeartMoveTime = 1;     // s of one flight
    static constexpr float heartOffsetX = 25;
    static constexpr float heartOffsetY = -32;

    int MoveOverHearr = 0;

    void InitData() override;
    void DisappearPlayComplete() override;

    void SetInitTick();
    Task<> CreateHeart(CancellationToken ct);
    void UpdateTick();

    // The copies' rotation in degrees toward destination from start, both in the copies'
    // parent space.
    static float FlightAngle(Vector2 destination, Vector2 start);

private:
    Task<> FlyIn(CancellationToken ct);
    // The destination in the copies' parent space, before the offset.
    Vector2 Destination() const;

    std::vector<std::shared_ptr<Tween>> flights_;
};

}  // namespace folimo
