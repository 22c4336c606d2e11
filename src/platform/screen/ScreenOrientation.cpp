/*
 * Stores the orientation and the auto-rotation permissions per Runtime, and swaps the screen's
 * width and height when a fixed orientation does not fit its shape. Set does not consult the
 * permissions; they are only kept and reported here.
 */
#include "platform/screen/ScreenOrientation.h"

#include <array>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Screen.h"

namespace folimo {

namespace {
struct OrientationState {
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // Indexed by orientation; what a phone allows out of the box.
    std::array<bool, 4> autorotate{true, true, true, true};
};

OrientationState& State() { return RuntimeStatic<OrientationState>::Get(); }

bool IsRotation(ScreenOrientation o) { return o >= ScreenOrientation::Portrait && o <= ScreenOrientation::LandscapeRight; }
// Portrait, 1, maps to 0 and LandscapeRight, 4, to 3. Check IsRotation first: AutoRotation, 5,
// would give 4, past the end of the array.
std::size_t Slot(ScreenOrientation o) { return static_cast<std::size_t>(o) - 1; }
}  // namespace

ScreenOrientation Orientation::Get() { return State().orientation; }

void Orientation::Set(ScreenOrientation orientation) {
    State().orientation = orientation;
    if (orientation == ScreenOrientation::AutoRotation) return;
    const bool portrait = orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
    const int w = Screen::width(), h = Screen::height();
    // A 1920 by 1080 screen set to Portrait becomes 1080 by 1920. One that already fits, or is
    // square, is left as it is.
    if (portrait ? w > h : h > w) Screen::SetResolution(h, w);
}

bool Orientation::CanAutorotateTo(ScreenOrientation orientation) {
    return IsRotation(orientation) && State().autorotate[Slot(orientation)];
}

void Orientation::SetAutorotate(ScreenOrientation orientation, bool allowed) {
    if (IsRotation(orientation)) State().autorotate[Slot(orientation)] = allowed;
}

}  // namespace folimo
