#include "game/shell/consent.h"

#include "game/ads/ads_mediation_manager.h"
#include "game/common/game_modes.h"
#include "game/common/services.h"
#include "game/common/stored_keys.h"

namespace game {

void AdsConsentFirstController::describe(engine::TypeBuilder<AdsConsentFirstController>& t) {
    t.field("consent", &AdsConsentFirstController::consent);
    t.field("UserSplash", &AdsConsentFirstController::UserSplash);
    t.field("PrivacyLink", &AdsConsentFirstController::PrivacyLink);
    t.field("MoreLink", &AdsConsentFirstController::MoreLink);
    t.operation("Consent", &AdsConsentFirstController::Consent);
    t.operation("Okbutton", &AdsConsentFirstController::Okbutton);
    t.operation("UserSplashScreen", &AdsConsentFirstController::UserSplashScreen);
    t.operation("MainMenu", &AdsConsentFirstController::MainMenu);
    t.operation("LoadMainmenu", &AdsConsentFirstController::LoadMainmenu);
    t.operation("PrivacyOpen", &AdsConsentFirstController::PrivacyOpen);
    t.operation("MoreApps", &AdsConsentFirstController::MoreApps);
}

void AdsConsentFirstController::onFirstFrame() {
    world().time().timeScale = 1;
    if (settings().getInt(keys::ConsentAd) != 0)
        UserSplashScreen();
    else
        Consent();
}

void AdsConsentFirstController::Consent() {
    if (UserSplash) UserSplash->setActive(false);
    if (consent) consent->setActive(true);
}

void AdsConsentFirstController::Okbutton() {
    // Storing the flag sends the next launch straight to the splash, even when there is no ads
    // manager to tell.
    settings().setInt(keys::ConsentAd, 1);
    if (AdsMediationManager* ads = AdsMediationManager::Instance.get()) ads->DeclareConsent();
    UserSplashScreen();
}

void AdsConsentFirstController::UserSplashScreen() {
    if (consent) consent->setActive(false);
    if (UserSplash) UserSplash->setActive(true);
    // The delayed call names its method by text, the same text describe() registers as an
    // operation, so rename both together.
    invoke("MainMenu", 10);
}

void AdsConsentFirstController::MainMenu() {
    if (AdsMediationManager* ads = AdsMediationManager::Instance.get()) ads->ShowAppOpen();
    invoke("LoadMainmenu", 2);
}

void AdsConsentFirstController::LoadMainmenu() {
    loadScene(sceneIds::kGoatMainMenuIndex);
}

void AdsConsentFirstController::PrivacyOpen() {
    // Without a network the tap does nothing.
    if (networkReachable()) platformService()->openUrl(PrivacyLink);
}

void AdsConsentFirstController::MoreApps() {
    if (networkReachable()) platformService()->openUrl(MoreLink);
}

void GameId::onCreate() {
    settings().setString(keys::GameId, gameid);
}

}  // namespace game
