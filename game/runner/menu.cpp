#include "game/runner/menu.h"

#include "game/common/game_modes.h"
#include "game/common/services.h"

namespace game {

void Menu::describe(engine::TypeBuilder<Menu>& t) {
    t.field("loading", &Menu::loading);
    t.field("privacyPolicyUrl", &Menu::privacyPolicyUrl);
    t.operation("PlayGame", &Menu::PlayGame);
    t.operation("SceneLoadGame", &Menu::SceneLoadGame);
    t.operation("OpenURL", &Menu::OpenURL);
    t.operation("PrivacyPolicy", &Menu::PrivacyPolicy);
    t.operation("QuitGame", &Menu::QuitGame);
}

void Menu::onFirstFrame() {
    // Hides the overlay even if the scene was saved with it visible.
    if (loading) loading->setActive(false);
}

void Menu::PlayGame() {
    if (loading) loading->setActive(true);
    // The delayed call is given by name only, so this string has to match the operation registered
    // in describe.
    invoke("SceneLoadGame", kPlayDelay);
}

void Menu::SceneLoadGame() {
    loadScene(std::string(sceneIds::levels));
}

void Menu::OpenURL(std::string url) {
    if (auto* p = platformService()) p->openUrl(url);
}

void Menu::PrivacyPolicy() {
    OpenURL(privacyPolicyUrl);
}

void Menu::QuitGame() {
    if (auto* p = platformService()) p->quit();
}

}  // namespace game
