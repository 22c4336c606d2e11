/*
 * Looks the source up afresh on each call and keeps no state of its own.
 */
#include "platform/random/Random.h"

#include "platform/random/RandomSource.h"

namespace folimo {

int Random::Range(int minInclusive, int maxExclusive) {
    return Runtime::Require().Service<RandomSource>().Range(minInclusive, maxExclusive);
}

}  // namespace folimo
