// The window's key map speaks the engine's vocabulary: every key of a desktop keyboard that the
// window names is a key the game can ask for, and the keys the game promises come from the caps
// a player presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/key_names.h"
#include "player/key_map.h"

namespace {

std::vector<SDL_Keycode> deskKeyboard() {
    std::vector<SDL_Keycode> keys;
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k)
        keys.push_back(k);
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
        keys.push_back(k);
    for (SDL_Keycode k = SDLK_F1; k <= SDLK_F12; ++k)
        keys.push_back(k);
    for (SDL_Keycode k :
         {SDLK_SPACE,     SDLK_RETURN,    SDLK_KP_ENTER, SDLK_ESCAPE,      SDLK_TAB,
          SDLK_BACKSPACE, SDLK_DELETE,    SDLK_LEFT,     SDLK_RIGHT,       SDLK_UP,
          SDLK_DOWN,      SDLK_HOME,      SDLK_END,      SDLK_PAGEUP,      SDLK_PAGEDOWN,
          SDLK_LSHIFT,    SDLK_RSHIFT,    SDLK_LCTRL,    SDLK_RCTRL,       SDLK_LALT,
          SDLK_RALT,      SDLK_MINUS,     SDLK_EQUALS,   SDLK_LEFTBRACKET, SDLK_RIGHTBRACKET,
          SDLK_BACKSLASH, SDLK_SEMICOLON, SDLK_QUOTE,    SDLK_COMMA,       SDLK_PERIOD,
          SDLK_SLASH,     SDLK_BACKQUOTE})
        keys.push_back(k);
    return keys;
}

}  // namespace

TEST(KeyMap, EveryKeyTheWindowNamesIsInTheVocabulary) {
    for (SDL_Keycode k : deskKeyboard()) {
        const std::string name = player::keyName(k);
        EXPECT_FALSE(name.empty()) << SDL_GetKeyName(k);
        EXPECT_TRUE(engine::isKeyName(name)) << SDL_GetKeyName(k) << " -> \"" << name << "\"";
    }
}

TEST(KeyMap, ThePromisedCapsGiveTheNamesTheGameAsksFor) {
    struct Case {
        const char* cap;
        std::string_view name;
    };
    for (const Case& c :
         {Case{"Left Shift", engine::keys::kLeftShift},
          Case{"Right Shift", engine::keys::kRightShift}, Case{"Space", engine::keys::kSpace},
          Case{"Escape", engine::keys::kEscape}, Case{"F3", engine::keys::kF3},
          Case{"Return", engine::keys::kReturn}, Case{"W", "w"}, Case{"J", "j"}, Case{"P", "p"},
          Case{"Up", "up"}}) {
        const std::optional<SDL_Keycode> key = player::keyLabelled(c.cap);
        ASSERT_TRUE(key.has_value()) << c.cap;
        EXPECT_EQ(player::keyName(*key), c.name) << c.cap;
    }
    EXPECT_FALSE(player::keyLabelled("No Such Key").has_value());
}
