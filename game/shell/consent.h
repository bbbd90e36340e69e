// Start-up: the consent screen on first launch, then the splash, an app-open ad request and
// the goat main menu. GameId stores the configured game identifier when its object is created.
#pragma once

#include <string>

#include "engine/core/reflection.h"

namespace game {

// ---- AdsConsentFirstController: consent panel, splash, and the road to scene 1 ----
class AdsConsentFirstController : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(AdsConsentFirstController)
    engine::ObjectRef consent;     // the consent panel, with its OK button
    engine::ObjectRef UserSplash;  // the splash panel
    std::string PrivacyLink;       // privacy-policy page address
    std::string MoreLink;          // the maker's developer page in the app store

    static void describe(engine::TypeBuilder<AdsConsentFirstController>& t);

    void onFirstFrame() override;
    void Consent();
    void Okbutton();
    void UserSplashScreen();
    void MainMenu();
    void LoadMainmenu();
    void PrivacyOpen();
    void MoreApps();
};

// ---- GameId: writes the game identifier text under "GameId" when created ----
class GameId : public engine::Behaviour {
    MENAGERIE_BEHAVIOUR(GameId)
    std::string gameid;

    static void describe(engine::TypeBuilder<GameId>& t) { t.field("gameid", &GameId::gameid); }
    void onCreate() override;
};

}  // namespace game
