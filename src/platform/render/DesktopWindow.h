#pragma once

#include <memory>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Geometry.h"

namespace folimo {

// The app in a desktop window of the screen's size (it can be resized; the picture scales and
// keeps its shape, and the window turns when the screen does). At the start of each frame it
// shows the picture of the frame before, then turns mouse presses, moves and releases into
// touches and Escape into the back key. Closing the window quits the app.
class DesktopWindow : public RuntimeService {
public:
    // True when SDL2 is built in and a display is set.
    static bool DisplayAvailable();
    // Null, with a log line, when no window opens.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title);
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void OnFrameBegin() override;

    // The X11 window, for native views placed inside it; 0 on another video system.
    unsigned long X11Window() const;
    // A rectangle of the screen (pixels from the upper-left corner) in the window's pixels.
    Rect ScreenToWindow(const Rect& screen) const;

private:
    DesktopWindow();
    void Present();
    void PumpEvents();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace folimo
