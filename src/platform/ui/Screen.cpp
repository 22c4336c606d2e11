/*
 * Keeps the screen size in per-runtime state that the getters read and SetResolution overwrites.
 */
#include "platform/ui/Screen.h"

#include "platform/runtime/Runtime.h"

namespace folimo {

namespace {
struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
};
}  // namespace

int Screen::width() { return RuntimeStatic<ScreenState>::Get().width; }
int Screen::height() { return RuntimeStatic<ScreenState>::Get().height; }

void Screen::SetResolution(int width, int height) {
    auto& s = RuntimeStatic<ScreenState>::Get();
    // Zero or negative sizes become 1, so both dimensions stay positive.
    s.width = width > 0 ? width : 1;
    s.height = height > 0 ? height : 1;
}

}  // namespace folimo
