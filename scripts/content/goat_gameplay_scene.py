"""Writes the goat gameplay scene (build index 2, "GoatGameplay"): terrain, the player's goat,
the eight missions with their cutscenes, ten ramp courses, the open world and its animals,
the screens, and the level manager that ties them together. Also writes the templates the
scene copies (the goat's body, the rival goat, the melon shot) and the open world's animals in
resources/Animals."""
from goat_gameplay_hud import START_MELONS, hud_canvas, player_canvas
from goat_gameplay_levels import *
from goat_gameplay_parts import *
from model_looks import model_renderer
from ui import KEY_STEERING, control_help, fps_counter, obj, run_walk_state, write

# What the goat is played with on the desktop.
GOAT_HELP = ("WASD / arrows move   Space jump   J attack   F melon   P pause   drag to turn   "
             "Esc back")

COATS_BY_VIDEO = ["GoatCoat1", "GoatCoat2", "GoatCoat3"]


def terrain():
    flats = [[c[0], c[2], 40] for c in map(mission_centre, range(MISSIONS))]
    flats += [[c[0], c[2], 32] for c in map(ramp_centre, range(RAMPS))]
    flats.append([OPEN_WORLD_CENTRE[0], OPEN_WORLD_CENTRE[2], 95])
    return obj("Terrain", [
        {"type": "TerrainObject", "resolution": 161, "size": [800, 800], "baseHeight": 0,
         "hillHeight": 6, "hillScale": 70, "seed": 7, "flatAreas": flats},
        {"type": "TerrainCollider"},
        {"type": "TerrainRenderer", "material": "Ground"},
    ], tag="Stone")


def goat():
    fight_cows = [f"{level_path(i)}/Fight/Cow" for i in (1, 7)]
    strike = [{"target": p, "component": "cattle_controller", "call": "checkbool", "arg": True}
              for p in fight_cows]
    strike.append({"target": "/GameLevelManager", "component": "GameLevelManager",
                   "call": "StrikeNearbyCattle"})
    # Where the goat model's head, throat and neck are.
    items = obj("Items", None, [
        obj("Hat", [mesh("cylinder", (0.3, 0.12, 0.3), "Danger")], position=[0, 1.6, 0.68],
            active=False),
        obj("Bell", [mesh("sphere", (0.16, 0.2, 0.16), "Coin")], position=[0, 1.02, 0.5],
            active=False),
        obj("Scarf", [mesh("cylinder", (0.36, 0.12, 0.36), "Finish")], position=[0, 1.2, 0.45],
            rotation=[35, 0, 0], active=False),
    ])
    return obj("Goat", [
        animator(("hurt", "die", "Finish", "run", "attack", "Jump"), ("State", "Mode"), [
            {"name": "die", "when": {"bool": "die", "is": True}},
            {"name": "finish", "when": {"bool": "Finish", "is": True}},
            {"name": "attack", "when": {"int": "State", "equals": 4}},
            {"name": "jump", "when": {"int": "State", "equals": 3}},
            {"name": "hurt", "when": {"bool": "hurt", "is": True}},
            {"name": "run", "when": {"int": "State", "equals": 2}},
            {"name": "walk", "when": {"int": "State", "equals": 1}},
            {"name": "idle"}]),
        # The shared eased turn: a short tap of a turning key nudges the goat, so an arch is easy
        # to aim at.
        {"type": "AnimalController", "animator": ".", "onAttack": strike, **KEY_STEERING},
        {"type": "DragTurn"},
        # F taps the Melon button on screen, so the key and the tap both update the count.
        {"type": "ProjectileLauncher", "ammunition": START_MELONS, "projectile": "GoatMelonShot",
         "muzzle": "Muzzle", "fireKey": ""},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.45, "height": 1.8, "center": [0, 0.9, 0]},
    ], [
        # On the goat model's back, where a carried goat stands.
        obj("CarrySlot", None, None, position=[0, 1.15, -0.2], active=False),
        {"template": "GoatModel", "name": "Model"},
        obj("Sparkle", [mesh("cylinder", (1.6, 0.04, 1.6), "Coin")], position=[0, 0.03, 0],
            active=False),
        items,
        obj("Muzzle", None, None, position=[0, 1.5, 1.2]),
        # The goat's front hooves kick balls: what kicks lives on physics layer 20.
        obj("Hooves", [{"type": "BoxCollider", "size": [0.8, 0.5, 0.5]}], position=[0, 0.3, 0.75],
            layer=20),
    ], tag="Animal", **at(mission_centre(0)[:1] + (0, mission_centre(0)[2] - 18)))


def environment():
    kids = []
    for k in range(14):
        kids.append(tree(f"Tree{k}", (-320 + 50 * k, 0, -95 + 8 * (k % 3)), 6 + k % 3))
        kids.append(tree(f"FarTree{k}", (-320 + 50 * k, 0, -205 - 6 * (k % 2)), 7))
    kids.append(barn("Barn", (-330, 0, -150), yaw=90))
    return obj("Environment", None, kids, active=False)


def manager(ramp_starts):
    m = "/GameLevelManager"
    assets = [None] * 11
    assets[4] = "/LevelAssets/Herd"
    assets[5] = "/LevelAssets/RescueArrows"
    assets[6] = "/LevelAssets/FeedingRig"
    assets[7] = "/LevelAssets/PastureSigns"
    assets[10] = "/LevelAssets/BullArena"
    hud = "/HudCanvas"
    return obj("GameLevelManager", [
        {"type": "AudioSource", "clip": "bleat"},
        {"type": "Quit"},
        {"type": "GameLevelManager",
         "Levels": [level_path(i) for i in range(MISSIONS)],
         "CutScene": [f"/CutScenes/CutScene{i}" for i in range(MISSIONS)],
         "Positions": [f"{level_path(i)}/Start" for i in range(MISSIONS)],
         "Messages": MESSAGES,
         "AudioSound": ["music_menu"] * MISSIONS,
         "LevelAssets": assets,
         "Level8thAssets": ["/LevelAssets/AngryHerd"],
         "AngryCows": [f"/LevelAssets/AngryHerd/AngryCow{k}" for k in range(3)],
         "Spline1": f"{level_path(3)}/RivalA",
         "Spline2": f"{level_path(3)}/RivalB",
         "InjuredGoat": f"{level_path(5)}/InjuredGoat",
         "RampLevels": [f"/RampMode/RampLevels/Ramp{j}" for j in range(RAMPS)],
         "RamPlayerPosition": ramp_starts,
         "RampMode": "/RampMode",
         "SpawnPosition": [f"/OpenWorld/SpawnPoints/Spawn{k}" for k in range(SPAWN_POINTS)],
         "PlayerOpenWorldPosition": "/OpenWorldStart",
         "Opentray": ["/OpenTray"],
         "OpenWorld": "/OpenWorld",
         "MiniMap": "/MiniMap",
         "CowTextBar": f"{hud}/CowTextBar",
         "Sky2": "SkyOpenWorld",
         "CrossPromotionLinks": {"setting": "crossPromotionUrls"},
         "Player": "/Goat",
         "PlayerCmaera": "/PlayerCamera",
         "PlayerCM": "/PlayerCamera",
         "PlayerCanvas": "/PlayerCanvas",
         "CompletePanel": f"{hud}/CompletePanel",
         "Fail": f"{hud}/FailPanel",
         "Pause": f"{hud}/PausePanel",
         "MessagePanel": f"{hud}/ObjectiveDialog",
         "SkipPanel": f"{hud}/SkipPanel",
         "CutSceneCanvas": f"{hud}/SkipPanel/CutSceneCanvas",
         "CountinuePanel": f"{hud}/SkipPanel/CountinuePanel",
         "WatchPanel": f"{hud}/WatchPanel",
         "Hand": f"{hud}/Hand",
         "Captions": [f"{hud}/RescueNote"],
         "ShortMessages": SHORT_MESSAGES, "RampHint": RAMP_HINT,
         "ObjectiveLine": "/PlayerCanvas/ObjectiveLine",
         "ObjectiveText": "/PlayerCanvas/ObjectiveLine/Text",
         "CoinsText": "/PlayerCanvas/CoinCount/Count",
         "RampCameraRise": 2.0,
         "FadeIn": f"{hud}/FadeIn",
         "hurtImage": f"{hud}/HurtImage",
         "Wreked": f"{hud}/Wreked",
         "Environment": "/Environment",
         "ModeChange": [f"{hud}/PausePanel/Card/Modes/Mode{n}" for n in range(4)],
         "SkipLoading": f"{hud}/SkipLoading",
         "GetWaterMelon": f"{hud}/GetWaterMelon",
         "GetHealth": f"{hud}/GetHealth",
         "Sceneloading": "/SceneLoader",
         "playerHealth": "/PlayerCanvas/HealthFrame/Health",
         "TotalFireText": "/PlayerCanvas/MelonCount/Count",
         "DeadCowsText": "/LevelAssets/Herd/HerdCanvas/HerdCounter/DeadCows",
         "DeadCowsText2": f"{hud}/CowTextBar/DeadCows",
         "GoatsGrassAniamtion": ["/LevelAssets/FeedingRig"],
         "GrassTray": [f"/LevelAssets/GrassTrays/Tray{k}" for k in range(4)],
         "GoatMeterial": "GoatMaterial",
         "AllGoatMaterial": COATS_BY_VIDEO,
         "GoatItems": ["/Goat/Items/Hat", "/Goat/Items/Bell", "/Goat/Items/Scarf"],
         "LevelAudio": f"{m}/LevelAudio",
         "_AudioClip": "death"},
    ], [obj("LevelAudio", [{"type": "AudioSource", "clip": "music_menu", "loop": True,
                                     "volume": 0.6}])])


def herd_counter_canvas():
    from ui import ACCENT, PANEL, TEXT_DIM, canvas, panel, rect, text
    return canvas("HerdCanvas", [panel("HerdCounter", rect((0.5, 1), pos=(0, -100), size=(320, 64),
                                                             pivot=(0.5, 1)), PANEL, [
        text("Caption", rect((0, 0.5), pos=(110, 0), size=(200, 50)), "Cows down", 24, TEXT_DIM),
        text("DeadCows", rect((1, 0.5), pos=(-50, 0), size=(80, 50)), "0", 34, ACCENT, bold=True),
    ])], sort=1)


def scene():
    ramps, ramp_starts = ramp_mode()
    assets = level_assets()
    for child in assets["children"]:
        if child["name"] == "Herd":
            child["children"].append(herd_counter_canvas())
    return {
        "settings": {"render": {"skybox": "SkyDay", "ambientColor": "#b8c4cf"}},
        "objects": [
            terrain(),
            environment(),
            mission_levels(),
            cutscenes(),
            assets,
            ramps,
            open_world(),
            open_trays(),
            point("OpenWorldStart", (OPEN_WORLD_CENTRE[0], 0, OPEN_WORLD_CENTRE[2] - 24), 0),
            goat(),
            obj("PlayerCamera", [
                {"type": "Camera", "depth": 1, "fieldOfView": 60},
                {"type": "CameraRig", "target": "/Goat", "offset": [0, 3.2, -6.5]},
            ], tag="MainCamera", active=False),
            obj("OverviewCamera", [{"type": "Camera", "depth": -1, "fieldOfView": 55}],
                **at((mission_centre(0)[0], 40, mission_centre(0)[2] - 60), (30, 0, 0))),
            # Top-left, under the health bar and the coin count, clear of the pause button and
            # the controls.
            obj("MiniMap", [{"type": "MinimapRenderer", "target": "/Goat", "range": 60,
                             "screenRect": [0.0235, 0.43, 0.17, 0.3]}],
                active=False),
            obj("RewardedVideo", [{"type": "RewardedVideoAdz",
                                   "LoadingPanel": "/HudCanvas/VideoLoading"}]),
            obj("SceneLoader", [{"type": "SceneLoading"}], active=False),
            fps_counter(),
            manager(ramp_starts),
            player_canvas(),
            run_walk_state("/Goat", "/PlayerCanvas"),
            hud_canvas(MISSIONS),
            control_help(GOAT_HELP),
        ],
    }


def templates():
    write("templates/GoatModel.json", goat_model("GoatMaterial"))
    write("templates/GoatRivalModel.json", goat_model("GoatRival"))
    write("templates/GoatMelonShot.json", obj("GoatMelonShot", [
        model_renderer("melon", height=0.4, offset=(0, -0.2, 0)),
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.25},
        {"type": "Projectile", "destroyOnTag": "Stone"},
    ]))
    animals = {
        "Cow": herd_animal("Cow", cow_parts("Cow"), active=False),
        "Sheep": herd_animal("Sheep", sheep_parts(), 1.3, 1.4, "bleat", active=False,
                             color=(0.95, 0.95, 0.95, 1)),
        "Goat": herd_animal("Goat", [goat_model("GoatRival")], 1.8, 1.6, "bleat", active=False,
                            color=(0.85, 0.6, 0.2, 1)),
        "Horse": herd_animal("Horse", horse_parts(), 2.6, 2.4, "whoosh", active=False,
                             color=(0.55, 0.35, 0.2, 1)),
    }
    for name, animal in animals.items():
        write(f"resources/Animals/{name}.json", animal)


if __name__ == "__main__":
    templates()
    write("scenes/goat_gameplay.json", scene())
