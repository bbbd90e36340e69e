"""Scene 0: the consent screen, the splash, and the objects that live from the first scene on."""
from ui import *

consent = panel("ConsentPanel", stretch(), OVERLAY, [
    panel("Card", rect((0.5, 0.5), pos=(0, 0), size=(760, 460)), PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -60), size=(700, 60)), "Before you play", 40, ACCENT,
             bold=True),
        text("Body", rect((0.5, 0.5), pos=(0, 30), size=(660, 170)),
             "Menagerie shows ads to stay free. By tapping OK you agree that our ad partners may "
             "use data from this device to show you ads. You can read how we use data in our "
             "privacy policy.", 24, TEXT_DIM),
        button("PrivacyButton", rect((0.5, 0), pos=(-170, 70), size=(280, 70)), "Privacy policy",
               [call("/Manager", "PrivacyOpen", component="AdsConsentFirstController")],
               PANEL_LIGHT, 24),
        button("OkButton", rect((0.5, 0), pos=(170, 70), size=(280, 70)), "OK",
               [call("/Manager", "Okbutton", component="AdsConsentFirstController")], GREEN, 30),
    ]),
], active=False)

splash = panel("SplashPanel", stretch(), "#14324a", [
    text("Title", rect((0.5, 0.5), pos=(0, 120), size=(900, 120)), "MENAGERIE", 96, ACCENT,
         bold=True),
    text("Tagline", rect((0.5, 0.5), pos=(0, 20), size=(900, 60)),
         "goats, tigers and a squad on the run", 30, TEXT_DIM),
    text("Loading", rect((0.5, 0), pos=(0, 90), size=(600, 40)), "Loading...", 26, WHITE),
    button("MoreAppsButton", rect((1, 0), pos=(-150, 60), size=(240, 64)), "More games",
           [call("/Manager", "MoreApps", component="AdsConsentFirstController")], PANEL_LIGHT, 24),
], active=False)

# Shown for a few seconds at a start whose saved progress could not be read.
damaged_notice = panel("SavedProgressNotice", rect((0.5, 1), pos=(0, -24), size=(1040, 64),
                                                   pivot=(0.5, 1)), RED, [
    text("Text", rect((0, 0), (1, 1), size=(-30, 0)), "", 26, WHITE, bold=True),
], active=False)

scene = {
    "settings": {"render": {"skybox": "SkyDay"}},
    "objects": [
        obj("Manager", [
            {"type": "AdsConsentFirstController", "consent": "/Canvas/ConsentPanel",
             "UserSplash": "/Canvas/SplashPanel", "PrivacyLink": {"setting": "privacyPolicyUrl"},
             "MoreLink": {"setting": "developerPageUrl"}},
            {"type": "GameId", "gameid": "menagerie"},
            {"type": "Quit"},
            {"type": "SavedProgressNotice", "notice": "/Canvas/SavedProgressNotice",
             "text": "/Canvas/SavedProgressNotice/Text"},
        ]),
        obj("AdsManager", [
            {"type": "AdsMediationManager",
             "AdBannerUnit": {"setting": "adBannerUnit"}, "AdBannerUnit2": {"setting": "adBannerUnit2"},
             "AdMrecUnit": {"setting": "adMrecUnit"},
             "AdInterstitialUnit": {"setting": "adInterstitialUnit"},
             "AdRewardedUnit": {"setting": "adRewardedUnit"},
             "AdAppOpenUnit": {"setting": "adAppOpenUnit"},
             "AdSdkKey": {"setting": "adSdkKey"},
             "MediationPlatform": {"setting": "mediationPlatform"}},
        ]),
        obj("AnalyticsHub", [{"type": "AnalyticsHub"}]),
        obj("MainCamera", [{"type": "Camera", "clearColor": "#14324a"}], tag="MainCamera",
            position=[0, 1, -10]),
        canvas("Canvas", [consent, splash, damaged_notice]),
        control_help(TAP_HELP),
        fps_counter(),
    ],
}
write("scenes/start.json", scene)
