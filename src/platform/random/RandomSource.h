#pragma once

#include <memory>

#include "platform/runtime/Runtime.h"

namespace folimo {

// Where the app's random numbers come from. Production draws from an unpredictable seed;
// tests install a seeded source or a double of their own.
class RandomSource : public RuntimeService {
public:
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;

    static std::unique_ptr<RandomSource> CreateDefault(Runtime& runtime);
};

}  // namespace folimo
