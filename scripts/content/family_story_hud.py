"""The family story's screens at 1280x720: the HUD with its clock, coins, environment and coat
buttons and the on-screen controls, the opening panels (welcome, age, objective), the win, loss,
pause and environment panels, the skip button, the fade, the race countdown and the notices."""
from ui import *

M = "/Manager"
GM = "gamemanager_porani"
CM = "cutscenemanager_gamemanager"
TIGER = "/Tiger"

WELCOME = ("A tiger cub opens its eyes in the jungle. Its family is near, the world is wide, and "
           "there is everything to learn: how to follow, how to hunt, how to race, and one day "
           "how to lead a family of its own.")

# What wins and loses each level, and its time limit, said plainly under the objective.
HINTS = [
    "Win: walk through both checkered checkpoints, then reach the gold goal. Lose: the clock reaches 07:00.",
    "Win: follow your parents into the cave. Lose: the clock reaches 07:00.",
    "Win: catch up with the sheep before it reaches the end of its path. Lose: the clock reaches 07:00.",
    "Win: cross the finish line before the rival tiger. Lose: the rival gets there first, or 35 s run out.",
    "Win: find your partner by the rose. Lose: the clock reaches 07:00.",
    "Win: bite the rhino twice (at least 2 s apart). Lose: its charges wear you down to nothing, or 07:00.",
    "Win: lead your family into the cave. Lose: the clock reaches 07:00.",
    "Win: hunt the sheep, the horse and the cattle, in any order. Lose: the clock reaches 10:00.",
    "Win: cross the finish line before both rival tigers. Lose: a rival gets there first, or 31.8 s run out.",
    "Win: hunt all four wild pigs. Lose: the clock reaches 10:00.",
]


# The goal said in play, under the clock, by level; where the goal is a count, its name shows
# beside it with the count ("Pigs 2/4").
GOAL_LINES = [
    "Pass both checkered checkpoints, then the gold goal",
    "Follow your parents to the cave",
    "Catch up with the sheep",
    "Beat the rival to the finish: hold Shift to run",
    "Find your partner by the rose",
    "Bite the rhino twice to save your family",
    "Lead your family into the cave",
    "Hunt the sheep, the horse and the cattle",
    "Beat both rivals to the finish: hold Shift to run",
    "Hunt the four wild pigs",
]
GOAL_COUNT_LABELS = ["Checkpoints", "", "", "", "", "", "", "Hunted", "", "Pigs"]

# Why a level was lost, on the loss panel.
LOSS_TIME = "Time ran out."
LOSS_HEALTH = "Your health is gone."
LOSS_RIVAL = "The rival finished first."


def gm(op, arg=None):
    return call(M, op, arg, GM)


def card_panel(name, title, children, size=(760, 440), active=False):
    """A centred card on a dimmed full screen: the screen takes every tap."""
    kids = [text("Title", rect((0.5, 1), pos=(0, -56), size=(size[0] - 60, 64)), title, 44,
                 ACCENT, bold=True)] + children
    return panel(name, stretch(), OVERLAY, [panel("Card", rect((0.5, 0.5), size=size), PANEL,
                                                  kids)], active=active)


def row(buttons, y=60, width=200, gap=18):
    n = len(buttons)
    total = n * width + (n - 1) * gap
    out = []
    for k, (name, caption, calls, color, icon) in enumerate(buttons):
        x = -total / 2 + width / 2 + k * (width + gap)
        out.append(button(name, rect((0.5, 0), pos=(x, y), size=(width, 76)), caption, calls,
                          color, 26, icon))
    return out


def typer_label(name, r, size, color, fx="typing_loop"):
    o = obj(name, [r, label("", size, color, "middle-center", True),
                   {"type": "AudioSource", "clip": fx, "loop": True, "volume": 0.5},
                   {"type": "texttyper", "missionbottom": ".", "TxtFx": fx}])
    return o


def hud():
    controls = obj("Controls", [stretch()], [
        thumbstick(),
        obj("AttackButton", [rect((1, 0), pos=(-40, 50), size=(160, 160), pivot=(1, 0)),
                             image(RED, "circle"),
                             {"type": "PressRelease",
                              "onPress": [call(TIGER, "Attack", True, "Player_movement_controller"),
                                          call(TIGER, "Attack", component="AnimalController"),
                                          gm("StrikeNearbyAnimals"),
                                          gm("Attack_Sounds", "tiger_bite")],
                              "onRelease": [call(TIGER, "Attack", False,
                                                 "Player_movement_controller")]}],
            [obj("Caption", [rect((0, 0), (1, 1), size=(0, 0)), label("Attack", 28, WHITE,
                                                                     bold=True)])]),
        button("JumpButton", rect((1, 0), pos=(-220, 50), size=(130, 130), pivot=(1, 0)), "Jump",
               [call(TIGER, "Jump", component="AnimalController")], BLUE),
        button("RunButton", rect((0, 0), pos=(40, 50), size=(150, 76), pivot=(0, 0)), "Run",
               [call(TIGER, "SetRun", True, "AnimalController")], PANEL_LIGHT),
        button("WalkButton", rect((0, 0), pos=(210, 50), size=(150, 76), pivot=(0, 0)), "Walk",
               [call(TIGER, "SetRun", False, "AnimalController")], PANEL_LIGHT),
        # The keyboard's attack: the same press and release as the on-screen control.
        obj("AttackKey", [{"type": "KeyRelay", "key": "J",
                           "onPress": [call(TIGER, "Attack", True, "Player_movement_controller"),
                                       call(TIGER, "Attack", component="AnimalController"),
                                       gm("StrikeNearbyAnimals"),
                                       gm("Attack_Sounds", "tiger_bite")],
                           "onRelease": [call(TIGER, "Attack", False,
                                              "Player_movement_controller")]}]),
    ])
    gameplay = obj("GamePlay", [stretch()], [
        panel("ClockBadge", rect((0.5, 1), pos=(0, -24), size=(180, 60), pivot=(0.5, 1)), PANEL, [
            text("Clock", rect((0, 0), (1, 1), size=(0, 0)), "00:00", 34, WHITE, bold=True)]),
        panel("CoinBadge", rect((0, 1), pos=(24, -24), size=(200, 60), pivot=(0, 1)), PANEL, [
            obj("Icon", [rect((0, 0.5), pos=(32, 0), size=(36, 36)), image(ACCENT, "coin", raycast=False)]),
            text("Coins", rect((0, 0), (1, 1), pos=(22, 0), size=(-44, 0)), "0", 30, ACCENT,
                 bold=True)]),
        # P taps Pause here and Resume on the pause panel, as a finger would.
        shortcut(button("PauseButton", rect((1, 1), pos=(-24, -24), size=(84, 84), pivot=(1, 1)),
                        "", [gm("Pause")], PANEL_LIGHT, 28, "pause"), "p"),
        obj("EnvButton", [rect((1, 1), pos=(-120, -24), size=(84, 84), pivot=(1, 1)),
                          image(PANEL_LIGHT, "jungle"),
                          {"type": "Button", "onClick": [gm("environment_button")]}],
            [text("Inside", stretch(), "Sky", 22, WHITE),
             text("Caption", rect((0.5, 0), pos=(0, -14), size=(92, 24)), "World", 18, WHITE)]),
        obj("CoatButton", [rect((1, 1), pos=(-216, -24), size=(84, 84), pivot=(1, 1)),
                           image(PANEL_LIGHT, "coat_brown"),
                           {"type": "Button", "onClick": [gm("Tiger_Textures")]}],
            [text("Inside", stretch(), "Fur", 22, WHITE),
             text("Caption", rect((0.5, 0), pos=(0, -14), size=(92, 24)), "Coat", 18, WHITE)]),
        # On a dark panel of its own: readable over snow and jungle alike.
        panel("Pointer", rect((0.5, 1), pos=(0, -92), size=(620, 44), pivot=(0.5, 1)), PANEL, [
            text("Text", rect((0, 0), (1, 1), size=(-24, 0)), GOAL_LINES[0], 22, WHITE),
        ]),
        panel("GoalCount", rect((0.5, 1), pos=(0, -142), size=(220, 44), pivot=(0.5, 1)), ACCENT, [
            text("Count", stretch(), "", 24, PANEL, bold=True),
        ], active=False),
        obj("HealthIcon", [rect((0, 1), pos=(24, -100), size=(300, 48), pivot=(0, 1)),
                           image(PANEL, "rounded")], [
            obj("Heart", [rect((0, 0.5), pos=(26, 0), size=(30, 30)), image(RED, "heart", raycast=False)]),
            obj("PlayerHealth", [rect((0, 0.5), pos=(170, 0), size=(220, 22)),
                                 image("#0e1823", "rounded"),
                                 {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 100}],
                [obj("Fill", [rect((0, 0), (1, 1), size=(-6, -6)),
                              image(RED, "rounded", fill=1, method="horizontal", raycast=False)])]),
        ], active=False),
        button("CollectButton", rect((1, 0), pos=(-40, 240), size=(200, 70), pivot=(1, 0)),
               "Collect meat", [call("/Levels/Level7/Meat", "function_button", component="meat_collection")],
               GREEN, 24, active=False),
        controls,
    ], active=False)
    overlay = obj("Overlay", [stretch()], [
        text("Reminder", rect((0, 0), (1, 0), pos=(0, 150), size=(0, 30), pivot=(0.5, 0)),
             "", 20, TEXT_DIM)], active=False)

    welcome = card_panel("WelcomePanel", "Welcome to the family", [
        text("Story", rect((0.5, 0.5), pos=(0, 20), size=(680, 200)), WELCOME, 26, TEXT_DIM),
    ] + row([("OkButton", "OK", [gm("OK_WelcomPanle")], GREEN, None)]))
    age = card_panel("AgePanel", "Growing up", [
        text("AgeText", rect((0.5, 0.5), pos=(0, 70), size=(600, 60)), "", 40, WHITE, bold=True),
        typer_label("AgeCaption", rect((0.5, 0.5), pos=(0, 0), size=(600, 60)), 30, TEXT_DIM),
    ] + row([("OkButton", "OK", [gm("OK_AgeCutScene")], GREEN, None)]), size=(720, 320))
    # The age panel sits low so the cub growing up shows above it.
    age["children"][0]["components"][0] = rect((0.5, 0), pos=(0, 40), size=(720, 320), pivot=(0.5, 0))
    age["components"][1]["color"] = [0.05, 0.08, 0.12, 0.35]
    objective = card_panel("ObjectivePanel", "Your goal", [
        typer_label("ObjectiveText", rect((0.5, 0.5), pos=(0, 60), size=(700, 90)), 32, WHITE),
        obj("Hints", [rect((0.5, 0.5), pos=(0, -40), size=(700, 90))], [
            text(f"Hint{i}", stretch(), h, 22, TEXT_DIM, active=False) for i, h in enumerate(HINTS)]),
    ] + row([("OkButton", "OK", [gm("OK_Objective")], GREEN, None)]), size=(800, 420))
    objective["components"].append({"type": "AudioSource", "clip": "story_voice_0",
                                    "playOnAwake": True})
    win = card_panel("WinPanel", "Level complete!", [
        panel("CoinsRow", rect((0.5, 0.5), pos=(0, 70), size=(300, 64)), PANEL_LIGHT, [
            obj("Icon", [rect((0, 0.5), pos=(36, 0), size=(40, 40)), image(ACCENT, "coin", raycast=False)]),
            text("Coins", rect((0, 0), (1, 1), pos=(20, 0), size=(-40, 0)), "0", 34, ACCENT, bold=True)]),
        button("VideoButton", rect((0.5, 0.5), pos=(-150, -20), size=(260, 64)), "   +1000 coins",
               [gm("WatchCoinsVideo")], ACCENT, 24, "video"),
        button("HuntButton", rect((0.5, 0.5), pos=(150, -20), size=(260, 64)), "Hunting world",
               [gm("mode_openword")], PANEL_LIGHT, 24),
    ] + row([("HomeButton", "Home", [gm("Home_Win")], BLUE, "home"),
             ("NextButton", "Next", [gm("Next")], GREEN, "next")], width=240), size=(760, 440))
    # The story's end: the family at home shows above the card.
    finale = card_panel("FinalePanel", "Your family is grown", [
        text("Story", rect((0.5, 0.5), pos=(0, 40), size=(700, 40)),
             "From a cub of four months to the head of a family.", 24, TEXT_DIM),
        panel("CoinsRow", rect((0.5, 0.5), pos=(0, -16), size=(300, 56)), PANEL_LIGHT, [
            obj("Icon", [rect((0, 0.5), pos=(36, 0), size=(40, 40)), image(ACCENT, "coin", raycast=False)]),
            text("Coins", rect((0, 0), (1, 1), pos=(20, 0), size=(-40, 0)), "0", 32, ACCENT, bold=True)]),
    ] + row([("HomeButton", "Menu", [gm("Home_Win")], BLUE, "home"),
             ("ReplayButton", "Play again", [gm("Next")], GREEN, "restart")], y=36, width=240),
        size=(760, 300))
    finale["children"][0]["components"][0] = rect((0.5, 0), pos=(0, 30), size=(760, 300), pivot=(0.5, 0))
    finale["components"][1]["color"] = [0.05, 0.08, 0.12, 0.25]
    failed = card_panel("FailPanel", "Level failed", [
        text("Reason", rect((0.5, 0.5), pos=(0, 50), size=(600, 50)), LOSS_TIME, 32, WHITE,
             bold=True),
        text("Body", rect((0.5, 0.5), pos=(0, 0), size=(600, 44)), "Try again: the jungle waits.",
             24, TEXT_DIM),
    ] + row([("HomeButton", "Home", [gm("Home_Failed")], BLUE, "home"),
             ("RestartButton", "Restart", [gm("Restart")], GREEN, "restart")], width=240),
        size=(700, 360))
    pause = shortcut_named(card_panel("PausePanel", "Paused", row([
        ("HomeButton", "Home", [gm("Home_Failed")], BLUE, "home"),
        ("RestartButton", "Restart", [gm("Restart")], PANEL_LIGHT, "restart"),
        ("ResumeButton", "Resume", [gm("Resume")], GREEN, "play"),
    ], y=170) + [button("HuntButton", rect((0.5, 0), pos=(0, 60), size=(300, 70)), "Hunting world",
                        [gm("mode_openword")], PANEL_LIGHT, 24)], size=(760, 400)),
        "ResumeButton", "p")

    def env_button(name, caption, env, active=True):
        return button(name, rect((0.5, 0.5), pos=(-150 if env is False else 150, 10),
                                 size=(260, 120)), caption,
                      [gm("Skybox_Snow", env), gm("modepanel_off")], BLUE, 30, active=active,
                      children=[obj("Shine", [rect((0, 0), (1, 0), pos=(0, 8), size=(-20, 8),
                                                   pivot=(0.5, 0)), image(WHITE, raycast=False)])])

    def look_alike(name, caption, x):
        return panel(name, rect((0.5, 0.5), pos=(x, 10), size=(260, 120)), GREEN, [
            text("Caption", stretch(), caption + " (now)", 28, WHITE, bold=True)], active=False)

    mode = card_panel("ModePanel", "Choose the world", [
        env_button("SnowButton", "Snow", False),
        look_alike("SnowButtonNow", "Snow", -150),
        env_button("JungleButton", "Jungle", True),
        look_alike("JungleButtonNow", "Jungle", 150),
    ] + row([("CloseButton", "Close", [gm("modepanel_off"), gm("Resume")], PANEL_LIGHT, "back")]),
        size=(760, 400))
    skip = button("SkipButton", rect((1, 0), pos=(-30, 30), size=(180, 70), pivot=(1, 0)), "Skip",
                  [call("/CutsceneManager", "Skip_Button", component=CM)], PANEL_LIGHT, 28, "next",
                  active=False)
    fade = obj("FadePanel", [stretch(), image([0, 0, 0, 0.92])], active=False)
    countdown = obj("Countdown", [rect((0.5, 0.5), pos=(0, 80), size=(220, 220)),
                                  image(ACCENT, "3", raycast=False),
                                  {"type": "AudioSource"},
                                  {"type": "image_counter_controller",
                                   "images": ["3", "2", "1", "GO"],
                                   "sounds": ["countdown_beep", "countdown_beep", "countdown_beep",
                                              "countdown_go"]}],
                    [obj("Number", [stretch(), label("", 120, PANEL, bold=True),
                                    {"type": "image_caption", "image": ".."}])], active=False)
    notice = panel("VideoNotice", rect((0.5, 0), pos=(0, 120), size=(560, 70), pivot=(0.5, 0)),
                   PANEL, [text("Text", stretch(), "No video is ready yet. Try again soon.", 24,
                                WHITE)], active=False)
    notice["components"].append({"type": "timed_hide", "seconds": 2.5})
    video_loading = panel("VideoLoading", stretch(), OVERLAY, [
        panel("Card", rect((0.5, 0.5), size=(700, 300)), PANEL, [
            text("Title", rect((0.5, 1), pos=(0, -62), size=(640, 60)), "Getting your video ready",
                 36, ACCENT, bold=True),
            obj("Bar", [rect((0.5, 0.5), pos=(0, -10), size=(560, 34)), image("#0e1823", "rounded"),
                        {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 1}]),
            text("Percent", rect((0.5, 0), pos=(0, 56), size=(300, 44)), "0%", 28, WHITE, bold=True),
        ]),
    ], active=False)
    video_loading["components"].append({"type": "LoadingDelay", "IsRewardVideo": True,
                                        "IsMediumRactangle": True, "SliderBar": "Card/Bar",
                                        "loadingText": "Card/Percent"})
    return canvas("Hud", [gameplay, overlay, skip, countdown, welcome, age, objective, mode,
                          pause, win, finale, failed, fade, notice, video_loading])
