#pragma once

#include "framework/tick/TickItem.h"

namespace folimo {

// The frame scheduler for code that is not a scene component: actions run every
// frame, late frame or fixed step, and timed callbacks. Registering and removing
// are safe at any time, also from inside an item that is running. It catches
// nothing: an item that throws ends that list's walk for the frame.
class Tick {
public:
    static void Update();
    static void LateUpdate();
    static void FixedUpdate();

    // Registering an action already in the list does nothing.
    static void AddUpdate(const TickAction& fun);
    static void AddLateUpdate(const TickAction& fun);
    static void AddFixUpdate(const TickAction& fun);
    static void RemoveUpdate(const TickAction& fun);
    static void RemoveLateUpdate(const TickAction& fun);
    static void RemoveFixUpdate(const TickAction& fun);

    // Fires fun every interval seconds (every frame for 0), repeat times (forever for 0),
    // at most once per frame; real time when ignoreTimeScale, else scaled time. Each call
    // is its own schedule; the id it returns is informative only.
    static int AddCallback(TickAction fun, double interval, unsigned repeat, bool ignoreTimeScale = true);
    // Ends one schedule of fun: the last one in list order.
    static void RemoveCallback(const TickAction& fun);
};

}  // namespace folimo
