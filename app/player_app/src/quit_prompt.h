// The desktop player's own "Quit the game?" question. On a phone the back key quits at once; at
// a desk Esc is pressed expecting a pause, so a quit the game asks for on the back key waits for
// a Yes here while the game stands still. A quit asked for any other way (the menu's own Exit
// and Yes) goes through at once. It decides and draws only; the main loop acts on its answer.
#pragma once

#include "player/renderer2d.h"
#include "player/window.h"

namespace app {

class QuitPrompt {
  public:
    enum class Answer { None, Quit, Stay };

    bool shown() const { return shown_; }
    // The game asked to quit. `byBackKey`: Esc went down since the frames that asked. True when
    // the player goes at once; otherwise the question is shown and the caller keeps running.
    bool onGameQuit(bool byBackKey);
    // One poll of input while the question is up: Esc again, Y, Return or a click on Yes quits;
    // N or a click on No returns to the game.
    Answer handle(const player::InputFrame& input, int width, int height);
    void draw(player::Renderer2D& r2d, int width, int height) const;

    // Where the buttons sit, in window pixels (origin top-left).
    static player::Rect card(int width, int height);
    static player::Rect yesButton(int width, int height);
    static player::Rect noButton(int width, int height);

  private:
    bool shown_ = false;
};

}  // namespace app
