#pragma once

namespace folimo {

// The platform's static random calls, over the current Runtime's RandomSource.
class Random {
public:
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
};

}  // namespace folimo
