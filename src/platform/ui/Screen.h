#pragma once

#include "platform/ui/Geometry.h"

namespace folimo {

// The device screen in pixels, per Runtime (tests and the runner set it).
class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<double>(width()), static_cast<double>(height())}; }
    static void SetResolution(int width, int height);

    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
};

}  // namespace folimo
