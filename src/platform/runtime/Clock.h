#pragma once

#include <chrono>
#include <cstdint>

namespace folimo {

// Source of real time (realtimeSinceStartup). Tests use the manual one, which the
// Runtime moves forward by each frame's delta.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual std::int64_t NowNs() = 0;
    virtual void AdvanceNs(std::int64_t ns) = 0;
    virtual bool IsManual() const = 0;
};

class SteadyFrameClock final : public FrameClock {
public:
    SteadyFrameClock() : start_(std::chrono::steady_clock::now()) {}
    std::int64_t NowNs() override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
    }
    void AdvanceNs(std::int64_t) override {}
    bool IsManual() const override { return false; }

private:
    std::chrono::steady_clock::time_point start_;
};

class ManualFrameClock final : public FrameClock {
public:
    std::int64_t NowNs() override { return now_; }
    void AdvanceNs(std::int64_t ns) override { now_ += ns; }
    bool IsManual() const override { return true; }

private:
    std::int64_t now_ = 0;
};

// The wall clock: UTC now and the current offset of local time.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint NowUtc() = 0;
    virtual int UtcOffsetSeconds() = 0;
    virtual void AdvanceNs(std::int64_t) {}

    // Local time as a time point shifted by the offset (for calendar fields).
    TimePoint NowLocal() { return NowUtc() + std::chrono::seconds(UtcOffsetSeconds()); }
};

class SystemWallClock final : public WallClock {
public:
    TimePoint NowUtc() override { return std::chrono::system_clock::now(); }
    int UtcOffsetSeconds() override;
};

// Set by tests; moves on with frame time so countdowns run.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(TimePoint start = TimePoint{}, int offsetSeconds = 0)
        : now_(start), offset_(offsetSeconds) {}
    TimePoint NowUtc() override { return now_; }
    int UtcOffsetSeconds() override { return offset_; }
    void AdvanceNs(std::int64_t ns) override {
        now_ += std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(ns));
    }

    void Set(TimePoint utc) { now_ = utc; }
    void SetUtcOffset(int seconds) { offset_ = seconds; }

private:
    TimePoint now_;
    int offset_;
};

}  // namespace folimo
