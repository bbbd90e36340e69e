#include "player/window.h"

#include <SDL.h>
#include "gl.h"
#include "gl_state.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#endif

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "player/key_map.h"
#include "player/screenshot.h"

namespace player {

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool held[3] = {};
    WindowSize aspect{16, 9};             // what the scene asks for; a page fits its canvas to it
    std::map<SDL_FingerID, int> fingers;  // SDL's finger -> our number, while it touches

    int fingerNumber(SDL_FingerID id) {
        if (auto it = fingers.find(id); it != fingers.end()) return it->second;
        int n = 1;
        while (std::any_of(fingers.begin(), fingers.end(),
                           [n](const auto& finger) { return finger.second == n; }))
            ++n;
        fingers[id] = n;
        return n;
    }
};

namespace {

int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// True only for a frame whose poll saw the key go down. Holding the key does not keep it true,
// since pollEvents() drops repeats.
bool InputFrame::keyPressed(const std::string& name) const {
    return std::find(keysDown.begin(), keysDown.end(), name) != keysDown.end();
}

bool InputFrame::keyReleased(const std::string& name) const {
    return std::find(keysUp.begin(), keysUp.end(), name) != keysUp.end();
}

Window::Window() = default;
Window::~Window() {
    close();
}

bool Window::isOpen() const {
    return state_ != nullptr;
}

Status Window::open(const WindowOptions& options) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Status::failure(fmt::format("no display ({})", SDL_GetError()));
    }
    // Without a display SDL quietly falls back to its off-screen driver. That is fine for
    // hidden screenshot windows, but a visible window nobody can see is a failure to report,
    // unless someone chose the driver on purpose.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool chosenDriver = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (options.visible && !chosenDriver && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Status::failure("no display (only SDL's off-screen video driver is available)");
    }
#ifdef __EMSCRIPTEN__
    // The page's canvas: WebGL 2, which is GL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

#ifdef __EMSCRIPTEN__
    // The canvas's drawing size follows the page (fitToPage); the page shows it at its fitted
    // size with bars (app/web/shell.html).
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
#else
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
#endif
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options.width), std::max(1, options.height), flags);
    if (window == nullptr) {
        Status s = Status::failure(fmt::format("could not create a window ({})", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return s;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Status s = Status::failure(fmt::format("no OpenGL 3.3 core context ({})", SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return s;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        Status s = Status::failure(fmt::format("OpenGL {}.{} is too old; 3.3 is needed",
                                               epoxy_gl_version() / 10, epoxy_gl_version() % 10));
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return s;
    }
#endif
    gl_state::forget();  // a new context holds none of what the last one was told
    state_ = std::make_unique<State>();
    state_->window = window;
    state_->context = context;
    state_->aspect = {std::max(1, options.width), std::max(1, options.height)};
    fitToPage();
    return Status::success();
}

void Window::close() {
    if (!state_) return;
    // The context goes before its window. Renderers that delete GL objects in their destructors
    // must be gone by then, as those calls need a current context.
    SDL_GL_DeleteContext(state_->context);
    SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    state_.reset();
}

void Window::resize(int width, int height) {
    if (!state_) return;
    state_->aspect = {std::max(1, width), std::max(1, height)};
    if (fitToPage()) return;
    width = state_->aspect.width;
    height = state_->aspect.height;
    SDL_SetWindowSize(state_->window, width, height);
    // A window made taller (the runner's portrait) keeps its top-left corner, and so could
    // reach past the bottom of the display: it is moved back into the usable area, frame and
    // all, as far as it fits.
    const int display = SDL_GetWindowDisplayIndex(state_->window);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(state_->window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;
    int x = 0, y = 0;
    SDL_GetWindowPosition(state_->window, &x, &y);
    const int keptX = std::max(usable.x + left, std::min(x, usable.x + usable.w - right - width));
    const int keptY = std::max(usable.y + top, std::min(y, usable.y + usable.h - bottom - height));
    if (keptX != x || keptY != y) SDL_SetWindowPosition(state_->window, keptX, keptY);
}

// In a page the canvas draws at the size the screen shows it (capped), in the scene's aspect,
// and follows the page when it is resized or the phone turns. A desktop window keeps the size
// it is given.
bool Window::fitToPage() {
#ifdef __EMSCRIPTEN__
    const double cssWidth = EM_ASM_DOUBLE({ return window.innerWidth; });
    const double cssHeight = EM_ASM_DOUBLE({ return window.innerHeight; });
    const WindowSize wanted =
        pageDrawingSize(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(),
                        state_->aspect.width, state_->aspect.height);
    int w = 0, h = 0;
    SDL_GetWindowSize(state_->window, &w, &h);
    if (w != wanted.width || h != wanted.height)
        SDL_SetWindowSize(state_->window, wanted.width, wanted.height);
    return true;
#else
    return false;
#endif
}

WindowSize largestFitting(int width, int height, int aspectW, int aspectH) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    aspectW = std::max(aspectW, 1);
    aspectH = std::max(aspectH, 1);
    // Full height unless that is too wide; in whole pixels, never over either bound.
    WindowSize fit{int(std::int64_t(height) * aspectW / aspectH), height};
    if (fit.width > width) fit = {width, int(std::int64_t(width) * aspectH / aspectW)};
    fit.width = std::max(fit.width, 1);
    fit.height = std::max(fit.height, 1);
    return fit;
}

WindowSize pageDrawingSize(double cssWidth, double cssHeight, double pixelRatio, int aspectW,
                           int aspectH, double maxRatio, long maxPixels) {
    const double ratio = pixelRatio > 0 ? std::min(pixelRatio, maxRatio) : 1.0;
    WindowSize fit =
        largestFitting(int(cssWidth * ratio), int(cssHeight * ratio), aspectW, aspectH);
    if (maxPixels > 0) {
        // The largest of the aspect within the cap, in whole pixels.
        const double a = double(std::max(aspectW, 1)), b = double(std::max(aspectH, 1));
        const int capHeight = std::max(1, int(std::sqrt(double(maxPixels) * b / a) + 1e-6));
        const int capWidth = std::max(1, int(capHeight * a / b + 1e-6));
        fit = largestFitting(std::min(fit.width, capWidth), std::min(fit.height, capHeight),
                             aspectW, aspectH);
    }
    return fit;
}

std::optional<WindowSize> Window::usableArea() const {
    if (!state_) return std::nullopt;
    const int display = SDL_GetWindowDisplayIndex(state_->window);
    SDL_Rect usable;
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0) return std::nullopt;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(state_->window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;  // no frame known: the window has the whole area
    const WindowSize room{usable.w - left - right, usable.h - top - bottom};
    if (room.width <= 0 || room.height <= 0) return std::nullopt;
    return room;
}

void Window::setCursor(bool visible, bool locked) {
    if (!state_) return;
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    // Locking confines the pointer to the window; it does not switch to relative motion, so
    // positions stop changing at the edges.
    SDL_SetWindowGrab(state_->window, locked ? SDL_TRUE : SDL_FALSE);
}

void Window::setTitle(const std::string& title) {
    if (state_) SDL_SetWindowTitle(state_->window, title.c_str());
}

// Gives the drawable size in pixels, not the size passed to open(), and 0 while closed.
int Window::width() const {
    int w = 0, h = 0;
    if (state_) SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    if (state_) SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

void Window::swap() {
    if (state_) SDL_GL_SwapWindow(state_->window);
}

InputFrame Window::pollEvents() {
    InputFrame frame;
    if (!state_) {
        frame.quitRequested = true;
        return frame;
    }
    fitToPage();
    std::vector<std::pair<float, float>> touchAt;  // each touch's place as window fractions
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                frame.quitRequested = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                std::string name = keyName(e.key.keysym.sym);
                if (name.empty()) break;
                (e.type == SDL_KEYDOWN ? frame.keysDown : frame.keysUp).push_back(name);
                break;
            }
            case SDL_TEXTINPUT:
                frame.textEntered += e.text.text;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // A finger arrives as its own touch; SDL's copy of it as a mouse is dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                int b = buttonIndex(e.button.button);
                if (b < 0) break;
                bool down = e.type == SDL_MOUSEBUTTONDOWN;
                (down ? frame.mouse.down : frame.mouse.up)[b] = true;
                state_->held[b] = down;
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchEvent t;
                t.finger = state_->fingerNumber(e.tfinger.fingerId);
                t.kind = e.type == SDL_FINGERDOWN     ? TouchEvent::Kind::Down
                         : e.type == SDL_FINGERMOTION ? TouchEvent::Kind::Move
                                                      : TouchEvent::Kind::Up;
                if (e.type == SDL_FINGERUP) state_->fingers.erase(e.tfinger.fingerId);
                frame.touches.push_back(t);
                // Fractions of the window: pixels once the drawable size is known below.
                touchAt.push_back(
                    {std::clamp(e.tfinger.x, 0.0f, 1.0f), std::clamp(e.tfinger.y, 0.0f, 1.0f)});
                break;
            }
            case SDL_MOUSEWHEEL:
                frame.mouse.wheel += float(e.wheel.y);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) frame.resized = true;
                break;
            default:
                break;
        }
    }
    SDL_GetMouseState(&frame.mouse.x, &frame.mouse.y);
    // Report mouse in drawable pixels so it matches what the renderers draw in.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(state_->window, &ww, &wh);
    frame.width = width();
    frame.height = height();
    if (ww > 0 && wh > 0 && (ww != frame.width || wh != frame.height)) {
        frame.mouse.x = frame.mouse.x * frame.width / ww;
        frame.mouse.y = frame.mouse.y * frame.height / wh;
    }
    for (std::size_t i = 0; i < frame.touches.size(); ++i) {
        frame.touches[i].x = int(touchAt[i].first * float(frame.width));
        frame.touches[i].y = int(touchAt[i].second * float(frame.height));
    }
    std::copy(std::begin(state_->held), std::end(state_->held), std::begin(frame.mouse.held));
    return frame;
}

Status Window::screenshot(const std::string& path) const {
    if (!state_) return Status::failure("no window to take a screenshot of");
    // The qualifier is needed because the member function hides the free one. It reads the current
    // context, so take the picture before swap().
    return player::screenshot(path, width(), height());
}

}  // namespace player
