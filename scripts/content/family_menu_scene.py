"""Writes the family menu scene ("main_menu_animated"): the main panel (play, characters, rate,
exit, links, coins with a video offer, home to the goat menu), the mode panel (story, hunting
world, hunting), ten level buttons, the showcase of six characters on a stage with an orbiting
camera, the star rating, the exit confirmation and the loading panel with its count."""
import json
import os

from family_parts import TIGER_COATS, tiger_model
from goat_gameplay_parts import at, mesh
from model_looks import model_renderer
from ui import *

M = "/Manager"
MM = "main_manager"
LEVELS = COUNTS["storyLevels"]
CHARACTERS = COUNTS["familyCharacters"]
NAMES = ["Sher", "Snowpaw", "Goldie", "Shadow", "Frost", "Ember"]
TRAITS = ["Brave and quick", "Quiet as snow", "Spotted hunter", "Night runner", "Misty stalker",
          "Fire-striped leader"]
LOCKED = "#4a5a6b"


def deployment(name):
    with open(os.path.join(SOURCE, "config", "deployment.json")) as f:
        return json.load(f)[name]


def mm(op, arg=None):
    return call(M, op, arg, MM)


def full(name, children, active=False, color=OVERLAY):
    """A full-screen panel: it takes every tap, so nothing under it can be pressed."""
    return panel(name, stretch(), color, children, active=active)


def coins_badge():
    return panel("CoinsBadge", rect((1, 1), pos=(-24, -24), size=(330, 70), pivot=(1, 1)), PANEL, [
        obj("Icon", [rect((0, 0.5), pos=(34, 0), size=(40, 40)), image(ACCENT, "coin", raycast=False)]),
        text("CoinsText", rect((0, 0.5), pos=(120, 0), size=(130, 50)), "0", 32, ACCENT, bold=True),
        button("FreeCoinsButton", rect((1, 0.5), pos=(-42, 0), size=(70, 56)), "", [mm("WatchCoinsVideo")],
               GREEN, 24, "video"),
    ])


# Our other games, in the order of the deployment's cross-promotion pages: name and icon.
PROMOTED = [("Farm Friends", "heart"), ("Ocean Run", "play"), ("Sky Herd", "star")]


def featured_game(links):
    """The cross-promotion icon: it moves on to the next of our games every 10 s of real time
    (and at once each time the panel shows), with its name, and opens the page of the one shown."""
    n = min(len(links), len(PROMOTED))
    return panel("FeaturedGame", rect((1, 0.5), pos=(-40, 184), size=(230, 150), pivot=(1, 0.5)),
                 PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -20), size=(210, 30)), "Our other games", 20,
             TEXT_DIM),
        obj("Icon", [rect((0.5, 0.5), pos=(0, 2), size=(64, 64)), image(ACCENT, PROMOTED[0][1]),
                     {"type": "Button", "onClick": [call(".", "OpenCrossPromoLink",
                                                         component="CP_Changer")]},
                     {"type": "CP_Changer", "Icons": [icon for _, icon in PROMOTED[:n]],
                      "IconURLs": links[:n], "Names": [name for name, _ in PROMOTED[:n]],
                      "nameLabel": "../Name", "refreshTime": 10}]),
        text("Name", rect((0.5, 0), pos=(0, 22), size=(210, 30)), PROMOTED[0][0], 22, WHITE,
             bold=True),
    ])


def main_panel():
    links = deployment("crossPromotionUrls")
    kids = [
        text("Title", rect((0.5, 1), pos=(0, -110), size=(900, 100)), "Tiger Family", 76, ACCENT,
             bold=True),
        text("Subtitle", rect((0.5, 1), pos=(0, -180), size=(900, 50)),
             "Grow up, hunt, race and raise a family", 30, TEXT_DIM),
        # Beside the pedestal, not over the tiger standing on it.
        button("PlayButton", rect((0, 0.5), pos=(40, 40), size=(320, 96), pivot=(0, 0.5)), "Play",
               [mm("modeselection")], GREEN, 40, "play"),
        button("CharactersButton", rect((0, 0.5), pos=(40, -70), size=(320, 76), pivot=(0, 0.5)),
               "Characters",
               [mm("player_Selection")], BLUE, 30),
        button("RateButton", rect((0, 0), pos=(40, 40), size=(180, 70), pivot=(0, 0)), "Rate",
               [mm("Back", "/Canvas/RatePanel"), mm("Back", "/Canvas/MainPanel")], PANEL_LIGHT, 26, "star"),
        button("ExitButton", rect((1, 0), pos=(-40, 40), size=(180, 70), pivot=(1, 0)), "Exit",
               [mm("Exit")], RED, 26),
        button("HomeButton", rect((0, 1), pos=(24, -24), size=(220, 70), pivot=(0, 1)), "Goat menu",
               [mm("Home_Goat")], PANEL_LIGHT, 24, "home"),
        button("PrivacyButton", rect((0, 0), pos=(240, 40), size=(180, 70), pivot=(0, 0)), "Privacy",
               [mm("Privacy_policy")], PANEL_LIGHT, 22),
        button("MoreButton", rect((0, 0), pos=(440, 40), size=(180, 70), pivot=(0, 0)), "More games",
               [mm("More_Apps")], PANEL_LIGHT, 22),
    ]
    for k, address in enumerate(links):
        name, icon = PROMOTED[k % len(PROMOTED)]
        kids.append(button(f"Promo{k}", rect((1, 0.5), pos=(-40, 60 - 90 * k), size=(230, 70),
                                             pivot=(1, 0.5)), name,
                           [call(M, "cross_promotion_games", address, MM)], PANEL_LIGHT, 22, icon))
    kids.append(featured_game(links))
    return full("MainPanel", kids, active=True, color=[0.05, 0.08, 0.12, 0.35])


def modes_panel():
    return full("ModePanel", [
        text("Title", rect((0.5, 1), pos=(0, -100), size=(900, 80)), "Choose your way", 52, ACCENT,
             bold=True),
        button("StoryButton", rect((0.5, 0.5), pos=(-340, 0), size=(300, 220)), "Family story",
               [mm("family_mode")], GREEN, 34),
        button("HuntingWorldButton", rect((0.5, 0.5), pos=(0, 0), size=(300, 220)), "Hunting world",
               [mm("wolf_test")], BLUE, 34),
        # "mainMenu" is the game's main menu, the goat menu: every mode is a tap away from it.
        button("HuntingButton", rect((0.5, 0.5), pos=(340, 0), size=(300, 220)), "Main menu",
               [mm("load_mode_hunting")], PANEL_LIGHT, 34),
        button("BackButton", rect((0, 0), pos=(40, 40), size=(180, 70), pivot=(0, 0)), "Back",
               [mm("Back", "/Canvas/MainPanel")], PANEL_LIGHT, 26, "back"),
    ])


def level_button(i):
    x = -520 + 260 * (i % 5)
    y = 90 - 190 * (i // 5)
    # Children 0, 1 and 2 are what the menu switches: locked, the current level, the offer.
    return button(f"Level{i + 1}", rect((0.5, 0.5), pos=(x, y), size=(220, 160)), "",
                  [mm("load_level", i)], BLUE, 56, interactable=False, children=[
        obj("Locked", [rect((0, 0), (1, 1), size=(0, 0)), image([0.1, 0.12, 0.16, 0.8], "rounded",
                                                              raycast=False)],
            # Below the level's number, so the number still reads on a locked level.
            [obj("Lock", [rect((0.5, 0), pos=(0, 40), size=(44, 44)),
                          image(WHITE, "lock", raycast=False)])]),
        # Inside the card's foot, below the number.
        obj("Current", [rect((0.5, 0), pos=(0, 10), size=(180, 36), pivot=(0.5, 0)),
                        image(ACCENT, "rounded", raycast=False)],
            [text("Text", stretch(), "Play next", 22, PANEL, bold=True)], active=False),
        button("Offer", rect((0.5, 0), pos=(0, 10), size=(180, 56), pivot=(0.5, 0)), "   Open",
               [mm("WatchLevelVideo")], GREEN, 24, "video", active=False),
        text("Number", rect((0.5, 1), pos=(0, -50), size=(200, 70)), f"{i + 1}", 56, WHITE,
             bold=True),
    ])


def level_panel():
    return full("LevelPanel", [
        text("Title", rect((0.5, 1), pos=(0, -70), size=(900, 80)), "Story levels", 52, ACCENT,
             bold=True),
        obj("Levels", [stretch()], [level_button(i) for i in range(LEVELS)]),
        panel("StoryComplete", rect((1, 1), pos=(-40, -78), size=(260, 54), pivot=(1, 0.5)), GREEN, [
            text("Text", stretch(), "Story complete", 26, WHITE, bold=True)], active=False),
        button("BackButton", rect((0, 0), pos=(40, 40), size=(180, 70), pivot=(0, 0)), "Back",
               [mm("Back", "/Canvas/ModePanel")], PANEL_LIGHT, 26, "back"),
    ])


def showcase_panel():
    # The card keeps to the left of the Previous arrow (its right edge at 380 of the 1280, the
    # arrow's left at 390), so the arrow never sits on the card's edge.
    infos = [panel(f"Info{k}", rect((0, 0.5), pos=(210, 40), size=(340, 200)), PANEL, [
        text("Name", rect((0.5, 1), pos=(0, -40), size=(300, 50)), NAMES[k], 36, ACCENT, bold=True),
        text("Trait", rect((0.5, 0.5), pos=(0, -20), size=(300, 80)), TRAITS[k], 24, TEXT_DIM),
    ], active=False) for k in range(CHARACTERS)]
    return full("PlayerSelection", infos + [
        text("Title", rect((0.5, 1), pos=(0, -60), size=(900, 70)), "Characters", 48, ACCENT, bold=True),
        button("PreviousButton", rect((0.5, 0.5), pos=(-205, 0), size=(90, 90)), "", [mm("PeriviousCharacter")],
               PANEL_LIGHT, 28, "back"),
        button("NextButton", rect((0.5, 0.5), pos=(205, 0), size=(90, 90)), "", [mm("NextCharacter")],
               PANEL_LIGHT, 28, "forward"),
        obj("LockedSprite", [rect((0.5, 0.5), pos=(0, 120), size=(80, 80)), image(WHITE, "lock", raycast=False)],
            active=False),
        button("BuyButton", rect((0.5, 0), pos=(0, 60), size=(300, 84)), "", [mm("BuyButton")], ACCENT, 30,
               "coin", active=False, children=[
                   text("Price", rect((0, 0), (1, 1), pos=(20, 0), size=(-40, 0)), "", 34, PANEL, bold=True)]),
        button("SelectButton", rect((0.5, 0), pos=(0, 60), size=(300, 84)), "Select",
               [mm("ONSelectButton"), mm("modeselection")], GREEN, 32, active=False),
        panel("NoMoney", rect((0.5, 0.5), pos=(0, -150), size=(520, 70)), RED, [
            text("Text", stretch(), "Not enough coins", 30, WHITE, bold=True)], active=False),
        panel("Congratulation", rect((0.5, 0.5), pos=(0, -150), size=(520, 70)), GREEN, [
            text("Text", stretch(), "Congratulations! It is yours.", 30, WHITE, bold=True)], active=False),
        button("BackButton", rect((0, 0), pos=(40, 40), size=(180, 70), pivot=(0, 0)), "Back",
               [mm("characterAndParticlesOff"), mm("CameraScript", False), mm("Back", "/Canvas/MainPanel")],
               PANEL_LIGHT, 26, "back"),
    ], color=[0.05, 0.08, 0.12, 0.15])


def rate_panel():
    # Each star is its own tinted sprite: black while unrated, white (its own gold) once chosen.
    stars = [obj(f"Star{k + 1}", [rect((0.5, 0.5), pos=(-200 + 100 * k, 20), size=(84, 84)),
                                  image([0, 0, 0, 1], "rating_star"),
                                  {"type": "Button", "onClick": [mm("OnStarButtonClick", k + 1)],
                                   "interactable": True}]) for k in range(5)]
    return full("RatePanel", [panel("Card", rect((0.5, 0.5), size=(680, 380)), PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -56), size=(620, 60)), "Enjoying the family?", 40,
             ACCENT, bold=True)] + stars + [
        button("RateButton", rect((0.5, 0), pos=(110, 60), size=(200, 70)), "Rate", [], GREEN, 28),
        button("LaterButton", rect((0.5, 0), pos=(-110, 60), size=(200, 70)), "Later",
               [mm("RateBack"), mm("Back", "/Canvas/MainPanel")], PANEL_LIGHT, 28),
    ])])


def exit_panel():
    return full("ExitPanel", [panel("Card", rect((0.5, 0.5), size=(620, 320)), PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -70), size=(560, 70)), "Leave the jungle?", 42, ACCENT,
             bold=True),
        button("YesButton", rect((0.5, 0), pos=(-110, 60), size=(200, 76)), "Yes", [mm("yes")], RED, 30),
        button("NoButton", rect((0.5, 0), pos=(110, 60), size=(200, 76)), "No", [mm("no")], GREEN, 30),
    ])])


def loading_panel():
    p = full("LoadingPanel", [
        text("Title", rect((0.5, 0.5), pos=(0, 60), size=(800, 80)), "Into the jungle...", 48, ACCENT,
             bold=True),
        obj("Percent", [rect((0.5, 0.5), pos=(0, -30), size=(300, 70)), label("01%", 44, WHITE, bold=True),
                        {"type": "Loading", "loadingtext": "."}]),
    ], color=[0.05, 0.08, 0.12, 0.96])
    # The loading wait shows the medium rectangle, in its corner clear of the count.
    p["components"].append({"type": "ShowMediumRectangle"})
    return p


def notice():
    n = panel("VideoNotice", rect((0.5, 0), pos=(0, 130), size=(560, 70), pivot=(0.5, 0)), PANEL,
              [text("Text", stretch(), "No video is ready yet. Try again soon.", 24, WHITE)],
              active=False)
    n["components"].append({"type": "timed_hide", "seconds": 2.5})
    return n


def video_loading():
    v = full("VideoLoading", [panel("Card", rect((0.5, 0.5), size=(700, 300)), PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -62), size=(640, 60)), "Getting your video ready", 36,
             ACCENT, bold=True),
        obj("Bar", [rect((0.5, 0.5), pos=(0, -10), size=(560, 34)), image("#0e1823", "rounded"),
                    {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 1}]),
        text("Percent", rect((0.5, 0), pos=(0, 56), size=(300, 44)), "0%", 28, WHITE, bold=True),
    ])])
    v["components"].append({"type": "LoadingDelay", "IsRewardVideo": True, "IsMediumRactangle": True,
                            "SliderBar": "Card/Bar", "loadingText": "Card/Percent"})
    return v


def stage():
    effects = [obj(f"Effect{k}", [{"type": "ParticleEffect", "color": c, "size": 2.2,
                                   "duration": 2, "loop": True}], active=False, position=[0, 0.2, 0])
               for k, c in enumerate([[1, 0.6, 0.2, 1], [0.8, 0.9, 1, 1], [1, 0.85, 0.3, 1],
                                      [0.5, 0.4, 0.9, 1], [0.7, 0.9, 0.9, 1], [1, 0.35, 0.2, 1]])]
    return obj("Stage", None, [
        obj("Floor", [mesh("plane", (60, 1, 60), "Jungle")]),
        obj("Pedestal", [model_renderer("pedestal", size=(5, 0.3, 5), offset=(0, -0.15, 0))],
            position=[0, 0.15, 0]),
        # The chosen tiger stands on the pedestal from the first panel on.
        obj("Character", None, [tiger_model(TIGER_COATS[0], 1.2)], position=[0, 0.3, 0],
            rotation=[0, 200, 0]),
        obj("Effects", None, effects),
    ] + [obj(f"Tree{k}", [model_renderer(("tree", "round_tree")[k % 2], height=8, yaw=47 * k)],
             position=[x, 0, z])
         for k, (x, z) in enumerate([(-12, 10), (10, 14), (-16, -4), (15, -6), (0, 20)])])


def scene():
    canvas_children = [main_panel(), modes_panel(), level_panel(), showcase_panel(), rate_panel(),
                       exit_panel(), coins_badge(), loading_panel(), notice(), video_loading()]
    m = {"type": "main_manager",
         "_main": "/Canvas/MainPanel", "_level": "/Canvas/LevelPanel", "_exit": "/Canvas/ExitPanel",
         "_rateus": "/Canvas/RatePanel", "_modes": "/Canvas/ModePanel",
         "_playerSelection": "/Canvas/PlayerSelection", "_loading": "/Canvas/LoadingPanel",
         "all_levels": [f"/Canvas/LevelPanel/Levels/Level{i + 1}" for i in range(LEVELS)],
         "button_sound": ".",
         "rateus_button": "/Canvas/RatePanel/Card/RateButton",
         "button_image": [f"/Canvas/RatePanel/Card/Star{k + 1}" for k in range(5)],
         "cointext": "/Canvas/CoinsBadge/CoinsText",
         "cameraScript": "/ShowcaseCamera",
         "player": "/Stage/Character",
         "playerSkin": "/Stage/Character/Model",
         "totalMaterials": TIGER_COATS,
         "allParticles": [f"/Stage/Effects/Effect{k}" for k in range(CHARACTERS)],
         "specifications": [f"/Canvas/PlayerSelection/Info{k}" for k in range(CHARACTERS)],
         "lockedSprite": "/Canvas/PlayerSelection/LockedSprite",
         "buyButton": "/Canvas/PlayerSelection/BuyButton",
         "priceTag": "/Canvas/PlayerSelection/BuyButton/Price",
         "noMoneyImage": "/Canvas/PlayerSelection/NoMoney",
         "congratulationImage": "/Canvas/PlayerSelection/Congratulation",
         "selectButton": "/Canvas/PlayerSelection/SelectButton",
         "videoNotice": "/Canvas/VideoNotice",
         "storyComplete": "/Canvas/LevelPanel/StoryComplete",
         "rateLink": {"setting": "familyRatingUrl"},
         "privacyLink": {"setting": "privacyPolicyUrl"},
         "moreLink": {"setting": "developerPageUrl"}}
    # The two pictures clear themselves a moment after they show.
    sel = canvas_children[3]
    for child in sel["children"]:
        if child["name"] in ("NoMoney", "Congratulation"):
            child["components"].append({"type": "timed_hide", "seconds": 2})
    return {
        "settings": {"render": {"skybox": "SkyJungle", "ambientColor": "#c8d4cf"}},
        "objects": [
            stage(),
            obj("ShowcaseCamera", [
                {"type": "Camera", "fieldOfView": 50},
                {"type": "Camera_Rotation_mainmenu", "target": "/Stage/Character",
                 # The axis runs up through the tiger itself, so the camera circles it.
                 "rotationSpeed": 14, "offset": [0, 0, 0], "enabled": False},
            ], tag="MainCamera", **at((0, 2.6, -7), (12, 0, 0))),
            obj("Manager", [{"type": "AudioSource", "clip": "click"}, m]),
            obj("RewardedVideo", [{"type": "RewardedVideoAdz", "LoadingPanel": "/Canvas/VideoLoading"}]),
            obj("Help", [{"type": "ControlHelp", "text": "Mouse: tap the buttons   Esc quits"}]),
            obj("Back", [{"type": "Quit"}]),
            canvas("Canvas", canvas_children),
            fps_counter(),
        ],
    }


if __name__ == "__main__":
    write("scenes/family_menu.json", scene())
