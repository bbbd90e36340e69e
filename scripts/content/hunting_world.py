"""Writes the hunting open world ("Gameplay_openworld"): a hilly terrain with an edge nothing
crosses, the player's tiger, prey, predators and horses among spawn points, the zones (story
switch, pile of gold, free attacks, skin station), the ambient playlist, the screens, the desktop
key bindings and help line, and the world's manager. Also writes the wild animals' templates."""
import math

from goat_gameplay_parts import at, mesh, point
from hunting_world_animals import (CHARACTER_SKINS, COAT, TEMPLATES, TIGER_HEIGHT, horse,
                                   tiger_model)
from hunting_world_hud import PLAYER, hud_canvas
from model_looks import model_renderer
from ui import KEY_STEERING, control_help, fps_counter, obj, run_walk_state, write

# The desktop's keys: J, K and L go through the scene's key relays to the on-screen controls.
HELP = ("WASD / arrows move   Shift run   Space jump   J bite   K front spikes   L stone fire   "
        "Esc quit   mouse taps buttons")

SIZE = 300
HALF = SIZE / 2
START = (0, -110)
# The zones, each on its own flat pad well away from the start.
MODE_ZONE = (-45, -75)
GOLD_ZONE = (45, -75)
ATTACKS_ZONE = (-70, -20)
SKIN_ZONE = (70, -20)
ZONES = [MODE_ZONE, GOLD_ZONE, ATTACKS_ZONE, SKIN_ZONE]
# Flat clearings where the first animal of each kind stands.
DEER_CLEARING = (-90, 40)
BOAR_CLEARING = (-30, 60)
WOLF_CLEARING = (90, 40)
RAPTOR_CLEARING = (30, 100)
CLEARINGS = [DEER_CLEARING, BOAR_CLEARING, WOLF_CLEARING, RAPTOR_CLEARING]


def terrain():
    flats = [[START[0], START[1], 22]] + [[x, z, 12] for x, z in ZONES]
    flats += [[x, z, 14] for x, z in CLEARINGS]
    # Each spawn point on a small level patch, so a new animal lands on the mesh at once.
    flats += [[x, z, 6] for x, z in spawn_points()]
    return obj("Terrain", [
        {"type": "TerrainObject", "resolution": 121, "size": [SIZE, SIZE], "baseHeight": 0,
         "hillHeight": 5, "hillScale": 60, "seed": 11, "flatAreas": flats},
        {"type": "TerrainCollider"},
        {"type": "TerrainRenderer", "material": "Ground"},
    ], tag="Stone")


# The edge's walls are ridges of rock: each wall a row of boulders stretched along it, a little
# longer than their share so that no gap shows, some a little taller than the others. The wall's
# own object draws them (a renderer each, placed by its offset).
RIDGE_ROCKS = 20


def ridge(length, along_x):
    step = length / RIDGE_ROCKS
    rocks = []
    for k in range(RIDGE_ROCKS):
        middle = round(-length / 2 + step * (k + 0.5), 3)
        size = (step * 1.15, 5.4 + 0.7 * (k % 3), 3.2)
        rocks.append(model_renderer(
            "rock", size=size if along_x else (size[2], size[1], size[0]),
            offset=(middle, -3, 0) if along_x else (0, -3, middle), yaw=180 * (k % 2)))
    return rocks


def edge():
    """Walls all round: nothing walks, runs or is pushed off the world."""
    walls = []
    for name, pos, size in [("North", (0, HALF - 1), (SIZE, 2)), ("South", (0, -HALF + 1), (SIZE, 2)),
                            ("East", (HALF - 1, 0), (2, SIZE)), ("West", (-HALF + 1, 0), (2, SIZE))]:
        along_x = size[0] > size[1]
        walls.append(obj(name, [{"type": "BoxCollider", "size": [size[0], 6, size[1]]}] +
                         ridge(max(size), along_x), position=[pos[0], 1, pos[1]]))
    return obj("Edge", None, walls)


def tree(name, pos, height):
    """A tree about `height` tall: every other one a leafy round one, each turned its own way."""
    k = int(name[4:])
    return obj(name, [model_renderer(("round_tree", "tree")[k % 2], height=height * 0.95,
                                     yaw=(k * 67) % 360)], position=list(pos))


def rock(name, pos, size):
    """A boulder `size` times the model's, sitting on the ground."""
    return obj(name, [model_renderer("rock", scale=size, yaw=(int(name[4:]) * 83) % 360)],
               position=[pos[0], 0, pos[2]])


def scenery():
    kids = []
    for k in range(24):
        x = -130 + (k * 53) % 260
        z = -130 + (k * 97) % 260
        if any(abs(x - zx) < 18 and abs(z - zz) < 18 for zx, zz in ZONES + CLEARINGS + [START]):
            continue
        kids.append(tree(f"Tree{k}", (x, 0, z), 6 + k % 3))
    for k in range(10):
        kids.append(rock(f"Rock{k}", (-120 + 27 * k, 0, 20 + (k * 41) % 90), 1.2 + (k % 3) * 0.4))
    return obj("Scenery", None, kids)


def player():
    effects = [
        obj("LandParticles", [mesh("cylinder", (2.2, 0.05, 2.2), "Dirt")], active=False),
        obj("FrontSpikeAttack", [mesh("cone", (1.0, 3.0, 1.0), "Rock")], active=False,
            position=[0, 0.8, 2.5], rotation=[90, 0, 0]),
        obj("SwardSplash", [mesh("box", (1.6, 0.1, 0.6), "Coin")], active=False,
            position=[0, 1.0, 1.4]),
        obj("FireStone1", [mesh("sphere", (1.5, 1.5, 1.5), "Fire")], active=False,
            position=[0, 1.0, 3.0]),
        obj("FireStone2", [mesh("sphere", (0.8, 0.8, 0.8), "Rock")], active=False,
            position=[0, 2.2, 1.5]),
    ]
    return obj("Player", [
        {"type": "Animator", "parameters": [{"name": n, "type": "bool"} for n in
                                            ("hurt", "die", "run", "walk", "attack", "Jump")] +
         [{"name": n, "type": "int"} for n in ("State", "Mode")], "states": [
            {"name": "die", "when": {"bool": "die", "is": True}},
            {"name": "attack", "when": {"int": "State", "equals": 4}},
            {"name": "jump", "when": {"int": "State", "equals": 3}},
            {"name": "run", "when": {"int": "State", "equals": 2}},
            {"name": "walk", "when": {"int": "State", "equals": 1}},
            {"name": "idle"}]},
        # The scene's key relays bind J, K and L; the controller's own attack keys stay off.
        {"type": "AnimalController", "animator": ".", "useAttackKeys": False, "walkSpeed": 4,
         "runSpeed": 9, "attackDuration": 0.5, **KEY_STEERING},
        # A finger dragged across the free screen turns the tiger, as in the goat's worlds.
        {"type": "DragTurn"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False,
         "constraints": ["rotationX", "rotationY", "rotationZ"]},
        {"type": "CapsuleCollider", "radius": 0.45, "height": 1.6, "center": [0, 0.8, 0]},
        {"type": "Player_movement_controller_open", "animator": ".", "rb": "."},
        {"type": "Attack_controller_Particles_Character", "otherScript": ".",
         "landParticles": "LandParticles", "frontSpikeAttack": "FrontSpikeAttack",
         "swardSplash": "SwardSplash", "fireStone1": "FireStone1", "fireStone2": "FireStone2"},
        {"type": "MinimapItem", "color": [1, 1, 1, 1], "icon": "arrow", "size": 1.4},
        # The animal a bite would land on now (within the bite's 4) wears the ring.
        {"type": "StrikeMarker", "tag": "random", "reach": 4, "marker": "/StrikeRing"},
    ], [tiger_model()] + effects, tag="Animal", **at((START[0], 0, START[1])))


def strike_ring():
    return obj("StrikeRing", [mesh("cylinder", (2.6, 0.04, 2.6), "Coin")], active=False)


def zone_pad(name, pos, caption, color_material, behaviour, children=None, trigger_radius=4):
    kids = [
        obj("Pad", [mesh("cylinder", (8, 0.08, 8), color_material)], position=[0, 0.04, 0]),
        obj("Marker", [mesh("cone", (1, 1, 1), "Coin"), {"type": "arrow_size"}],
            position=[0, 4.5, 0], rotation=[180, 0, 0], scale=[1.4, 1.4, 1.4]),
        obj("Label", [{"type": "WorldText", "text": caption, "color": "#ffffff", "size": 1.2}],
            position=[0, 6.5, 0]),
    ] + (children or [])
    comps = [{"type": "SphereCollider", "isTrigger": True, "radius": trigger_radius,
              "center": [0, 1, 0]}]
    if behaviour:
        comps.append(behaviour)
    return obj(name, comps, kids, **at((pos[0], 0, pos[1])))


def coin_heap():
    """The pile of gold: rings of coins, each ring smaller and higher, 2.5 m across and about
    1.2 m high, every coin tipped and turned its own way."""
    coins = []
    for layer in range(7):
        radius = 1.05 * (1 - layer / 7)
        count = max(1, round(6.28 * radius / 0.55))
        for k in range(count):
            a = 6.2832 * (k + 0.5 * layer) / count
            n = len(coins)
            coins.append(obj(f"Coin{n}", [model_renderer("coin", scale=2.0, yaw=(n * 53) % 360)],
                             position=[round(radius * math.sin(a), 3), round(0.05 + 0.17 * layer, 3),
                                       round(radius * math.cos(a), 3)],
                             rotation=[(n * 37) % 50 - 25, 0, (n * 23) % 40 - 20]))
    return coins


def zones():
    # The station's first child wears the skin on offer, another character's coat: the tiger
    # itself, turning slowly on the pad.
    skin = obj("OfferedSkin", [
        model_renderer("tiger", height=TIGER_HEIGHT, material=CHARACTER_SKINS[3]),
        {"type": "ClipPlayer", "playOnEnable": "turn", "clips": [
            {"name": "turn", "length": 8, "loop": True, "tracks": [{"path": "", "rotation": [
                [2 * k, 0, 90 * k, 0] for k in range(5)]}]}]},
    ], position=[0, 0.08, 0])
    station = zone_pad("SkinStation", SKIN_ZONE, "Try a skin", "Finish", {
        "type": "TryTexturesScript", "playerSkins": "/Player/Coat",
        "panel": "/HudCanvas/SkinPanel", "yesButton": "/HudCanvas/SkinPanel/Card/YesButton",
        "noButton": "/HudCanvas/SkinPanel/Card/NoButton",
        "timeRemaningtext": "/HudCanvas/SkinPanel/Card/Countdown",
        "sameMaterialtext": "/HudCanvas/SameSkin", "isOpenworld": True})
    # The offered skin must be the first child.
    station["children"].insert(0, skin)
    gold = obj("Gold", None, coin_heap(), position=[0, 0, 0])
    return obj("Zones", None, [
        zone_pad("ModeZone", MODE_ZONE, "Story mode", "Water", {"type": "ModeCollider"}),
        zone_pad("PileOfGold", GOLD_ZONE, "Pile of gold", "Coin", {"type": "pileofcoins"}, [gold]),
        zone_pad("FreeAttacks", ATTACKS_ZONE, "Free attacks", "Danger",
                 {"type": "attackesfreeopen"}),
        station,
    ])


def spawn_points():
    points = []
    for x in (-110, -55, 0, 55, 110):
        for z in (-50, 10, 70, 125):
            points.append((x, z))
    return [p for p in points if (p[0] - START[0]) ** 2 + (p[1] - START[1]) ** 2 > 60 ** 2]


def animals():
    """About thirty animals at the start, the first of each kind in its own clearing."""
    placed = []

    def add(kind, name, x, z, yaw=0):
        placed.append({"template": kind, "name": name, **at((x, 0, z), (0, yaw, 0))})

    add("HuntingDeer", "Deer0", *DEER_CLEARING, 180)
    add("HuntingBoar", "Boar0", *BOAR_CLEARING, 180)
    add("HuntingWolf", "Wolf0", *WOLF_CLEARING, 180)
    add("HuntingRaptor", "Raptor0", *RAPTOR_CLEARING, 180)
    spots = [(-120, 0), (-100, 90), (-60, 120), (-10, 20), (20, 50), (60, 80), (110, 100),
             (120, 10), (-130, 60), (100, -40), (-110, -40), (0, 130), (-40, 100), (50, 130),
             (80, 125), (130, 130), (-80, 0), (-20, -10), (125, 60), (-125, 125), (15, -35),
             (-50, 20), (40, 15), (130, -60)]
    kinds = (["HuntingDeer"] * 8 + ["HuntingBoar"] * 7 + ["HuntingWolf"] * 5 +
             ["HuntingRaptor"] * 4)
    counters = {}
    for (x, z), kind in zip(spots, kinds):
        counters[kind] = counters.get(kind, 0) + 1
        add(kind, kind.replace("Hunting", "") + str(counters[kind]), x, z, (x * 7) % 360)
    return obj("Animals", None, placed)


def manager():
    hud = "/HudCanvas"
    return obj("Gamemanager_open", [
        {"type": "AudioSource", "clip": "click"},
        {"type": "Quit"},
        {"type": "Gamemanager_open",
         "cashHolder": f"{hud}/CashHolder",
         "minimap": "/MiniMap",
         "spwanAnimals": list(TEMPLATES),
         "spwanPoints": [f"/SpawnPoints/Spawn{k}" for k in range(len(spawn_points()))],
         "button_sounds": ".",
         "playerSkin": "/Player/Coat",
         "allMaterials": CHARACTER_SKINS,
         "coinText": f"{hud}/TopBar/CoinFrame/Coins",
         "playerHealth": f"{hud}/TopBar/HealthFrame/Health",
         "healthPanelslider": f"{hud}/HealthPanel/Card/HealthCopy",
         "remainingHealthText": f"{hud}/HealthPanel/Card/RemainingHealth",
         "hurtImage": f"{hud}/HurtImage",
         "_healthPanel": f"{hud}/HealthPanel",
         "_modePanel": f"{hud}/ModePanel",
         "_failedPanel": f"{hud}/FailedPanel",
         "_pausedPanel": f"{hud}/PausedPanel",
         "_freeAttackes": f"{hud}/FreeAttacksPanel",
         "_pileofGold": f"{hud}/PileOfGoldPanel",
         "differentSounds": "/DifferentSounds",
         "tiger_sound": "/TigerSound",
         "timeText": f"{hud}/TopBar/ClockFrame/Clock"},
    ])


def key_relays():
    bite = "/HudCanvas/Controls/BiteButton"
    spikes = "/HudCanvas/Controls/SpikesButton"
    stone = "/HudCanvas/Controls/StoneButton"

    def relay(key, target):
        return {"type": "KeyRelay", "key": key,
                "onPress": [{"target": target, "component": "PressRelease", "call": "Press"}],
                "onRelease": [{"target": target, "component": "PressRelease", "call": "Release"}]
                + ([] if target == bite else
                   [{"target": target, "component": "Button", "call": "Click"}])}

    return obj("Keys", [
        relay("j", bite), relay("k", spikes), relay("l", stone),
        # The controller jumps on Space itself; the landing effect comes with each jump.
        {"type": "KeyRelay", "key": "space", "onPress": [
            {"target": PLAYER, "component": "Attack_controller_Particles_Character",
             "call": "JumpLand"}]},
    ])


def scene():
    return {
        "settings": {"render": {"skybox": "SkyOpenWorld", "ambientColor": "#c4b8a8"}},
        "objects": [
            terrain(),
            edge(),
            scenery(),
            zones(),
            obj("SpawnPoints", None, [point(f"Spawn{k}", (x, 0.5, z))
                                      for k, (x, z) in enumerate(spawn_points())]),
            animals(),
            horse("RunnerHorse", (-20, -60), True),
            horse("FighterHorse", (20, -60), False),
            obj("Path", [{"type": "waypoint_openworld", "pointsize": 1}],
                [point(f"Point{k}", (x, 0, z)) for k, (x, z) in
                 enumerate([(-30, -40), (0, -20), (30, -40)])]),
            player(),
            strike_ring(),
            obj("PlayerCamera", [
                {"type": "Camera", "depth": 1, "fieldOfView": 60},
                {"type": "CameraRig", "target": PLAYER, "offset": [0, 3.5, -7]},
            ], tag="MainCamera", **at((START[0], 4, START[1] - 7))),
            obj("MiniMap", [{"type": "MinimapRenderer", "target": PLAYER, "range": 70,
                             "screenRect": [0.0235, 0.55, 0.17, 0.3]}]),
            obj("DifferentSounds", [{"type": "AudioSource", "volume": 0.5},
                                    {"type": "Sounds_shuffel",
                                     "clips": ["forest_birds", "forest_wind", "ambient_farm"]}]),
            obj("TigerSound", [{"type": "AudioSource", "clip": "roar", "playOnAwake": True}],
                active=False),
            obj("RewardedVideo", [{"type": "RewardedVideoAdz",
                                   "LoadingPanel": "/HudCanvas/VideoLoading"}]),
            obj("OpenWorld", [{"type": "openworld_gameplay"}]),
            key_relays(),
            manager(),
            hud_canvas(),
            control_help(HELP),
            fps_counter(),
            run_walk_state("/Player", "/HudCanvas/Controls"),
            fps_counter(),
        ],
    }


def templates():
    for name, make in TEMPLATES.items():
        write(f"templates/{name}.json", make())


if __name__ == "__main__":
    templates()
    write("scenes/hunting_world.json", scene())
