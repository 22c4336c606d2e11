#pragma once

#include <cstdint>

namespace folimo {

// Frame time of the current Runtime. Kept in whole nanoseconds so that repeated
// frames of 0.1 s add up exactly.
struct TimeState {
    std::int64_t frameCount = 0;
    std::int64_t timeNs = 0;          // scaled
    std::int64_t unscaledTimeNs = 0;
    std::int64_t fixedTimeNs = 0;     // scaled time of the last fixed step
    std::int64_t fixedDeltaNs = 20'000'000;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1.0;
    bool inFixedStep = false;
};

constexpr double NsToSeconds(std::int64_t ns) { return static_cast<double>(ns) / 1e9; }
std::int64_t SecondsToNs(double seconds);

class Time {
public:
    static std::int64_t frameCount();
    static double time();  // the fixed step's time inside FixedUpdate, as the platform does
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double deltaTime();  // fixedDeltaTime inside FixedUpdate; never capped
    static double unscaledDeltaTime();
    static double timeScale();
    static void SetTimeScale(double scale);
    static double fixedDeltaTime();
    static void SetFixedDeltaTime(double seconds);
};

}  // namespace folimo
