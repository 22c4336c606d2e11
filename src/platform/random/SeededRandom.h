#pragma once

#include <cstdint>
#include <mutex>
#include <random>

#include "platform/random/RandomSource.h"

namespace folimo {

// The same sequence for the same seed.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    int Range(int minInclusive, int maxExclusive) override;

private:
    std::mutex mutex_;
    std::mt19937_64 engine_;
};

}  // namespace folimo
