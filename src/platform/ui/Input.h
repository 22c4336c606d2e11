#pragma once

#include "platform/ui/Geometry.h"

namespace folimo {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class KeyCode { Escape };  // the system back key

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Touches and keys as this frame sees them, fed by the same source as the event system.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch for an index out of range
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
};

}  // namespace folimo
