// The desktop window and its GL 3.3 core context, plus per-frame input in plain terms (key
// names, mouse pixels, button edges) so nothing above this layer sees SDL. Owns the SDL video
// subsystem for its lifetime; knows nothing of scenes, drawing or sound.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/status.h"

namespace player {

struct WindowOptions {
    std::string title = "Menagerie";
    int width = 1280;
    int height = 720;
    bool visible = true;  // hidden windows still render, for off-screen screenshots
    bool vsync = true;
    bool resizable = true;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

struct MouseState {
    int x = 0, y = 0;   // window pixels, origin top-left
    bool down[3] = {};  // pressed during this poll
    bool held[3] = {};  // currently pressed
    bool up[3] = {};    // released during this poll
    float wheel = 0;    // scroll steps this poll, positive away from the user
    bool pressed(MouseButton b) const { return down[int(b)]; }
    bool isHeld(MouseButton b) const { return held[int(b)]; }
    bool released(MouseButton b) const { return up[int(b)]; }
};

// A finger on the screen, as one poll saw it. The window numbers fingers from 1 (the smallest
// number not held by another finger), so a number comes back once its finger has lifted.
struct TouchEvent {
    enum class Kind { Down, Move, Up };
    int finger = 1;
    Kind kind = Kind::Down;
    int x = 0, y = 0;  // drawable pixels, origin top-left
};

// What happened since the previous poll. Key names are lower case: "a".."z", "0".."9",
// "space", "return", "escape", "tab", "backspace", "delete", "left", "right", "up", "down",
// "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt", "f1".."f12",
// "home", "end", "pageup", "pagedown", and punctuation as its own character; keys without a name
// are left out.
struct InputFrame {
    bool quitRequested = false;
    std::vector<std::string> keysDown;
    std::vector<std::string> keysUp;
    std::string textEntered;  // UTF-8 typed this poll
    MouseState mouse;
    std::vector<TouchEvent> touches;  // in the order they came
    bool resized = false;
    int width = 0, height = 0;  // current drawable size
    bool keyPressed(const std::string& name) const;
    bool keyReleased(const std::string& name) const;
};

// The largest size of the aspect aspectW:aspectH that fits inside width x height (each at
// least 1 pixel).
struct WindowSize {
    int width = 0, height = 0;
    friend bool operator==(WindowSize, WindowSize) = default;
};
WindowSize largestFitting(int width, int height, int aspectW, int aspectH);

// The drawing size of a page's canvas for a scene of the aspect aspectW:aspectH: the largest of
// that aspect that fits the page (cssWidth x cssHeight CSS pixels), drawn at the screen's pixel
// ratio but at most maxRatio, and at most maxPixels in all, so a dense screen does not cost the
// frame rate. The page shows it at its full fitted size, with bars around it.
inline constexpr double kPageMaxPixelRatio = 2;
inline constexpr long kPageMaxPixels = 1280L * 720L;
WindowSize pageDrawingSize(double cssWidth, double cssHeight, double pixelRatio, int aspectW,
                           int aspectH, double maxRatio = kPageMaxPixelRatio,
                           long maxPixels = kPageMaxPixels);

class Window {
  public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window and makes its context current. With no display or no GL 3.3 it fails
    // with a one-line reason and leaves nothing open.
    Status open(const WindowOptions& options);
    bool isOpen() const;
    void close();

    // A desktop window takes this size, moved where needed so that it stays inside the
    // display's usable area; a page's canvas takes this aspect at the size the page shows it
    // (pageDrawingSize).
    void resize(int width, int height);
    // The room a window of this display has for its drawable: the display's usable area (no
    // task bars or docks) less the window's own frame. None when it cannot be known.
    std::optional<WindowSize> usableArea() const;
    void setTitle(const std::string& title);
    // The mouse pointer: shown or hidden, and locked to the window (relative motion) or free.
    void setCursor(bool visible, bool locked);
    int width() const;  // drawable pixels
    int height() const;
    void swap();
    InputFrame pollEvents();
    // Writes the frame drawn so far (before swap) as a PNG.
    Status screenshot(const std::string& path) const;

  private:
    bool fitToPage();  // false where there is no page (the desktop)

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace player
