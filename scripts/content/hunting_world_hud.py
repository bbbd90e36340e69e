"""The hunting world's screens at 1280x720: the damage meter, coins and clock, the hurt flash, the
bite, jump, run and charge controls, pause, and the six panels of the world's manager (health
warning, story switch, failure, pause, free attacks, pile of gold), the "+100" coin offer, the
skin station's countdown and the rewarded loading panel."""
from goat_gameplay_hud import dialog, loading_screen
from ui import *

M = "/Gamemanager_open"
GM = "Gamemanager_open"
PLAYER = "/Player"


def video_loading():
    """The wait for a rewarded video, with the medium rectangle up while it fills."""
    screen = loading_screen("VideoLoading", "Loading video", "Your reward comes after the video.",
                            interstitial=False, reward=True)
    screen["components"][-1]["IsMediumRactangle"] = True
    return screen


def manager_call(op, arg=None):
    return call(M, op, arg, GM)


def click_sound():
    return manager_call("Button_Sounds_Play")


def charge_button(name, cls, label_field, anchor_pos, caption, attack):
    """A special attack's button: count (child 0), video badge (child 1), cooldown overlay
    (child 2). Its press goes through the hold control (the relay) to the attack; its click
    spends the charge."""
    me = f"/HudCanvas/Controls/{name}"
    return obj(name, [
        rect((1, 0), pos=anchor_pos, size=(130, 130), pivot=(1, 0)),
        image(ACCENT, "rounded"),
        {"type": "Button", "onClick": [call(me, "Button_Function", component=cls)]},
        {"type": "PressRelease",
         "onPress": [call(PLAYER, "SpecialAttack", component="AnimalController"),
                     call(PLAYER, attack, component="Attack_controller_Particles_Character"),
                     manager_call("Attack_Sounds", "roar")]},
        {"type": cls, label_field: "Count"},
    ], [
        obj("Count", [rect((0, 0), (1, 1), size=(0, 0)), label("2", 40, WHITE, bold=True)]),
        button("Badge", rect((1, 1), pos=(10, 10), size=(70, 50), pivot=(1, 1)), "+2",
               [call(me, "WatchForCharges", component=cls)], GREEN, 24, active=False),
        obj("Overlay", [rect((0, 0), (1, 1), size=(0, 0)), image([0, 0, 0, 0.6], "rounded",
                                                                  raycast=False)], active=False),
        text("Name", rect((0.5, 0), pos=(0, -18), size=(160, 30)), caption, 20, WHITE),
    ])


def controls():
    bite = obj("BiteButton", [
        rect((1, 0), pos=(-40, 40), size=(170, 170), pivot=(1, 0)),
        image(RED, "rounded"),
        {"type": "PressRelease",
         "onPress": [call(PLAYER, "Attack", component="AnimalController"),
                     call(PLAYER, "Attack", True, "Player_movement_controller_open"),
                     call(PLAYER, "SwardSpash", component="Attack_controller_Particles_Character"),
                     manager_call("Attack_Sounds", "punch")],
         "onRelease": [call(PLAYER, "Attack", False, "Player_movement_controller_open")]},
    ], [obj("Caption", [rect((0, 0), (1, 1), size=(0, 0)), label("Bite", 34, WHITE, bold=True)])])
    return obj("Controls", [stretch()], [
        thumbstick(),
        bite,
        button("JumpButton", rect((1, 0), pos=(-230, 40), size=(130, 130), pivot=(1, 0)), "Jump",
               [call(PLAYER, "Jump", component="AnimalController"),
                call(PLAYER, "JumpLand", component="Attack_controller_Particles_Character")], BLUE),
        # Left to right as their keys, K and L.
        charge_button("SpikesButton", "buttonwaitfrontspikes", "spikesText", (-190, 240),
                      "Front spikes", "FrontSpikes"),
        charge_button("StoneButton", "buttonwaitstonefire", "stoneText", (-40, 240),
                      "Stone fire", "FireStone"),
        button("RunButton", rect((0, 0), pos=(40, 40), size=(150, 76), pivot=(0, 0)), "Run",
               [call(PLAYER, "SetRun", True, "AnimalController")], PANEL_LIGHT),
        button("WalkButton", rect((0, 0), pos=(210, 40), size=(150, 76), pivot=(0, 0)), "Walk",
               [call(PLAYER, "SetRun", False, "AnimalController")], PANEL_LIGHT),
        # P taps Pause here and Resume on the pause panel, as a finger would.
        shortcut(button("PauseButton", rect((1, 1), pos=(-30, -30), size=(90, 90), pivot=(1, 1)),
                        "", [click_sound(), manager_call("Pause")], PANEL_LIGHT, 28, "pause"), "p"),
    ])


def meter(name, r):
    """The damage meter: its value is the damage (0 to 100), drawn as health that runs out: a
    green bar that the dark damage fill eats from the left."""
    return obj(name, [r, image(GREEN, "rounded"),
                      {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 100}],
               [obj("Fill", [rect((0, 0), (1, 1), size=(-4, -4)),
                             image("#2a1414", "rounded", raycast=False)])])


def top_bar():
    return obj("TopBar", [stretch()], [
        panel("HealthFrame", rect((0, 1), pos=(30, -30), size=(380, 56), pivot=(0, 1)), PANEL, [
            obj("Heart", [rect((0, 0.5), pos=(30, 0), size=(36, 36)),
                          image(RED, "heart", raycast=False)]),
            meter("Health", rect((0, 0.5), pos=(200, 0), size=(290, 26))),
        ]),
        panel("CoinFrame", rect((0.5, 1), pos=(-60, -30), size=(220, 56), pivot=(0.5, 1)), PANEL, [
            obj("Icon", [rect((0, 0.5), pos=(30, 0), size=(36, 36)),
                         image(ACCENT, "coin", raycast=False)]),
            text("Coins", rect((0.5, 0.5), pos=(20, 0), size=(140, 50)), "0", 30, ACCENT, bold=True),
        ]),
        button("FreeCashButton", rect((0.5, 1), pos=(102, -30), size=(90, 56), pivot=(0.5, 1)),
               "+100", [click_sound(), call("/HudCanvas/FreeCash", "Show", component="freecash")],
               GREEN, 24),
        panel("ClockFrame", rect((0.5, 1), pos=(230, -30), size=(150, 56), pivot=(0.5, 1)), PANEL, [
            text("Clock", rect((0, 0), (1, 1), size=(0, 0)), "00:00", 30, WHITE, bold=True)]),
    ])


def offer_dialog(name, title, body, buttons):
    return dialog(name, title, body, buttons)


def hud_canvas():
    revive = ("ReviveButton", "Revive", [click_sound(), manager_call("Health_Revive_RewardedVideo")],
              GREEN, "video")
    health_panel = dialog("HealthPanel", "Careful!", "", [
        revive,
        ("CloseButton", "Go on", [click_sound(), manager_call("cross_HealthPanel")], BLUE, None),
    ])
    card = health_panel["children"][0]
    card["children"].append(text("RemainingHealth", rect((0.5, 0.5), pos=(0, 40), size=(640, 60)),
                                 "", 30, TEXT_DIM))
    card["children"].append(meter("HealthCopy", rect((0.5, 0.5), pos=(0, -20), size=(400, 26))))

    panels = [
        health_panel,
        dialog("ModePanel", "Story mode", "Leave the hunt and go on with the family story?", [
            ("StoryButton", "Go", [click_sound(), manager_call("Family_Mode")], GREEN, None),
            ("CloseButton", "Stay", [click_sound(), manager_call("cross_ModePanel")], BLUE, None),
        ]),
        dialog("FailedPanel", "You were killed", "Watch a video to get back up, or start again.", [
            revive,
            ("RestartButton", "Restart", [click_sound(), manager_call("Restart")], BLUE, None),
            ("HomeButton", "Home", [click_sound(), manager_call("Home")], PANEL_LIGHT, None),
        ]),
        shortcut_named(dialog("PausedPanel", "Paused", "", [
            ("ResumeButton", "Resume", [click_sound(), manager_call("Resume")], GREEN, None),
            ("RestartButton", "Restart", [click_sound(), manager_call("Restart")], BLUE, None),
            ("HomeButton", "Home", [click_sound(), manager_call("Home")], PANEL_LIGHT, None),
        ]), "ResumeButton", "p"),
        dialog("FreeAttacksPanel", "Free attacks", "Watch a video for 5 more of an attack.", [
            ("SpikesButton", "Spikes +5", [click_sound(), manager_call("frontspikesRewarded")],
             GREEN, "video"),
            ("StoneButton", "Stone +5", [click_sound(), manager_call("firestoneattackRewarded")],
             GREEN, "video"),
            ("CloseButton", "Close", [click_sound(), manager_call("cross_freeattackes")], BLUE,
             None),
        ]),
        dialog("PileOfGoldPanel", "A pile of gold", "Watch a video for 1000 coins.", [
            ("WatchButton", "+1000", [click_sound(), manager_call("pilecoinsRewarded")], GREEN,
             "video"),
            ("CloseButton", "Close", [click_sound(), manager_call("cross_pileofgold")], BLUE, None),
        ]),
    ]
    free_cash = dialog("FreeCash", "+100 coins", "Watch a video for 100 coins.", [
        ("WatchButton", "Watch", [click_sound(), call("/HudCanvas/FreeCash", "WatchForCash",
                                                      component="freecash")], GREEN, "video"),
        ("CloseButton", "Close", [click_sound(), call("/HudCanvas/FreeCash", "Close",
                                                      component="freecash")], BLUE, None),
    ])
    free_cash["components"] += [{"type": "TimeManager_ForCoins"}, {"type": "freecash"}]
    skin_panel = dialog("SkinPanel", "Try this skin", "", [
        ("YesButton", "Yes", [click_sound()], GREEN, "video"),
        ("NoButton", "No", [click_sound()], BLUE, None),
    ])
    skin_panel["children"][0]["children"].append(
        text("Countdown", rect((0.5, 0.5), pos=(0, 30), size=(600, 60)), "Showing Add in: 5", 32,
             TEXT_DIM))
    return canvas("HudCanvas", [
        obj("CashHolder", [rect((0.5, 0.5), pos=(0, 120), size=(120, 120)),
                           image(ACCENT, "coin", raycast=False)], active=False),
        obj("HurtImage", [stretch(), image([0.8, 0.05, 0.05, 0.35], raycast=False)], active=False),
        top_bar(),
        controls(),
        text("SameSkin", rect((0.5, 0.5), pos=(0, 160), size=(800, 60)),
             "You are wearing this skin already.", 32, ACCENT, bold=True, active=False),
        skin_panel,
        *panels,
        free_cash,
        video_loading(),
    ], sort=1)
