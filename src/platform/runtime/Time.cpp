/*
 * Answers time queries from the current Runtime's TimeState, converting stored nanoseconds to
 * seconds. A Runtime must be live, and during a fixed step the time and delta come from the
 * fixed-step fields.
 */
#include "platform/runtime/Time.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
const TimeState& State() { return Runtime::Require().time(); }
}  // namespace

std::int64_t Time::frameCount() { return State().frameCount; }
double Time::time() { return NsToSeconds(State().inFixedStep ? State().fixedTimeNs : State().timeNs); }
double Time::unscaledTime() { return NsToSeconds(State().unscaledTimeNs); }
// Asks the frame clock at the moment of the call, not the state stored for the frame.
double Time::realtimeSinceStartup() { return NsToSeconds(Runtime::Require().frameClock().NowNs()); }
double Time::deltaTime() { return State().inFixedStep ? NsToSeconds(State().fixedDeltaNs) : State().deltaTime; }
double Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::timeScale() { return State().timeScale; }
// Negative scales become 0, so -1 stops scaled time instead of reversing it.
void Time::SetTimeScale(double scale) { Runtime::Require().mutableTime().timeScale = scale < 0 ? 0 : scale; }
double Time::fixedDeltaTime() { return NsToSeconds(State().fixedDeltaNs); }
void Time::SetFixedDeltaTime(double seconds) { Runtime::Require().mutableTime().fixedDeltaNs = SecondsToNs(seconds); }

}  // namespace folimo
