"""The goat gameplay scene's screens at 1280x720: on-screen controls and health, the cutscene
skip, the objective dialog, the complete, fail and pause panels, the unlock offer, the hurt
flash and the ad-backed loading screens."""
from ui import *

M = "/GameLevelManager"
GLM = "GameLevelManager"


def manager_call(op, arg=None):
    return call(M, op, arg, GLM)


def show(path):
    return call(path, "Show", component="PanelToggle")


def hide(path):
    return call(path, "Hide", component="PanelToggle")


def toggled(o):
    """Gives a panel the switch that lets buttons elsewhere show and hide it."""
    o.setdefault("components", []).append({"type": "PanelToggle"})
    return o


def loading_screen(name, title, tip, interstitial=True, reward=False):
    """A full-screen bar that ends in an ad; it closes itself when full."""
    screen = panel(name, stretch(), OVERLAY, [
        panel("Card", rect((0.5, 0.5), size=(720, 320)), PANEL, [
            text("Title", rect((0.5, 1), pos=(0, -60), size=(660, 60)), title, 38, ACCENT,
                 bold=True),
            text("Tip", rect((0.5, 1), pos=(0, -120), size=(660, 44)), tip, 26, TEXT_DIM),
            obj("Bar", [rect((0.5, 0.5), pos=(0, -30), size=(580, 34)),
                        image("#0e1823", "rounded"),
                        {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 1}]),
            text("Percent", rect((0.5, 0), pos=(0, 50), size=(300, 44)), "0%", 28, WHITE,
                 bold=True),
        ]),
    ], active=False)
    screen["components"].append({"type": "LoadingDelay", "IsInterStitial": interstitial,
                                 "IsRewardVideo": reward, "SliderBar": "Card/Bar",
                                 "loadingText": "Card/Percent"})
    return screen


def dialog(name, title, body, buttons, active=False, size=(720, 420), color=PANEL):
    """A centred card on a dimmed screen with a title, a line and a row of buttons."""
    kids = [text("Title", rect((0.5, 1), pos=(0, -64), size=(size[0] - 60, 70)), title, 48,
                 ACCENT, bold=True)]
    if body:
        kids.append(text("Body", rect((0.5, 0.5), pos=(0, 30), size=(size[0] - 80, 110)), body,
                         28, TEXT_DIM))
    n = len(buttons)
    width = 200 if n >= 3 else 240
    gap = 20
    total = n * width + (n - 1) * gap
    for k, (bname, caption, calls, bcolor, icon) in enumerate(buttons):
        x = -total / 2 + width / 2 + k * (width + gap)
        kids.append(button(bname, rect((0.5, 0), pos=(x, 70), size=(width, 80)), caption, calls,
                           bcolor, 28, icon))
    return panel(name, stretch(), OVERLAY, [panel("Card", rect((0.5, 0.5), size=size), color,
                                                  kids)], active=active)


def player_canvas():
    goat = "/Goat"

    def pad(name, pos, size, caption, calls, color, anchor=(1, 0)):
        return button(name, rect(anchor, pos=pos, size=size, pivot=anchor), caption, calls, color,
                      28)

    controls = [
        thumbstick(),
        pad("AttackButton", (-40, 50), (160, 160), "Attack",
            [call(goat, "Attack", component="AnimalController")], RED),
        pad("JumpButton", (-220, 50), (130, 130), "Jump",
            [call(goat, "Jump", component="AnimalController")], BLUE),
        shortcut(pad("FireButton", (-40, 230), (130, 130), "Melon",
                     [call(goat, "Fire", component="ProjectileLauncher"),
                      manager_call("UpdateFireUpdate")], GREEN), "f"),
        panel("MelonCount", rect((1, 0), pos=(-190, 300), size=(150, 56), pivot=(1, 0)), PANEL,
              [text("Count", rect((0, 0), (1, 1), size=(0, 0)), str(START_MELONS), 30, WHITE,
                    bold=True)]),
        button("MoreMelons", rect((1, 0), pos=(-190, 230), size=(150, 56), pivot=(1, 0)), "   +10",
               [manager_call("AdloadingFire")], ACCENT, 26, "video"),
        pad("RunButton", (40, 50), (150, 76), "Run",
            [call(goat, "SetRun", True, "AnimalController")], PANEL_LIGHT, anchor=(0, 0)),
        pad("WalkButton", (210, 50), (150, 76), "Walk",
            [call(goat, "SetRun", False, "AnimalController")], PANEL_LIGHT, anchor=(0, 0)),
        panel("HealthFrame", rect((0, 1), pos=(30, -30), size=(380, 56), pivot=(0, 1)), PANEL, [
            obj("Heart", [rect((0, 0.5), pos=(30, 0), size=(36, 36)),
                          image(RED, "heart", raycast=False)]),
            obj("Health", [rect((0, 0.5), pos=(200, 0), size=(290, 26)),
                           image("#0e1823", "rounded"),
                           {"type": "Slider", "value": 1, "minValue": 0, "maxValue": 1}],
                [obj("Fill", [rect((0, 0), (1, 1), size=(-6, -6)),
                              image(GREEN, "rounded", fill=1, method="horizontal",
                                    raycast=False)])]),
        ]),
        panel("CoinCount", rect((0, 1), pos=(30, -98), size=(150, 50), pivot=(0, 1)), PANEL, [
            obj("CoinIcon", [rect((0, 0.5), pos=(30, 0), size=(34, 34)),
                             image(ACCENT, "coin", raycast=False)]),
            text("Count", rect((0, 0), (1, 1), pos=(22, 0), size=(-50, 0)), "0", 28, WHITE,
                 bold=True)]),
        panel("ObjectiveLine", rect((0.5, 1), pos=(110, -28), size=(640, 50), pivot=(0.5, 1)),
              PANEL, [obj("Flag", [rect((0, 0.5), pos=(28, 0), size=(26, 26)),
                                   image(ACCENT, "star", raycast=False)]),
                      text("Text", rect((0, 0), (1, 1), pos=(20, 0), size=(-70, 0)), "", 22,
                           WHITE, bold=True)], active=False),
        shortcut(button("PauseButton", rect((1, 1), pos=(-30, -30), size=(90, 90), pivot=(1, 1)),
                        "", [manager_call("Paused")], PANEL_LIGHT, 28, "pause"), "p"),
    ]
    return canvas("PlayerCanvas", controls, sort=1, active=False)


START_MELONS = 3


def toggled_dialog(*a, **k):
    return toggled(dialog(*a, **k))


def toggled_obj(*a, **k):
    return toggled(obj(*a, **k))


def hud_canvas(messages_len):
    # Left of the middle and above the lower controls, so the melon column, the counters at the
    # top and the run buttons all stay readable while it is up.
    objective = panel("ObjectiveDialog", rect((0.5, 0.5), pos=(-140, 60), size=(860, 270)), PANEL, [
        text("Heading", rect((0.5, 1), pos=(0, -36), size=(800, 50)), "Your mission", 34, ACCENT,
             bold=True),
        obj("Text", [rect((0.5, 0.5), pos=(0, 10), size=(800, 110)),
                     label("", 28, WHITE, "top-left", False, True)]),
        button("OkButton", rect((0.5, 0), pos=(0, 50), size=(220, 70)), "OK",
               [call("/HudCanvas", "OffBar", component="TypingText"), manager_call("Ojective_")],
               GREEN, 32),
    ], active=False)
    objective["components"].append({"type": "AudioSource", "clip": "typing_loop", "loop": True})

    skip = obj("SkipPanel", None, [
        toggled_obj("CutSceneCanvas", None, [
            panel("TopBar", rect((0, 1), (1, 1), size=(0, 80), pivot=(0.5, 1)), "#000000"),
            panel("BottomBar", rect((0, 0), (1, 0), size=(0, 80), pivot=(0.5, 0)), "#000000"),
            button("SkipButton", rect((1, 0), pos=(-40, 100), size=(200, 70), pivot=(1, 0)), "Skip",
                   [manager_call("SkipTutotial")], PANEL_LIGHT, 30),
        ]),
        toggled_dialog("CountinuePanel", "Skip the intro?", "Watch a short ad and jump straight in.", [
            ("BackButton", "Watch", [hide("/HudCanvas/SkipPanel/CountinuePanel"),
                                     show("/HudCanvas/SkipPanel/CutSceneCanvas")], PANEL_LIGHT, "play"),
            ("WatchButton", "Skip", [manager_call("WatchToSkip"),
                                     hide("/HudCanvas/SkipPanel/CountinuePanel")], GREEN, "video"),
        ], size=(640, 360)),
    ], active=False)

    complete = dialog("CompletePanel", "Level complete!", "Well done, goat. On to the next one?", [
        ("HomeButton", "Home", [manager_call("Home")], PANEL_LIGHT, "home"),
        ("RestartButton", "Again", [manager_call("Restart")], BLUE, "restart"),
        ("NextButton", "Next", [manager_call("Next")], GREEN, "next"),
    ])
    fail = dialog("FailPanel", "Level failed", "Shake it off and try again.", [
        ("HomeButton", "Home", [manager_call("Home")], PANEL_LIGHT, "home"),
        ("RestartButton", "Retry", [manager_call("Restart")], GREEN, "restart"),
    ])
    modes = [("Missions", 0), ("Open world", 1), ("Runner", 2), ("Ramps", 3)]
    mode_buttons = []
    for k, (caption, n) in enumerate(modes):
        mode_buttons.append(button(f"Mode{n}", rect((0.5, 0), pos=(-255 + 170 * k, 60),
                                                     size=(160, 64)), caption,
                                   [manager_call("ChangeMode", n),
                                    show("/HudCanvas/ModeLoading")],
                                   PANEL_LIGHT, 24))
    pause = panel("PausePanel", stretch(), OVERLAY, [
        panel("Card", rect((0.5, 0.5), size=(760, 460)), PANEL, [
            text("Title", rect((0.5, 1), pos=(0, -64), size=(700, 70)), "Paused", 52, ACCENT,
                 bold=True),
            # In line with the Resume button below it, beside the title.
            button("MoreGamesButton", rect((0, 1), pos=(130, -63), size=(170, 48)), "More games",
                   [manager_call("Crosspromotion")], PANEL_LIGHT, 20),
            shortcut(button("ResumeButton", rect((0.5, 0.5), pos=(-230, 40), size=(210, 80)),
                            "Resume", [manager_call("Resume")], GREEN, 28, "play"), "p"),
            button("RestartButton", rect((0.5, 0.5), pos=(0, 40), size=(210, 80)), "Restart",
                   [manager_call("Restart")], BLUE, 28, "restart"),
            button("HomeButton", rect((0.5, 0.5), pos=(230, 40), size=(210, 80)), "Home",
                   [manager_call("Home")], PANEL_LIGHT, 28, "home"),
            text("ModesTitle", rect((0.5, 0), pos=(0, 150), size=(700, 40)), "Switch mode", 26,
                 TEXT_DIM),
            obj("Modes", [rect((0, 0), (1, 1), size=(0, 0))], mode_buttons),
        ]),
    ], active=False)
    watch = panel("WatchPanel", rect((0.5, 1), pos=(0, -130), size=(560, 110), pivot=(0.5, 1)),
                  PANEL, [
        text("Offer", rect((0, 0.5), pos=(360, 0), size=(340, 80)), "New look for your goat!", 26,
             WHITE, "middle-left"),
        button("WatchButton", rect((0, 0.5), pos=(95, 0), size=(160, 70)), "Get",
               [manager_call("ChangeTexture")], GREEN, 28, "video"),
    ], active=False)
    # Hints go under the counters at the top.
    hand = panel("Hand", rect((0.5, 1), pos=(0, -172), size=(560, 70), pivot=(0.5, 1)), RED, [
        text("Hint", rect((0, 0), (1, 1), size=(0, 0)), "Press Butt to knock the cow over!", 28,
             WHITE, bold=True)], active=False)
    rescue_note = panel("RescueNote", rect((0.5, 1), pos=(0, -172), size=(560, 70), pivot=(0.5, 1)),
                        GREEN, [text("Note", rect((0, 0), (1, 1), size=(0, 0)),
                                     "Got it! Carry the little goat home.", 28, WHITE, bold=True)],
                        active=False)
    fade = obj("FadeIn", [stretch(), image([0, 0, 0, 0.9], raycast=True)], active=False)
    hurt = obj("HurtImage", [stretch(), image([0.85, 0.1, 0.1, 0.35], raycast=False)], active=False)
    wrecked = text("Wreked", rect((0.5, 0.5), pos=(0, 160), size=(900, 120)), "WRECKED!", 96, RED,
                   bold=True, active=False)
    # Where the herd's counter is in the missions: under the line of the mission's goal.
    cows = panel("CowTextBar", rect((0.5, 1), pos=(0, -100), size=(320, 64), pivot=(0.5, 1)), PANEL, [
        text("Caption", rect((0, 0.5), pos=(110, 0), size=(200, 50)), "Knocked down", 24, TEXT_DIM),
        text("DeadCows", rect((1, 0.5), pos=(-50, 0), size=(80, 50)), "0", 34, ACCENT, bold=True),
    ], active=False)
    children = [skip, objective, watch, hand, rescue_note, cows, hurt, wrecked, fade,
                complete, fail, pause,
                loading_screen("SkipLoading", "Skipping the intro", "Your level starts right after"),
                loading_screen("GetWaterMelon", "Picking melons", "Ten melons are on the way"),
                loading_screen("GetHealth", "Patching you up", "Full health in a moment"),
                toggled(loading_screen("ModeLoading", "Changing mode", "Your new game is loading")),
                loading_screen("VideoLoading", "Getting your video ready", "Your reward follows",
                               interstitial=False, reward=True)]
    hud = canvas("HudCanvas", children, sort=2)
    hud["components"].append({
        "type": "TypingText", "DlgBar": "ObjectiveDialog", "DlgBar_Text": "ObjectiveDialog/Text",
        "okButton": "ObjectiveDialog/OkButton",
        "_AudioClip": [f"objective_{i}" for i in range(messages_len)],
        "TypeAudioSorce": "ObjectiveDialog", "Check_Okay": True})
    return hud
