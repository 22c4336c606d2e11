/*
 * Turns a callback-style skeleton animation into a task that a coroutine can await.
 */
#include "engagement/guide/ui/GuideSkeleton.h"

#include <memory>

#include "framework/resources/AnimationManager.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

Task<> PlaySkeletonToEnd(SkeletonGraphic* element, std::string aniName, CancellationToken ct) {
    // Shared by both lambdas, so a completion that arrives after the wait was cancelled still
    // writes to live memory.
    auto done = std::make_shared<bool>(false);
    const auto over = [done] { *done = true; };
    AnimationManager::Instance().PlaySkeleton(element, aniName, false, over);
    const auto finished = [done] { return *done; };
    co_await WaitUntil(finished, ct);
}

}  // namespace folimo
