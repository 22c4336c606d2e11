/*
 * Draws uniform integers from one engine behind a mutex, seeded by default from the system's
 * random device.
 */
#include "platform/random/SeededRandom.h"

namespace folimo {

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::lock_guard lock(mutex_);
    // The distribution includes both ends, so Range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
}

std::unique_ptr<RandomSource> RandomSource::CreateDefault(Runtime&) {
    std::random_device entropy;
    const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    return std::make_unique<SeededRandom>(seed);
}

}  // namespace folimo
