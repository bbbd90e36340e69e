// Menu: the runner's small start menu: play (a loading overlay, then the scene "levels" five
// seconds later), the privacy-policy page, any link, and quit.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace game {

class Menu : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(Menu)

    static constexpr double kPlayDelay = 5.0;

    engine::ObjectRef loading;
    std::string privacyPolicyUrl;  // a deployment setting

    static void describe(engine::TypeBuilder<Menu>& t);

    void onFirstFrame() override;

    void PlayGame();
    void SceneLoadGame();
    void OpenURL(std::string url);
    void PrivacyPolicy();
    void QuitGame();
};

}  // namespace game
