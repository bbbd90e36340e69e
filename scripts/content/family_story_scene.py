"""Writes the family story scene ("Gameplay_porana"): one ground in two looks (snow and jungle)
on the same heights, the tiger, the ten level groups with their start points, cutscene cameras,
goals and animals, the roaming horse, the screens, and the level and cutscene managers. Also
writes the broken props' templates."""
from family_parts import TIGER_COATS, broken_template, cutscene_camera, tiger_model, walker_animator
from family_story_hud import (GOAL_COUNT_LABELS, GOAL_LINES, HINTS, LOSS_HEALTH, LOSS_RIVAL,
                              LOSS_TIME, hud)
from family_story_levels import *
from goat_gameplay_parts import animator, at, mesh, point
from ui import KEY_STEERING, fps_counter, obj, run_walk_state, write

HUD = "/Hud"
GP = f"{HUD}/GamePlay"


def ground(name, look=None, active=True, collider=False):
    comps = [{"type": "TerrainObject", "resolution": 161, "size": [800, 800], "baseHeight": 0,
              "hillHeight": 5, "hillScale": 80, "seed": 11, "flatAreas": flat_areas()}]
    if collider:
        comps.append({"type": "TerrainCollider"})
    if look:
        comps.append({"type": "TerrainRenderer", "material": look})
    return obj(name, comps, active=active, tag="Stone" if collider else None)


def tiger():
    return obj("Tiger", [
        animator(("run", "attack", "die", "idle", "Jump", "hurt"), ("State", "Mode"), [
            {"name": "die", "when": {"bool": "die", "is": True}},
            {"name": "attack", "when": {"int": "State", "equals": 4}},
            {"name": "jump", "when": {"int": "State", "equals": 3}},
            {"name": "run", "when": {"int": "State", "equals": 2}},
            {"name": "walk", "when": {"int": "State", "equals": 1}},
            {"name": "idle"}]),
        # Running is clearly faster than the fastest rival (10.2 u/s): running wins a race.
        {"type": "AnimalController", "animator": ".", "walkSpeed": 5, "runSpeed": 13,
         "useAttackKeys": False, **KEY_STEERING},
        # A finger dragged across the free screen turns the tiger, as in the goat's worlds.
        {"type": "DragTurn"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False,
         "constraints": ["rotationX", "rotationY", "rotationZ"]},
        {"type": "CapsuleCollider", "radius": 0.5, "height": 1.6, "center": [0, 0.8, 0]},
        {"type": "Player_movement_controller", "animator": ".", "rb": "."},
        {"type": "StrikeMarker", "tag": PREY_TAG, "reach": STRIKE_REACH, "marker": "/StrikeRing"},
    ], [tiger_model("Character0"),
        obj("WinParticles", [{"type": "ParticleEffect", "color": [1, 0.85, 0.3, 1], "size": 2,
                              "duration": 1.5}], active=False, position=[0, 1.5, 0])],
        tag="Animal", **at(site(0, 0, -30)))


def age_cutscene():
    """The cub growing up, shown in front of the camera while the age panel is up."""
    clip = {"name": "grow", "length": 4, "loop": False, "tracks": [
        {"path": "Young", "position": [[0, 0, 0, 0], [2, 0, 0, 0], [3, 0, -3, 0]]},
        {"path": "Grown", "position": [[0, 0, -3, 0], [2, 0, -3, 0], [3.5, 0, 0, 0]]}]}
    return obj("AgeCutscene", [
        {"type": "AudioSource", "clip": "age_chime"},
        {"type": "agecutscene_sound"},
        {"type": "ClipPlayer", "clips": [clip], "playOnEnable": "grow", "realtime": True},
    ], [obj("Young", None, [tiger_model("TigerCub", 0.45)], rotation=[0, 200, 0]),
        obj("Grown", None, [tiger_model("TigerCub", 0.8)], position=[0, -3, 0],
            rotation=[0, 200, 0])],
        active=False, position=[0, -1.3, 6], rotation=[0, 0, 0])


def hunt_cutscene():
    """Level 3's hunting scene: the chase seen from a low camera beside it, then the catch. Each
    is a group at the world's origin, so its actors and its eye stand where the numbers say."""
    from family_parts import herd_model
    from family_story_levels import look
    s = site(2)
    y0 = s[2] - 40  # on the level's flat ground, where nothing stands in the way
    chase = {"name": "chase", "length": 8, "tracks": [
        {"path": "Hunter", "position": [[0, s[0] - 12, 0, y0], [8, s[0] + 8, 0, y0]]},
        {"path": "Prey", "position": [[0, s[0] - 6, 0, y0], [8, s[0] + 10.5, 0, y0]]}]}
    eye = (s[0], 2.2, y0 - 11)
    timeline = obj("HuntTimeline", [
        {"type": "ClipPlayer", "clips": [chase], "playOnEnable": "chase"},
    ], [obj("Eye", [{"type": "Camera", "depth": 3, "fieldOfView": 50}],
            **at(eye, look(eye, (s[0], 0.8, y0)))),
        obj("Hunter", None, [tiger_model("Character0")], **at((s[0] - 12, 0, y0), (0, 90, 0))),
        obj("Prey", None, [herd_model("sheep")],
            **at((s[0] - 6, 0, y0), (0, 90, 0)))],
        active=False)
    catch_at = (s[0] + 12.8, 0, y0 + 1)
    catch_eye = (s[0] + 8, 2.4, y0 - 5)
    catch = obj("HuntCatch", None, [
        obj("Eye", [{"type": "Camera", "depth": 3, "fieldOfView": 45}],
            **at(catch_eye, look(catch_eye, (catch_at[0], 0.6, catch_at[2])))),
        obj("Hunter", None, [tiger_model("Character0")], **at((s[0] + 12, 0, y0 + 1), (0, 90, 0))),
        obj("Prey", None, [herd_model("sheep")],
            **at((s[0] + 13.6, 0.3, y0 + 1), (0, 0, 80))),
    ], active=False)
    return [timeline, catch]


def cutscenes():
    lengths = [16.5, 10, 11, 11, 24.5, 15.5, 14.5, 33, 12, 22]
    cams = [fly_over(i, lengths[i]) for i in range(LEVELS)]
    return obj("Cutscenes", None, cams + hunt_cutscene())


def manager():
    gm = {"type": "gamemanager_porani",
          "coinText": f"{GP}/CoinBadge/Coins",
          "coinTextWinPanel": f"{HUD}/WinPanel/Card/CoinsRow/Coins",
          "cutscene_script": "/CutsceneManager",
          "winParticles": "/Tiger/WinParticles",
          "age_text": f"{HUD}/AgePanel/Card/AgeText",
          "agecutsceneText": f"{HUD}/AgePanel/Card/AgeCaption",
          "timetext": f"{GP}/ClockBadge/Clock",
          "minimap": "/MiniMap",
          "player_Health": f"{GP}/HealthIcon/PlayerHealth",
          "health_Icon": f"{GP}/HealthIcon",
          "red_Rose": f"{L}4/Rose",
          "rino": f"{L}5/Rhino",
          "timeline": "/Cutscenes/HuntTimeline",
          "goatCutscene": "/Cutscenes/HuntCatch",
          "objectiveText": f"{HUD}/ObjectivePanel/Card/ObjectiveText",
          "agecutscene_empty": "/MainCamera/AgeCutscene",
          "final_Particles": [f"{L}{i}/GoalMarker" for i in range(LEVELS)],
          "_objective": f"{HUD}/ObjectivePanel",
          "_win": f"{HUD}/WinPanel",
          "_failed": f"{HUD}/FailPanel",
          "_pause": f"{HUD}/PausePanel",
          "_welcomPanel": f"{HUD}/WelcomePanel",
          "_gamePlay": GP,
          "_agePanle": f"{HUD}/AgePanel",
          "_offscrenetrigger": f"{HUD}/Overlay",
          "_modepanel": f"{HUD}/ModePanel",
          "points": [f"/StartPoints/Point{i}" for i in range(LEVELS)],
          "levels": [f"{L}{i}" for i in range(LEVELS)],
          "tiger_sound": "/Sounds/TigerSound",
          "horse": "/Horse",
          "waypoints_horse": [f"/HorsePaths/HorsePath{k}" for k in range(3)],
          "button_sounds": ".",
          "roar": "/Sounds/Roar",
          "bg_sound": "/Sounds/Music",
          "snow": "SkySnow", "jungle": "SkyJungle",
          "snowTerrian": "/SnowGround", "jungleTerrian": "/JungleGround",
          "snow_button": f"{HUD}/ModePanel/Card/SnowButton",
          "snow_button_duplicate": f"{HUD}/ModePanel/Card/SnowButtonNow",
          "jungle_button": f"{HUD}/ModePanel/Card/JungleButton",
          "jungle_button_duplicate": f"{HUD}/ModePanel/Card/JungleButtonNow",
          "sky_button": f"{GP}/EnvButton",
          "snow_image": "snow", "jungle_image": "jungle",
          "brown": "TigerBrown", "white": "TigerWhite",
          "tiger_skin": "/Tiger/Model",
          "button_image": f"{GP}/CoatButton",
          "white_b": "coat_white", "brown_b": "coat_brown",
          "allMaterials": TIGER_COATS,
          "playerSkins": "/Tiger/Model",
          "controlls": f"{GP}/Controls",
          "videoNotice": f"{HUD}/VideoNotice",
          "objectiveHints": [f"{HUD}/ObjectivePanel/Card/Hints/Hint{i}" for i in range(LEVELS)],
          "finaleScene": f"{L}9/FinaleScene",
          "finaleCamera": f"{L}9/FinaleCamera",
          "_finale": f"{HUD}/FinalePanel",
          "finaleCoins": f"{HUD}/FinalePanel/Card/CoinsRow/Coins",
          "pointerText": f"{GP}/Pointer/Text",
          "goalCount": f"{GP}/GoalCount/Count",
          "goalLines": GOAL_LINES,
          "goalCountLabels": GOAL_COUNT_LABELS,
          "failReason": f"{HUD}/FailPanel/Card/Reason",
          "lossTime": LOSS_TIME, "lossHealth": LOSS_HEALTH, "lossRival": LOSS_RIVAL}
    for i in range(LEVELS):
        gm[f"c{i + 1}"] = f"story_voice_{i}"
    return obj("Manager", [{"type": "AudioSource", "clip": "click"}, gm])


def cutscene_manager():
    cm = {"type": "cutscenemanager_gamemanager", "bg_sound": "/Sounds/Music",
          "minimap": "/MiniMap", "gamePlay": GP, "onscreneTrigger": f"{HUD}/Overlay",
          "skip_button": f"{HUD}/SkipButton", "image321": f"{HUD}/Countdown",
          "fathertiger": f"{L}1/Father", "mothertiger": f"{L}1/Mother",
          "racetiger": f"{L}3/Rival", "tiger_1": f"{L}8/RivalA", "tiger_2": f"{L}8/RivalB"}
    for i in range(LEVELS):
        cm["camera_10" if i == 9 else f"camera{i + 1}"] = f"/Cutscenes/Camera{i}"
    return obj("CutsceneManager", [cm])


def scene():
    return {
        "settings": {"render": {"skybox": "SkyJungle", "ambientColor": "#b8c4cf"}},
        "objects": [
            ground("Ground", collider=True),
            ground("SnowGround", "Snow", active=False),
            ground("JungleGround", "Jungle"),
            levels(),
            obj("StartPoints", None, [start_point(i) for i in range(LEVELS)]),
            horse_paths(),
            roaming_horse(),
            tiger(),
            obj("StrikeRing", [mesh("cylinder", (2.2, 0.04, 2.2), "Goal")], active=False),
            obj("MainCamera", [
                {"type": "Camera", "depth": 1, "fieldOfView": 60},
                {"type": "CameraRig", "target": "/Tiger", "offset": [0, 3.4, -7]},
            ], [age_cutscene()], tag="MainCamera"),
            cutscenes(),
            obj("MiniMap", [{"type": "MinimapRenderer", "target": "/Tiger", "range": 70,
                             "screenRect": [0.0235, 0.5, 0.17, 0.3]}], active=False),
            obj("Sounds", None, [
                obj("Roar", [{"type": "AudioSource", "clip": "roar", "playOnAwake": True}],
                    active=False),
                obj("Music", [{"type": "AudioSource", "clip": "jungle_music", "loop": True,
                               "playOnAwake": True, "volume": 0.5}], active=False),
                obj("TigerSound", [{"type": "AudioSource", "clip": "tiger_bite",
                                    "playOnAwake": True}], active=False),
            ]),
            obj("RewardedVideo", [{"type": "RewardedVideoAdz", "LoadingPanel": f"{HUD}/VideoLoading"}]),
            obj("Help", [{"type": "ControlHelp", "text":
                          "WASD / arrows move   Shift run   Space jump   J attack   P pause   "
                          "mouse: tap the buttons"}]),
            cutscene_manager(),
            manager(),
            hud(),
            fps_counter(),
            run_walk_state("/Tiger", "/Hud/GamePlay/Controls"),
            obj("Back", [{"type": "Quit"}]),  # Esc, the back key, as in every other scene
        ],
    }


if __name__ == "__main__":
    for kind in ("Crate", "Barrel"):
        write(f"templates/Family{kind}Broken.json", broken_template(kind))
    write("scenes/family_story.json", scene())
