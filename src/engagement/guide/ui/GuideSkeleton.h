#pragma once

#include <string>

#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"

namespace folimo {

class SkeletonGraphic;

// Plays the animation once and resumes at its completion: at once when it cannot play, so a
// panel never waits for an animation its asset lacks.
Task<> PlaySkeletonToEnd(SkeletonGraphic* element, std::string aniName, CancellationToken ct);

}  // namespace folimo
