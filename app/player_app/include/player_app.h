// The desktop player: runs the engine at the display's rate on its fixed step, feeds it the
// window's keys and mouse, draws the main camera's view, the screen canvases, the immediate
// labels and the simulated ads, and plays the engine's voices. It only presents: it never
// changes game state except through engine::Input and the ad network's close and click.
#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "options.h"
#include "player/status.h"

namespace app {

class QuitPrompt;

// Plays the game in a window until it quits. With --screenshot it renders in a hidden window,
// writes the PNG at --at seconds of play (running --scenario meanwhile) and returns the
// scenario's exit code. Returns 2 with one line on stderr when there is no display or the
// engine cannot start.
int runPlayer(const AppOptions& options);

// Draws one frame of a world into the current GL context (a player::Window must be open and
// current). Keeps uploaded terrain meshes between frames.
class FrameRenderer {
  public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    player::Status init();
    // `mouseX/mouseY` in bottom-left-origin pixels, for button hover; negative for none.
    void render(engine::World& world, int width, int height, float mouseX = -1, float mouseY = -1);
    // The player's quit question over the frame just rendered.
    void drawQuitPrompt(const QuitPrompt& prompt, int width, int height);
    // Why the game cannot start (another game on its data folder, say), over the whole window.
    void drawProblem(const std::string& line, int width, int height);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace app
