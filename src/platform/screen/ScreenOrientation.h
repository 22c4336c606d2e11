#pragma once

namespace folimo {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4, AutoRotation = 5 };

// The screen's orientation and where auto-rotation may turn it, per Runtime. Setting a
// portrait orientation makes the screen taller than wide and a landscape one wider than
// tall (width and height swap), so layouts reflow and the runner's window follows;
// auto-rotation keeps the shape it has.
class Orientation {
public:
    static ScreenOrientation Get();
    static void Set(ScreenOrientation orientation);

    static bool CanAutorotateTo(ScreenOrientation orientation);
    static void SetAutorotate(ScreenOrientation orientation, bool allowed);
};

}  // namespace folimo
