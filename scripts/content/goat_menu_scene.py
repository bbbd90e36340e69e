"""Scene 1, the goat main menu: the title screen, the goat showcase and shop, the mode and level
panels, the exit confirmation and the loading panels, with the showcase goat in front of an
orbiting camera."""
from ui import *
from goat_menu_showcase import showcase_world

M = "/Manager"          # the object holding GoatMainmenu
MENU = "GoatMainmenu"

GOAT_PRICES = [0, 500, 1000, 2000]
GOAT_NAMES = ["Daisy", "Pepper", "Nugget", "Domino"]
GOAT_COATS = ["GoatCoat0", "GoatCoat1", "GoatCoat2", "GoatCoat3"]
MISSIONS = COUNTS["missions"]
RAMPS = COUNTS["ramps"]

GOLD_DARK = "#c98f12"
LOCKED = "#4a5a6b"


def menu(op, arg=None):
    return call(M, op, arg, MENU)


def round_button(name, r, icon, calls, color=PANEL_LIGHT, active=True):
    """A square icon button with no caption (arrows, back, close)."""
    return obj(name, [r, image(color, "rounded"), {"type": "Button", "onClick": calls}],
               [obj("Icon", [rect((0, 0), (1, 1), (0, 0), (-34, -34)),
                             image(WHITE, icon, raycast=False)])], active)


def header(title):
    return text("Header", rect((0.5, 1), pos=(0, -58), size=(480, 70)), title, 44, ACCENT, bold=True)


# ---- Coins, always on screen ----

coins_badge = panel("CoinsBadge", rect((1, 1), pos=(-150, -50), size=(240, 64)), PANEL, [
    obj("CoinIcon", [rect((0, 0.5), pos=(36, 0), size=(44, 44)), image(ACCENT, "coin", raycast=False)]),
    text("CoinsText", rect((0, 0), (1, 1), pos=(22, 0), size=(-64, 0)), "0", 32, WHITE, "middle-center",
         bold=True),
])

# Coins for a rewarded video, beside the balance.
free_coins = button("FreeCoinsButton", rect((1, 1), pos=(-340, -50), size=(120, 64)), "+1000",
                    [menu("WatchVideoCoins")], BLUE, 24)

# ---- Main menu ----

MAIN_LINKS = [("RateButton", "Rate us", "star", "Rate"),
              ("MoreGamesButton", "Developer", "play", "More"),
              # Opens another of our games in the app store, and says so.
              ("NewGameButton", "More games", "heart", "CP"),
              ("PrivacyButton", "Privacy", None, "Policy")]

main_menu = obj("MainMenu", [stretch()], [
    text("Title", rect((0.5, 1), pos=(0, -136), size=(620, 96)), "MENAGERIE", 80, ACCENT, bold=True),
    text("Tagline", rect((0.5, 1), pos=(0, -210), size=(760, 40)),
         "missions, stunts and a whole farm to explore", 28, WHITE),
    button("PlayButton", rect((0.5, 0), pos=(0, 170), size=(340, 104)), "PLAY", [menu("Play")],
           GREEN, 48, icon="play"),
] + [
    button(name, rect((0.5, 0), pos=(-390 + 260 * i, 62), size=(236, 68)), caption, [menu(op)],
           PANEL_LIGHT, 26)
    for i, (name, caption, icon, op) in enumerate(MAIN_LINKS)
] + [
    panel("SoundCard", rect((0, 1), pos=(270, -50), size=(250, 64)), PANEL, [
        round_button("SoundOnButton", rect((0, 0.5), pos=(40, 0), size=(54, 54)), "sound",
                     [menu("MussicOn")], GREEN),
        text("SoundOnMark", rect((0.5, 0.5), size=(110, 50)), "Sound on", 24, WHITE, bold=True),
        text("SoundOffMark", rect((0.5, 0.5), size=(110, 50)), "Sound off", 24, TEXT_DIM,
             active=False),
        round_button("SoundOffButton", rect((1, 0.5), pos=(-40, 0), size=(54, 54)), "mute",
                     [menu("MusicOff")], RED),
    ]),
    button("ExitButton", rect((0, 1), pos=(70, -50), size=(110, 64)), "Exit", [menu("Exit")], RED, 26),
])

# ---- Goat showcase ----

player_selection = obj("PlayerSelection", [stretch()], [
    header("Choose your goat"),
    round_button("BackButton", rect((0, 1), pos=(60, -50), size=(80, 64)), "back", [menu("BackToMain")]),
    round_button("PreviousButton", rect((0, 0.5), pos=(110, 0), size=(110, 110)), "back",
                 [menu("Previous")], BLUE),
    round_button("NextGoatButton", rect((1, 0.5), pos=(-110, 0), size=(110, 110)), "forward",
                 [menu("Next")], BLUE),
    text("GoatName", rect((0.5, 1), pos=(0, -130), size=(480, 60)), GOAT_NAMES[0], 40, WHITE,
         bold=True),
    panel("OwnedTag", rect((0.5, 0), pos=(200, 190), size=(130, 50)), GREEN, [
        text("Text", rect((0, 0), (1, 1)), "Owned", 26, WHITE, bold=True)]),
    panel("PriceTag", rect((0.5, 0), pos=(0, 190), size=(250, 64)), PANEL, [
        obj("CoinIcon", [rect((0, 0.5), pos=(38, 0), size=(42, 42)), image(ACCENT, "coin", raycast=False)]),
        text("PriceText", rect((0, 0), (1, 1), pos=(24, 0), size=(-70, 0)), str(GOAT_PRICES[0]), 32,
             WHITE, bold=True),
    ]),
    button("SelectButton", rect((0.5, 0), pos=(0, 90), size=(320, 92)), "SELECT", [menu("Mode_Next")],
           GREEN, 40),
    button("BuyButton", rect((0.5, 0), pos=(-175, 90), size=(320, 92)), "BUY", [menu("Buy")], GOLD_DARK,
           40, icon="coin", active=False),
    button("WatchVideoButton", rect((0.5, 0), pos=(175, 90), size=(320, 92)), "FREE", [
        menu("WatchVideoFunction")], BLUE, 40, icon="video", active=False),
], active=False)

# ---- Modes ----

# One card per mode of the table, side by side across the middle; more cards than fit at full
# width share the row.
CARD_ROW = 1150
CARD_STEP = min(230, CARD_ROW / len(MENU_MODES))


def whole(v):
    """A position as content writes it: a whole number without its ".0"."""
    return int(v) if v == int(v) else round(v, 2)


def mode_card(i, mode):
    n, card = mode["value"], mode["card"]
    title, note, color = card["title"], card["note"], card["color"]
    x = (i - (len(MENU_MODES) - 1) / 2) * CARD_STEP
    return obj(f"Mode{n}Button", [rect((0.5, 0.5), pos=(whole(x), 10),
                                        size=(whole(CARD_STEP - 20), 250)),
                                   image(color, "rounded"),
                                   {"type": "Button", "onClick": [menu("Mode", n)]}], [
        # The frame of the chosen card.
        obj("Selected", [rect((0, 0), (1, 1), size=(16, 16)), image(WHITE, "rounded", raycast=False)],
            active=False),
        obj("Face", [rect((0, 0), (1, 1), size=(0, 0)), image(color, "rounded", raycast=False)]),
        obj("Icon", [rect((0.5, 1), pos=(0, -72), size=(84, 84)),
                     image(WHITE, card["icon"], raycast=False)]),
        text("Title", rect((0.5, 0), pos=(0, 82), size=(200, 44)), title, 28, WHITE, bold=True),
        text("Note", rect((0.5, 0), pos=(0, 40), size=(200, 34)), note, 20, TEXT_DIM),
    ])


mode_panel = panel("ModePanel", stretch(), OVERLAY, [
    header("Choose a mode"),
    round_button("BackButton", rect((0, 1), pos=(60, -50), size=(80, 64)), "back", [menu("BacktoPlayer")]),
] + [mode_card(i, m) for i, m in enumerate(MENU_MODES)] + [
    button("NextButton", rect((0.5, 0), pos=(0, 90), size=(320, 92)), "START", [menu("Selection")],
           GREEN, 40, icon="play", active=False),
], active=False)

# ---- Levels ----


def level_button(name, r, number, calls):
    """A level button; its first child is the lock icon, shown until the level is open. A won
    level wears a star, the newest open one a glowing frame; a tap on a locked one says so."""
    return obj(name, [r, image(BLUE, "rounded"),
                      {"type": "Button", "onClick": calls, "interactable": False,
                       "onLockedClick": [menu("LockedLevel")]}], [
        obj("Lock", [rect((1, 1), pos=(-22, -22), size=(40, 40)), image(WHITE, "lock", raycast=False)]),
        obj("NextGlow", [rect((0, 0), (1, 1), size=(14, 14)), image(ACCENT, "rounded", raycast=False)],
            [obj("Face", [rect((0, 0), (1, 1), size=(-14, -14)),
                          image(BLUE, "rounded", raycast=False)])], active=False),
        obj("Caption", [rect((0, 0), (1, 1)), label(str(number), 44, WHITE, bold=True)]),
        obj("Done", [rect((1, 1), pos=(-22, -22), size=(40, 40)), image(ACCENT, "star", raycast=False)],
            active=False),
    ])


def grid(count, columns, width, height, gap):
    rows = (count + columns - 1) // columns
    for i in range(count):
        col, row = i % columns, i // columns
        x = (col - (columns - 1) / 2) * (width + gap)
        y = ((rows - 1) / 2 - row) * (height + gap)
        yield i, (x, y)


mission_scroll = obj("MissionScrol", [rect((0.5, 0.5), pos=(0, -20), size=(1000, 420))], [
    level_button(f"Mission{i + 1}", rect((0.5, 0.5), pos=p, size=(170, 150)), i + 1,
                 [menu("SelectedMissionLevel", i), menu("Selection")])
    for i, p in grid(MISSIONS, 4, 170, 150, 40)
], active=False)

ramp_scroll = obj("RamScrol", [rect((0.5, 0.5), pos=(0, -20), size=(1100, 420))], [
    level_button(f"Ramp{i + 1}", rect((0.5, 0.5), pos=p, size=(160, 140)), i + 1,
                 [menu("SelectedRampLevel", i), menu("Selection")])
    for i, p in grid(RAMPS, 5, 160, 140, 36)
], active=False)

level_selection = panel("LevelSelection", stretch(), OVERLAY, [
    header("Choose a level"),
    round_button("BackButton", rect((0, 1), pos=(60, -50), size=(80, 64)), "back", [menu("BackToModes")]),
    mission_scroll,
    ramp_scroll,
    text("Hint", rect((0.5, 0), pos=(0, 46), size=(900, 40)), "Win a level to open the next one",
         24, TEXT_DIM),
    panel("LockedNote", rect((0.5, 0), pos=(0, 100), size=(620, 56)), RED, [
        text("Text", rect((0, 0), (1, 1)), "Locked: win the level before it first", 26, WHITE,
             bold=True)], active=False),
], active=False)

# ---- Exit confirmation ----

exit_panel = panel("ExitPanel", stretch(), OVERLAY, [
    panel("Card", rect((0.5, 0.5), size=(640, 340)), PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -64), size=(580, 60)), "Leave the farm?", 42, ACCENT, bold=True),
        text("Body", rect((0.5, 0.5), pos=(0, 20), size=(560, 60)), "Your goats will wait for you.",
             26, TEXT_DIM),
        button("YesButton", rect((0.5, 0), pos=(-140, 64), size=(220, 76)), "Yes", [menu("Yes")], RED, 32),
        button("NoButton", rect((0.5, 0), pos=(140, 64), size=(220, 76)), "No", [menu("No")], GREEN, 32),
    ]),
], active=False)

# ---- Loading panels ----


def progress_bar(name, pos, fill_component):
    return panel(name, rect((0.5, 0), pos=pos, size=(760, 40)), "#0e1823", [
        obj("Fill", [rect((0, 0), (1, 1), size=(-8, -8)), fill_component]),
    ])


loading = panel("Loading", stretch(), "#14324a", [
    text("Title", rect((0.5, 0.5), pos=(0, 120), size=(900, 100)), "MENAGERIE", 76, ACCENT, bold=True),
    text("Tip", rect((0.5, 0.5), pos=(0, 20), size=(900, 50)),
         "Tip: head-butt the fences to find shortcuts", 28, TEXT_DIM),
    progress_bar("Bar", (0, 150), image(GREEN, "rounded", fill=0, method="horizontal", raycast=False)),
    text("Percentage", rect((0.5, 0), pos=(0, 96), size=(300, 44)), "0%", 30, WHITE, bold=True),
], active=False)
loading["components"].append({
    "type": "Loading_AdsSDK", "sceneToLoad": [m["scene"] for m in MENU_MODES_BY_VALUE],
    "fillImage": "Bar/Fill", "percentage": "Percentage", "tip": "Tip",
    "tipsByMode": [m["tip"] for m in MENU_MODES_BY_VALUE]})

# The rewarded video's own panel, opened by the dispatcher when no video is ready yet.
video_loading = panel("VideoLoading", stretch(), OVERLAY, [
    panel("Card", rect((0.5, 0.5), size=(700, 300)), PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -62), size=(640, 60)), "Getting your video ready", 36,
             ACCENT, bold=True),
        obj("Bar", [rect((0.5, 0.5), pos=(0, -10), size=(560, 34)), image("#0e1823", "rounded"),
                    {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 1}]),
        text("Percent", rect((0.5, 0), pos=(0, 56), size=(300, 44)), "0%", 28, WHITE, bold=True),
    ]),
], active=False)
video_loading["components"].append({"type": "LoadingDelay", "IsRewardVideo": True,
                                    "SliderBar": "Card/Bar", "loadingText": "Card/Percent"})

# ---- Scene ----

canvas_children = [main_menu, player_selection, mode_panel, level_selection, coins_badge, free_coins,
                   exit_panel, loading, video_loading]

scene = {
    "settings": {"render": {"skybox": "SkyDay", "ambientColor": "#b8c4cf"}},
    "objects": showcase_world() + [
        obj("Manager", [
            {"type": MENU,
             "MainMenu": "/Canvas/MainMenu",
             "PlayerSelection": "/Canvas/PlayerSelection",
             "ModePanel": "/Canvas/ModePanel",
             "LevelSelection": "/Canvas/LevelSelection",
             "MissionScrol": "/Canvas/LevelSelection/MissionScrol",
             "RamScrol": "/Canvas/LevelSelection/RamScrol",
             "ExitPanel": "/Canvas/ExitPanel",
             "Loading": "/Canvas/Loading",
             "Goatmodel": "/Showcase/Goat",
             "Particle": "/Showcase/Sparkles",
             "Selectbtn": "/Canvas/PlayerSelection/SelectButton",
             "BuyBtn": "/Canvas/PlayerSelection/BuyButton",
             "WatchVideo": "/Canvas/PlayerSelection/WatchVideoButton",
             "Price": "/Canvas/PlayerSelection/PriceTag/PriceText",
             "GoatMeterial": "GoatMaterial",
             "AllGoatMaterial": GOAT_COATS,
             "All_Prices": GOAT_PRICES,
             "Coins_text": "/Canvas/CoinsBadge/CoinsText",
             "NextButton": "/Canvas/ModePanel/NextButton",
             "MissionLevels": [f"/Canvas/LevelSelection/MissionScrol/Mission{i + 1}"
                               for i in range(MISSIONS)],
             "RampLevels": [f"/Canvas/LevelSelection/RamScrol/Ramp{i + 1}" for i in range(RAMPS)],
             "_AudioClicp": "click",
             "MenuAudio": ".",
             "RateLink": {"setting": "storePageUrl"},
             "MoreLink": {"setting": "developerPageUrl"},
             "CrossPromotionLinks": {"setting": "crossPromotionUrls"},
             "PolicyLink": {"setting": "privacyPolicyUrl"},
             "SoundOnMark": "/Canvas/MainMenu/SoundCard/SoundOnMark",
             "SoundOffMark": "/Canvas/MainMenu/SoundCard/SoundOffMark",
             "OwnedTag": "/Canvas/PlayerSelection/OwnedTag",
             "GoatName": "/Canvas/PlayerSelection/GoatName",
             "GoatNames": GOAT_NAMES,
             "ModeHighlights": [f"/Canvas/ModePanel/Mode{m['value']}Button/Selected"
                                for m in MENU_MODES_BY_VALUE],
             "LockedNote": "/Canvas/LevelSelection/LockedNote",
             "_LockedClip": "locked"},
            {"type": "AudioSource"},
            {"type": "Quit"},
        ]),
        obj("RewardedVideo", [{"type": "RewardedVideoAdz", "LoadingPanel": "/Canvas/VideoLoading"}]),
        canvas("Canvas", canvas_children),
        control_help(TAP_HELP),
        fps_counter(),
    ],
}

write("scenes/goat_main_menu.json", scene)
