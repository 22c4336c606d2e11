/*
 * Shows the ScreenRenderer's picture in an SDL window and feeds mouse and Escape input back as
 * touches and keys. Open starts the video subsystem and makes the window and renderer; after that
 * each frame start runs Present, then PumpEvents. They share Impl: Present records the picture's
 * size and makes it SDL's logical size, and PumpEvents needs both to turn mouse positions into
 * screen points. Without SDL2 the methods do nothing and Open returns null.
 */
#include "platform/render/DesktopWindow.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/ScreenRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

#if FOLIMO_HAVE_SDL2
#include <SDL.h>
#include <SDL_syswm.h>
#endif

namespace folimo {

#if FOLIMO_HAVE_SDL2
namespace {
// A variable set to an empty string counts as not set.
bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
// The mouse acts as a single finger, so its touches all carry this id.
constexpr int kMouseFinger = 0;
}  // namespace

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the texture: the screen's size
    // True from a left press until its release or the loss of focus; mouse moves become touches
    // only in between.
    bool pressed = false;
    Vector2 last;  // where the mouse was pressed or moved to

    ~Impl() {
        // The renderer owns the texture and draws to the window, so they go in the reverse order
        // of their making.
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}

DesktopWindow::~DesktopWindow() {
    // The window must be gone before the video subsystem stops; left to member destruction, it
    // would go only after this body.
    impl_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::DisplayAvailable() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        PlatformLog::Warning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // From here on the destructor balances SDL_InitSubSystem, on the failing return below too.
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    // A screen larger than the desktop opens smaller, in the same shape.
    int width = Screen::width(), height = Screen::height();
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The 1.0 keeps the window from opening larger than the screen. A 1080 x 1920 screen on a
        // usable area of 1920 x 1000 gives min(1, 1.6, 0.46875), so the window is 506 x 900.
        const double k = std::min({1.0, usable.w * 0.9 / width, usable.h * 0.9 / height});
        width = std::max(1, static_cast<int>(width * k));
        height = std::max(1, static_cast<int>(height * k));
    }
    auto& impl = *w->impl_;
    impl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl.window) impl.renderer = SDL_CreateRenderer(impl.window, -1, 0);
    // This covers a failed window as well, since the renderer is then never made.
    if (!impl.renderer) {
        PlatformLog::Warning(std::string("no window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it must be set before the first Present.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    PlatformLog::Info("window of " + std::to_string(width) + " x " + std::to_string(height) + " for a " +
                      std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) + " screen");
    return w;
}

void DesktopWindow::OnFrameBegin() {
    // Presenting first means that mouse rows are flipped with the height of the picture now shown.
    Present();
    PumpEvents();
}

void DesktopWindow::Present() {
    auto& impl = *impl_;
    const ImageData& frame = Runtime::Require().Service<ScreenRenderer>().Draw();
    if (!frame.IsValid()) return;
    // The texture is rebuilt at the first frame, after a change of size, or when the last try
    // failed; otherwise only its pixels are replaced.
    if (!impl.texture || impl.width != frame.width || impl.height != frame.height) {
        // The screen turned (portrait and back): so does the window.
        int w = 0, h = 0;
        SDL_GetWindowSize(impl.window, &w, &h);
        // Swaps the sides when picture and window lie differently: an 800 x 450 window becomes 450
        // x 800 for a portrait frame. A square window stays as it is.
        if ((frame.width > frame.height) != (w > h) && w != h) SDL_SetWindowSize(impl.window, h, w);
        if (impl.texture) SDL_DestroyTexture(impl.texture);
        impl.texture = SDL_CreateTexture(impl.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame.width,
                                         frame.height);
        impl.width = frame.width;
        impl.height = frame.height;
        // Mouse positions then arrive in screen pixels, whatever the window's size.
        SDL_RenderSetLogicalSize(impl.renderer, frame.width, frame.height);
        if (!impl.texture) {
            PlatformLog::Error(std::string("cannot show the frame: ") + SDL_GetError());
            return;
        }
    }
    // The last argument is the bytes per row, at four bytes a pixel.
    SDL_UpdateTexture(impl.texture, nullptr, frame.rgba.data(), frame.width * 4);
    // The clear paints the bars black where the window's shape differs from the picture's.
    SDL_SetRenderDrawColor(impl.renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl.renderer);
    SDL_RenderCopy(impl.renderer, impl.texture, nullptr, nullptr);
    SDL_RenderPresent(impl.renderer);
}

unsigned long DesktopWindow::X11Window() const {
    SDL_SysWMinfo info;
    // SDL needs the version filled in first, to know which layout of the struct the caller was
    // built with.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(impl_->window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

Rect DesktopWindow::ScreenToWindow(const Rect& screen) const {
    // The picture is scaled into a viewport of the window, with bars where the shapes differ.
    SDL_Rect viewport;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(impl_->renderer, &viewport);
    SDL_RenderGetScale(impl_->renderer, &sx, &sy);
    // The viewport is given in units before scaling, so its offset is added first: with scale 0.5
    // and viewport x 100, screen x 40 becomes 70.
    return {(viewport.x + screen.x) * sx, (viewport.y + screen.y) * sy, screen.width * sx, screen.height * sy};
}

void DesktopWindow::PumpEvents() {
    auto& impl = *impl_;
    auto& events = EventSystem::current();
    // Screen points count from the lower-left corner; a window's rows from the top.
    auto point = [&](int x, int y) { return impl.last = Vector2{x + 0.5, impl.height - (y + 0.5)}; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !impl.pressed) {
                    impl.pressed = true;
                    // The point is the pixel's centre: at height 1920, row 0 becomes y 1919.5. It
                    // is also kept as last, for a cancel.
                    events.QueueTouch(kMouseFinger, TouchPhase::Began, point(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (impl.pressed) events.QueueTouch(kMouseFinger, TouchPhase::Moved, point(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press taken here, so one that follows a cancel is
                // ignored.
                if (e.button.button == SDL_BUTTON_LEFT && impl.pressed) {
                    impl.pressed = false;
                    events.QueueTouch(kMouseFinger, TouchPhase::Ended, point(e.button.x, e.button.y));
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && impl.pressed) {
                    impl.pressed = false;
                    // The release may go to another window, so the touch ends now, at the last
                    // known place, and does not stay down.
                    events.QueueTouch(kMouseFinger, TouchPhase::Canceled, impl.last);
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key sends repeated presses; dropping them leaves one down and one up.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                    events.QueueKey(KeyCode::Escape, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
}
#else
// Completes the type, which the unique_ptr needs for its destructor.
struct DesktopWindow::Impl {};

DesktopWindow::DesktopWindow() = default;
DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::DisplayAvailable() { return false; }

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string&) {
    PlatformLog::Warning("no window: built without SDL2");
    return nullptr;
}

void DesktopWindow::OnFrameBegin() {}
unsigned long DesktopWindow::X11Window() const { return 0; }
Rect DesktopWindow::ScreenToWindow(const Rect& screen) const { return screen; }
void DesktopWindow::Present() {}
void DesktopWindow::PumpEvents() {}
#endif

}  // namespace folimo
