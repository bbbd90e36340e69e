// The device around the game: network reachability, the system browser, quitting, screen
// orientation, the target frame rate and the pointer's lock and visibility. Headless runs keep
// the state so scenarios can read it; the desktop player applies it to its window.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine {

enum class Reachability { None, Carrier, LocalNetwork };
enum class ScreenOrientation { Landscape, Portrait };

class Platform : public Service {
  public:
    // ---- Network ----
    Reachability reachability() const { return reachability_; }
    bool reachable() const { return reachability_ != Reachability::None; }
    void setReachability(Reachability r) { reachability_ = r; }

    // ---- Browser ----
    // Opens an http(s) address in the system browser: the program is started directly with
    // the address as its only argument, never through a shell. Any other address is refused
    // with a log line. Headless runs (no launcher set) only log the address.
    bool openUrl(const std::string& url);
    static bool isWebAddress(const std::string& url);
    using BrowserLauncher = std::function<bool(const std::string&)>;
    void setBrowserLauncher(BrowserLauncher launcher) { launcher_ = std::move(launcher); }
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // ---- Application ----
    void quit();
    bool quitRequested() const { return quit_; }

    // ---- Screen ----
    ScreenOrientation orientation() const { return orientation_; }
    void setOrientation(ScreenOrientation o) { orientation_ = o; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool v) { cursorVisible_ = v; }
    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool v) { cursorLocked_ = v; }

  private:
    Reachability reachability_ = Reachability::LocalNetwork;
    BrowserLauncher launcher_;
    std::vector<std::string> opened_;
    bool quit_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::Landscape;
    int targetFrameRate_ = 60;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
};

// Starts "xdg-open <url>" without a shell (fork and exec with an argument vector); in the
// browser build, opens the address in a new tab of the page's browser.
bool launchSystemBrowser(const std::string& url);

// The platform of the current world, or null.
Platform* platform();

}  // namespace engine
