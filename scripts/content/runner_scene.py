"""The squad runner's scene (build index 3, also the scene "levels") and its templates: the
track pieces the generator lays out, the squad's members, the bullet, the boss, and the screens
for a 720x1280 portrait window."""
import json
import math
import os

from model_looks import model_renderer
from runner_parts import *
from ui import *

UI = "/UiManager"
UIM = "Gun_UiManager"
SHOP = "/Canvas/Shop"
SHOP_TYPE = "Gun_manageskin"
W, H = 720, 1280
# Runner coins are a balance of their own: a teal gem, never the shared coins' gold disc.
RUNNER_COIN = "#2ec4b6"
RUNNER_COIN_ICON = "gem"

# The window's help line for this scene.
# One line across the portrait window.
# The help line follows the screen: each panel holds the one for its own controls.
START_HELP = "Tap to start   drag left and right to steer   Esc back"
RUN_HELP = "Drag left and right to steer   Esc back"


def ui_call(op, arg=None):
    return call(UI, op, arg, UIM)


def shop_call(op, arg=None):
    return call(SHOP, op, arg, SHOP_TYPE)


def show(path):
    return call(path, "Show", component="Gun_Panel")


# ---- Track stretches ---------------------------------------------------------------------------

# Each stretch: four rows, in order along the track. No row blocks every lane.
STRETCH_ROWS = [
    [("pair",), ("enemies", (-6, -3, 0, 3, 6)), ("wall", (0, 1)), ("pair",)],
    [("single", 0, True), ("barrels", (2,)), ("enemies", (-6, -2, 2, 6)), ("pair",)],
    [("pair",), ("wall", (2,)), ("single", -6, False), ("enemies", (-6, -3, 0, 3, 6))],
    [("enemies", (-4, 0, 4)), ("pair",), ("barrels", (0, 1)), ("single", 0, True)],
    [("wall", (1,)), ("enemies", (-6, -3, 0, 3, 6)), ("pair",), ("wall", (1, 2))],
    [("single", 6, False), ("pair",), ("enemies", (-6, -2, 2, 6)), ("barrels", (0,))],
]
assert all(len(rows) == ROWS_PER_STRETCH for rows in STRETCH_ROWS)


def row(k, spec):
    kind = spec[0]
    name = f"Row{k}"
    if kind == "pair":
        content = two_doors()
    elif kind == "single":
        content = one_door(x=spec[1], sliding=spec[2])
    elif kind == "wall":
        content = wall("Wall", spec[1])
    elif kind == "barrels":
        content = barrels("Barrels", spec[1])
    else:
        content = enemy_group("Enemies", spec[1])
    return obj(name, None, [content])


def stretch_template(i):
    return obj(f"RunnerStretch{i}", None, [row(k, spec) for k, spec in enumerate(STRETCH_ROWS[i])])


def start_module():
    return obj("RunnerStart", None, [two_doors("OpeningPair", start=True)])


# ---- The world ---------------------------------------------------------------------------------

def track():
    length = CAR_END_Z + 60
    stripes = [solid(f"Lane{k}", "box", (x, 0.02, length / 2 - 20), (0.15, 0.02, length),
                     "RunnerLaneLine") for k, x in enumerate((-9, -3, 3, 9))]
    return obj("Track", None, [
        obj("Ground", [mesh("box", (2 * TRACK_HALF_WIDTH, 0.2, length), "RunnerGround")],
            position=[0, -0.1, length / 2 - 20]),
        # Kerbs to see the track's edges by: drawn only, so nothing stops a sliding door.
        solid("KerbLeft", "box", (-TRACK_HALF_WIDTH, 0.15, length / 2 - 20), (0.6, 0.3, length),
              "RunnerKerb"),
        solid("KerbRight", "box", (TRACK_HALF_WIDTH, 0.15, length / 2 - 20), (0.6, 0.3, length),
              "RunnerKerb"),
    ] + stripes)


def finish():
    return [
        solid("FinishLine", "box", (0, 0.03, FINISH_Z), (2 * TRACK_HALF_WIDTH, 0.04, 2), "Finish"),
        obj("FinishTrigger", [{"type": "BoxCollider", "isTrigger": True, "size": [40, 4, 1],
                              "center": [0, 2, 0]}], tag="finish", position=[0, 0, FINISH_Z]),
        obj("FinalViewTrigger", [
            {"type": "BoxCollider", "isTrigger": True, "size": [40, 4, 1], "center": [0, 2, 0]},
            {"type": "Gun_FinalViewTrigger",
             "onSquad": [call("/MainCamera", "SetFinal", True, "Gun_CamFollow")]},
        ], position=[0, 0, FINISH_Z]),
        car(),
        obj("CarEnd", None, position=[0, 0, CAR_END_Z]),
        obj("FinalPos", None, tag="final_pos", position=list(FINAL_VIEW)),
    ]


def sounds():
    return [{"name": n, "clip": n, "volume": v, "pitch": 1} for n, v in [
        ("barrell", 0.9), ("wall", 0.9), ("enemy", 0.8), ("car_explosion", 1.0),
        ("openskin", 1.0), ("click", 1.0), ("collect_cube", 0.8)]]


# ---- Screens -----------------------------------------------------------------------------------

def loading_screen(name, title, tip):
    screen = panel(name, stretch(), OVERLAY, [
        panel("Card", rect((0.5, 0.5), size=(620, 340)), PANEL, [
            text("Title", rect((0.5, 1), pos=(0, -64), size=(580, 60)), title, 40, ACCENT,
                 bold=True),
            text("Tip", rect((0.5, 1), pos=(0, -124), size=(580, 44)), tip, 26, TEXT_DIM),
            obj("Bar", [rect((0.5, 0.5), pos=(0, -30), size=(520, 36)),
                        image("#0e1823", "rounded"),
                        {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 1}]),
            text("Percent", rect((0.5, 0), pos=(0, 50), size=(300, 44)), "0%", 28, WHITE,
                 bold=True),
        ]),
    ], active=False)
    screen["components"] += [{"type": "LoadingDelay", "IsInterStitial": True,
                              "SliderBar": "Card/Bar", "loadingText": "Card/Percent"},
                             {"type": "Gun_Panel"}]
    return screen


# The goat modes of the menu's table, by their card titles.
MODES = [(m["card"]["title"], m["value"]) for m in MENU_MODES if m["scene"] == "GoatGameplay"]


def mode_row(y):
    """The goat modes, each behind an interstitial."""
    kids = [text("ModesTitle", rect((0.5, 0.5), pos=(0, y + 62), size=(600, 40)),
                 "Other modes", 26, TEXT_DIM)]
    for k, (caption, n) in enumerate(MODES):
        kids.append(button(f"Mode{n}", rect((0.5, 0.5), pos=(-210 + 210 * k, y), size=(196, 78)),
                           caption, [ui_call("ChangeMode", n), show("/Canvas/ModeLoading")],
                           PANEL_LIGHT, 26))
    return kids


def top_bar():
    return panel("TopBar", rect((0, 1), (1, 1), (0, 0), (0, 120), pivot=(0.5, 1)), PANEL, [
        text("Level", rect((0, 0.5), pos=(190, 0), size=(340, 80)), "LEVEL 1", 46, WHITE,
             "middle-left", bold=True),
        obj("CoinIcon", [rect((1, 0.5), pos=(-230, 0), size=(56, 56)),
                         image(RUNNER_COIN, RUNNER_COIN_ICON)]),
        text("Coins", rect((1, 0.5), pos=(-110, 0), size=(180, 80)), "0", 46, RUNNER_COIN,
             "middle-left", bold=True),
    ], sprite="")


def start_panel():
    links = [("PrivacyButton", "Privacy", call("/Canvas/StartPanel", "PrivacyPolicy",
                                               component="Menu")),
             ("MoreGamesButton", "More games", call("/Canvas/StartPanel", "OpenURL",
                                                    {"setting": "developerPageUrl"}, "Menu")),
             ("NewTrackButton", "New track", call("/Canvas/StartPanel", "PlayGame",
                                                  component="Menu")),
             ("QuitButton", "Quit", call("/Canvas/StartPanel", "QuitGame", component="Menu"))]
    kids = [
        # The whole middle of the screen starts the run, above the buttons.
        button("TapToStart", rect((0, 0), (1, 1), (0, 130), (0, -660)), "",
               [ui_call("hide_swipe_panel")], [0, 0, 0, 0.01]),
        text("Title", rect((0.5, 1), pos=(0, -200), size=(660, 90)), "SQUAD RUNNER", 64, ACCENT,
             bold=True),
        text("Hint", rect((0.5, 0.5), pos=(0, 150), size=(660, 120)),
             "Drag to steer, tap to start", 44, WHITE, bold=True),
        # Either side of the squad's leader, who stands between them.
        button("ShopButton", rect((0.5, 0), pos=(-200, 400), size=(240, 90)), "Skins",
               [ui_call("btn_weapons"), show("/SkinStage")], GREEN, 34),
        button("HomeButton", rect((0.5, 0), pos=(200, 400), size=(240, 90)), "Home",
               [ui_call("HomePLay")], PANEL_LIGHT, 34),
    ] + mode_row(-430 + 0)
    for k, (name, caption, c) in enumerate(links):
        kids.append(button(name, rect((0.5, 0), pos=(-255 + 170 * k, 70), size=(156, 60)),
                           caption, [c], PANEL_LIGHT, 22))
    kids.append(control_help(START_HELP))
    p = panel("StartPanel", stretch(), [0, 0, 0, 0.25], kids, sprite="")
    p["components"].append({"type": "Menu", "loading": "/Canvas/MenuLoading",
                            "privacyPolicyUrl": {"setting": "privacyPolicyUrl"}})
    return p


def in_game():
    return obj("InGame", [stretch()], [
        button("RestartButton", rect((1, 1), pos=(-90, -190), size=(140, 70)), "Restart",
               [ui_call("inrestart")], PANEL_LIGHT, 24),
        control_help(RUN_HELP),
    ], active=False)


def result_panel(name, title, color, buttons, caption=None):
    kids = [text("Title", rect((0.5, 1), pos=(0, -80), size=(560, 80)), title, 56, color,
                 bold=True)]
    if caption:
        kids.append(text("Level", rect((0.5, 1), pos=(0, -160), size=(560, 60)), "LEVEL 1", 40,
                         WHITE, bold=True))
    # The buttons start under the caption, or under the title when there is none, and the card
    # ends as far below the last one as the first is below the words above it.
    top = 270 if caption else 215
    for k, (bname, bcaption, calls, bcolor) in enumerate(buttons):
        kids.append(button(bname, rect((0.5, 1), pos=(0, -top - 110 * k), size=(420, 90)),
                           bcaption, calls, bcolor, 34))
    card = panel("Card", rect((0.5, 0.5), pos=(0, 120), size=(620, top - 15 + 110 * len(buttons))),
                 PANEL, kids)
    return panel(name, stretch(), OVERLAY, [card] + mode_row(-460) + [control_help(TAP_HELP)],
                 active=False)


SHOP_VEIL = [0.11, 0.17, 0.23, 0.3]  # the panel colour, as faint as a modal screen may be

# The shop's cards: two columns of three, each a window on its skin's model above a plate with
# its name and buttons (canvas units from the screen's centre, y up).
CARD_SIZE = (310, 240)
CARD_PLATE = 124            # the plate's height at the card's foot; the window is above it


def card_centre(i):
    return -165 + 330 * (i % 2), 260 - 260 * (i // 2)


def shop_card(i):
    name, color, pattern, color2 = SKINS[i]
    x, y = card_centre(i)
    price = str(SKIN_PRICES[i - 1]) if i > 0 else ""
    owned = obj("Owned", [rect((0, 0), (1, 0), (0, 50), (0, 70))], [
        button("SelectButton", rect((0.5, 0.5), size=(200, 60)), "Select",
               [shop_call("selectSkin", i)], BLUE, 26),
    ])
    buy = obj("Buy", [rect((0, 0), (1, 0), (0, 50), (0, 70))], [
        text("Price", rect((0, 0.5), pos=(262, 112), size=(90, 40)), price, 30, RUNNER_COIN,
             bold=True),
        button("BuyButton", rect((0.5, 0.5), pos=(-60, -4), size=(160, 60)), "Buy",
               [shop_call("btn_buy", i)], GREEN, 26),
        button("VideoButton", rect((0.5, 0.5), pos=(90, -4), size=(110, 60)), "Video",
               [shop_call("WatchVideoUnlockGun", i)], BLUE, 22),
    ], active=False)
    # The card itself is clear: the skin stage draws its tile and the turning model behind it.
    return panel(f"Card{i}", rect((0.5, 0.5), pos=(x, y), size=CARD_SIZE), [0, 0, 0, 0], [
        panel("Plate", rect((0, 0), (1, 0), (0, CARD_PLATE / 2), (0, CARD_PLATE)), PANEL_LIGHT),
        text("Name", rect((0.5, 1), pos=(0, -142), size=(280, 40)), name, 28, WHITE, bold=True),
        owned,
        buy,
        # On the plate's foot, under the Select button: the window above is the model's, and a
        # mark at its top would cross the model's head.
        obj("Highlight", [rect((0.5, 0), pos=(0, 8), size=(180, 10)), image(ACCENT, "rounded")],
            active=False),
    ])


# ---- The skin stage ----------------------------------------------------------------------------

# Far off the track, seen only by its own camera while the shop is up (a button shows it with
# the shop; leaving the shop reloads the scene). Laid out so that each model turns in its card's
# window and each card's tile lies behind its card: at the canvas's reference size as placed,
# on other screens by the camera's view scaling the stage as the canvas scales the cards.
STAGE = (-600, 0, 0)
STAGE_FOV = 20
STAGE_DEPTH = 58            # metres from the stage's eye to the models
STAGE_TURN = 8              # seconds a turn


def stage_point(px, py, depth=STAGE_DEPTH):
    """Where on the stage, at `depth`, a point of the portrait canvas is seen."""
    per_metre = (H / 2) / (depth * math.tan(math.radians(STAGE_FOV / 2)))
    return [round(px / per_metre, 3), round(py / per_metre, 3), depth]


def skin_stage():
    figure = 92                 # canvas units a model stands tall, its feet just over the plate
    turn = {"name": "turn", "length": STAGE_TURN, "loop": True, "tracks": [
        {"path": "", "rotation": [[STAGE_TURN * k / 4, 0, 180 + 90 * k, 0] for k in range(5)]}]}
    kids = [obj("Eye", [{"type": "Camera", "fieldOfView": STAGE_FOV, "depth": 1, "far": 200},
                        {"type": "SkinStageCamera", "canvas": "/Canvas",
                         "referenceFieldOfView": STAGE_FOV}], tag="MainCamera"),
            obj("Backdrop", [mesh("box", (60, 60, 0.2), color=PANEL)],
                position=stage_point(0, 0, STAGE_DEPTH + 8))]
    for i in range(len(SKINS)):
        x, y = card_centre(i)
        feet = stage_point(x, y - CARD_SIZE[1] / 2 + CARD_PLATE + 4)
        height = stage_point(0, figure)[1]
        tile = stage_point(x, y, STAGE_DEPTH + 4)
        w, h = (stage_point(d, 0, STAGE_DEPTH + 4)[0] for d in CARD_SIZE)
        kids.append(obj(f"Tile{i}", [mesh("box", (w, h, 0.1), color=PANEL_LIGHT)],
                        position=tile))
        kids.append(obj(f"Member{i}", [{"type": "ClipPlayer", "clips": [turn],
                                        "playOnEnable": "turn"}], [
            obj("Model", [model_renderer("squad_member", height=round(height, 3),
                                         material=f"RunnerSkin{i}")]),
        ], position=feet, rotation=[0, 180, 0]))
    return obj("SkinStage", [{"type": "Gun_Panel"}], kids, active=False, position=list(STAGE))


def shop():
    # Nearly clear where the cards are, over the skin stage's backdrop of the same colour (a
    # light veil still makes the shop a modal screen over whatever the canvas shows); covered
    # above and below them.
    cards_top = H / 2 - card_centre(0)[1] - CARD_SIZE[1] / 2 - 10
    cards_foot = H / 2 + card_centre(len(SKINS) - 1)[1] - CARD_SIZE[1] / 2 - 10
    p = panel("Shop", stretch(), SHOP_VEIL, [
        panel("Top", rect((0, 1), (1, 1), (0, 0), (0, cards_top), pivot=(0.5, 1)), PANEL,
              sprite=""),
        panel("Foot", rect((0, 0), (1, 0), (0, 0), (0, cards_foot), pivot=(0.5, 0)), PANEL,
              sprite=""),
        text("Title", rect((0.5, 1), pos=(0, -100), size=(600, 80)), "SKINS", 60, ACCENT,
             bold=True),
        obj("CoinIcon", [rect((0.5, 1), pos=(-60, -180), size=(48, 48)),
                         image(RUNNER_COIN, RUNNER_COIN_ICON)]),
        text("Coins", rect((0.5, 1), pos=(40, -180), size=(160, 60)), "0", 40, RUNNER_COIN,
             bold=True),
        # Shown when "Buy" is tapped with fewer coins than the price, until the next tap.
        text("NotEnough", rect((0.5, 1), pos=(0, -236), size=(600, 44)), "", 30, RED, bold=True,
             active=False),
    ] + [shop_card(i) for i in range(len(SKINS))] + [
        button("CoinsVideoButton", rect((0.5, 0), pos=(-150, 120), size=(270, 84)),
               "+50 by video", [shop_call("WatchVideoCoins")], BLUE, 28),
        button("BackButton", rect((0.5, 0), pos=(150, 120), size=(270, 84)), "Back",
               [shop_call("getback")], PANEL_LIGHT, 30),
    ], active=False)
    p["components"].append({
        "type": SHOP_TYPE,
        "players": [f"{SHOP}/Card{i}" for i in range(len(SKINS))],
        "activebackground": [f"{SHOP}/Card{i}/Highlight" for i in range(len(SKINS))],
        "coincorner": f"{SHOP}/Coins",
        "notenough": f"{SHOP}/NotEnough",
        "price": SKIN_PRICES})
    return p


def overlay(name, title):
    return panel(name, stretch(), OVERLAY, [
        text("Title", rect((0.5, 0.5), size=(600, 80)), title, 44, ACCENT, bold=True)],
        active=False)


def screens():
    win = result_panel("WinPanel", "LEVEL COMPLETE", ACCENT, [
        ("NextButton", "Next", [ui_call("btn_next")], GREEN),
        ("HomeButton", "Home", [ui_call("HomePLay")], PANEL_LIGHT),
    ], caption=True)
    lose = result_panel("LosePanel", "SQUAD LOST", RED, [
        ("RetryButton", "Retry", [ui_call("btn_retry")], GREEN),
        ("SkipButton", "Skip by video", [ui_call("Skip")], BLUE),
        ("HomeButton", "Home", [ui_call("HomePLay")], PANEL_LIGHT),
    ])
    return canvas("Canvas", [
        top_bar(), in_game(), start_panel(), win, lose, shop(),
        loading_screen("ModeLoading", "Switching mode", "Your squad will wait here."),
        overlay("HomeLoading", "Going home..."),
        overlay("MenuLoading", "A fresh track..."),
    ], ref=(W, H), match=0.5)


def coin_pile():
    """The coin animation: three coins that pop up and fly to the coin counter, landing just
    left of its icon so that the count stays readable."""
    coins = [obj(f"Coin{k}", [rect((0.5, 0.5), pos=(-40 + 40 * k, 10 * k), size=(54, 54)),
                              image(RUNNER_COIN, RUNNER_COIN_ICON, raycast=False)],
                 scale=[0, 0, 0])
             for k in range(3)]
    return obj("RunnerCoinPile", [stretch(), {"type": "coinReward", "pileOfCoins": "Pile",
                                              "Target": "Target"}], [
        obj("Pile", [stretch()], coins),
        # The top bar's icon is centred 230 from the right edge and 56 wide; a 54-wide coin
        # centred 300 from it clears the icon by 15 and the level text on the left.
        obj("Target", [rect((0.5, 0.5), pos=(W / 2 - 300, H / 2 - 60), size=(10, 10))]),
    ])


def manager():
    c = "/Canvas"
    return obj("UiManager", [{"type": "Quit"}, {
        "type": UIM,
        "winpanel": f"{c}/WinPanel", "losepanel": f"{c}/LosePanel", "ingame": f"{c}/InGame",
        "swipe": f"{c}/StartPanel", "select_weapons": SHOP, "Sceneloading": "/SceneLoader",
        "HomeLoading": f"{c}/HomeLoading", "level_nbr_txt": f"{c}/TopBar/Level",
        "level_nbr_win_panel": f"{c}/WinPanel/Card/Level", "counter": "/Squad/Count",
        "txt_mmoney": f"{c}/TopBar/Coins", "money_anim": "RunnerCoinPile", "Player": "/Squad"}])


def scene():
    return {
        "settings": {"render": {"skybox": "RunnerSky0", "ambientColor": "#c8d0d8"}},
        "objects": [
            fps_counter(),
            obj("GameManager", [{"type": "GameManager"}]),
            obj("SoundManager", [{"type": "SoundManager", "sounds": sounds()}]),
            obj("GameController", [{
                "type": "Gun_GameController", "start_module": "RunnerStart",
                "devil": "RunnerBoss",
                "modules": [f"RunnerStretch{i}" for i in range(len(STRETCH_ROWS))],
                "distance": START_DISTANCE, "increase": ROW_SPACING,
                "bulletLayer": BULLET_LAYER, "squadLayer": SQUAD_LAYER,
                "mat": ["RunnerSky0", "RunnerSky1", "RunnerSky2"]}]),
            track(),
            squad(),
            skin_stage(),
            obj("MainCamera", [{"type": "Camera", "fieldOfView": 70, "far": 400},
                               {"type": "Gun_CamFollow", "target": "/Squad", "speed": 6,
                                "car": "/Car"}],
                tag="MainCamera", position=[0, 12, -11], rotation=[30, 0, 0]),
        ] + finish() + [
            obj("RewardedVideo", [{"type": "RewardedVideoAdz"}]),
            obj("SceneLoader", [{"type": "SceneLoading"}], active=False),
            manager(),
            screens(),
        ],
    }


def fixture_divide():
    """A test fixture, placed only by the divide-to-zero scenario: a door dividing by 4 across
    the whole track, which a squad of fewer than 4 cannot pass. Play cannot force a count below
    a drawn operand, so this door's operation is fixed here instead of drawn."""
    d = door("Door", 0, 2 * TRACK_HALF_WIDTH)
    d["components"][1].update({"operation": "div", "number": 4})
    return obj("RunnerFixtureDivide", None, [d])


def materials():
    path = os.path.join(SOURCE, "materials.json")
    with open(path) as f:
        data = json.load(f)
    m = data["materials"]
    # The runner's entries are all this generator's: those no longer written go.
    for key in [k for k in m if k.startswith("Runner")]:
        del m[key]
    for key in [k for k in data["textures"] if k.startswith("Runner")]:
        del data["textures"][key]
    for i, (name, color, pattern, color2) in enumerate(SKINS):
        look = {"color": color}
        if pattern != "none":
            look.update({"pattern": pattern, "color2": color2})
        # The squad member's model wears the skin as its picture (the model builder paints it
        # from this same look).
        data["textures"][f"RunnerSkinCoat{i}"] = dict(
            look, image=f"models/skins/squad_member_RunnerSkin{i}.png")
        m[f"RunnerSkin{i}"] = dict(look, mainTexture=f"RunnerSkinCoat{i}")
    m.update({
        "RunnerBullet": {"color": "#ffe14d"},
        # The barrels' paints: each names the look of the barrel wearing it.
        "RunnerBarrelRed": {"color": "#c0392b", "pattern": "stripes", "color2": "#7b241c"},
        "RunnerBarrelBlue": {"color": "#2e86c1", "pattern": "stripes", "color2": "#1b4f72"},
        "RunnerBarrelYellow": {"color": "#f1c40f", "pattern": "stripes", "color2": "#9a7d0a"},
        # The enemy's and the boss's coats, as the model builder paints them.
        "RunnerEnemy": {"color": "#c0392b"}, "RunnerBoss": {"color": "#5b2c6f"},
        "RunnerGround": {"color": "#9aa3ad"}, "RunnerKerb": {"color": "#e8e8e8",
                                                              "pattern": "stripes",
                                                              "color2": "#d9453f"},
        "RunnerLaneLine": {"color": "#ffffff"},
        "RunnerSky0": {"color": "#8ec5ee", "color2": "#e8f4fb"},
        "RunnerSky1": {"color": "#f6b27a", "color2": "#fde3c8"},
        "RunnerSky2": {"color": "#9b8fe0", "color2": "#e4defc"},
    })
    with open(os.path.join(ROOT, "materials.json"), "w") as f:
        json.dump(data, f, indent=2)


RUNNER_CLIPS = {"barrell": 0.5, "wall": 0.6, "enemy": 0.4, "car_explosion": 1.2,
                "openskin": 0.7, "collect_cube": 0.2}


def audio():
    """Adds the runner's clips to the clip list, one line each as the file keeps them."""
    path = os.path.join(SOURCE, "audio.json")
    with open(path) as f:
        lines = f.read().rstrip().split("\n")
    known = json.loads("\n".join(lines))
    missing = [f'  "{name}": {{"seconds": {sec}}}' for name, sec in RUNNER_CLIPS.items()
               if name not in known]
    if missing:
        lines = lines[:-1]
        lines[-1] += ","
        lines += [m + "," for m in missing[:-1]] + [missing[-1], "}"]
    with open(os.path.join(ROOT, "audio.json"), "w") as f:
        f.write("\n".join(lines) + "\n")


for i in range(len(STRETCH_ROWS)):
    write(f"templates/RunnerStretch{i}.json", stretch_template(i))
write("templates/RunnerStart.json", start_module())
write("templates/RunnerBoss.json", boss())
write("templates/RunnerBullet.json", bullet())
write("templates/RunnerCoinPile.json", coin_pile())
write("templates/RunnerFixtureDivide.json", fixture_divide())
for k in range(len(SKINS)):
    write(f"templates/RunnerMember{k}.json", member(k))
write("scenes/runner.json", scene())
materials()
audio()
