"""The places of the goat gameplay scene: eight mission levels with their cutscenes, ten ramp
courses and the open world. Every level is won and lost by its own triggers."""
from goat_gameplay_parts import *
from ui import obj, COUNTS

MISSIONS = COUNTS["missions"]
RAMPS = COUNTS["ramps"]


def mission_centre(i):
    return (-280 + 80 * i, 0, -150)


def ramp_centre(j):
    return (-270 + 60 * j, 0, 150)


OPEN_WORLD_CENTRE = (0, 0, 0)

# What each mission asks of the player, shown letter by letter after its cutscene.
MESSAGES = [
    "Run down the meadow and pick up the coins on the way. Reach the finish arch, and keep out "
    "of the pond!",
    "A grumpy bull guards the farm path. Step into the red ring, knock him over with your horns, "
    "then head on to the finish arch.",
    "Hungry? Munch the grass and the melons along the trail, then trot to the finish arch. Melons "
    "are ammunition for your launcher.",
    "Race day! Beat both rival goats to the finish line. Hold run and take the straight line; "
    "if one of them gets there first, you lose.",
    "Four cows have wandered into the orchard. Knock every one of them over to clear the field.",
    "A little goat is hurt near the old well. Reach it, carry it on your back, and bring it "
    "home to the barn arch.",
    "Feast time: eat the four grass patches in the pasture to fill the trays, then walk to the "
    "finish arch.",
    "The herd is angry and they bite! Find the herd leader in the red ring and knock it over "
    "before your health runs out.",
]


# The same, short: the HUD's goal line, kept on screen while the level is played.
SHORT_MESSAGES = [
    "Reach the finish arch. Keep out of the pond!",
    "Knock over the bull, then reach the arch",
    "Eat the snacks, then reach the finish arch",
    "Beat both rival goats to the finish line",
    "Knock over all four cows in the orchard",
    "Find the hurt little goat by the well",
    "Eat all four grass patches, then finish",
    "Knock over the herd leader in the red ring",
]
RAMP_HINT = "Run, then jump before the edge"


def level_path(i):
    return f"/Levels/Level{i}"


def view_camera(c, back=34, height=22):
    """What the screen shows behind a panel once the player's camera is off."""
    cx, _, cz = c
    frm = (cx + 10, height, cz - back)
    return obj("ViewCamera", [{"type": "Camera", "depth": 0, "fieldOfView": 55}],
               **at(frm, look_rotation(frm, (cx, 0, cz + 4))))


def common(i, c):
    """Scenery, the start point and a pond every level shares."""
    cx, _, cz = c
    return [
        view_camera(c),
        point("Start", (cx, 0, cz - 18), 0),
        fall_zone("Pond", (cx + 9, 0.02, cz - 2), (6, 8)),
        tree("TreeA", (cx - 12, 0, cz - 10), 6),
        tree("TreeB", (cx + 14, 0, cz + 12)),
        tree("TreeC", (cx - 13, 0, cz + 14), 7),
        rock("Rock", (cx - 7, 0, cz + 4), 1.2),
        fence_line("FenceWest", (cx - 16, cz - 22), (cx - 16, cz + 24)),
        fence_line("FenceEast", (cx + 18, cz - 22), (cx + 18, cz + 24)),
    ]


def level0(c):
    cx, _, cz = c
    coins = [coin(f"Coin{k}", (cx, 0, cz - 12 + 5 * k)) for k in range(6)]
    return coins + [finish(level_path(0), (cx, 0, cz + 20)),
                    reward_pickup("RewardCoat", (cx - 6, 0, cz + 6), 1)]


def level1(c):
    cx, _, cz = c
    return [fight_spot((cx, 0, cz)), finish(level_path(1), (cx, 0, cz + 20)),
            coin("Coin0", (cx + 3, 0, cz - 10)), coin("Coin1", (cx - 3, 0, cz + 10))]


def level2(c):
    cx, _, cz = c
    snacks = [bush(f"Bush{k}", (cx - 2 + 4 * (k % 2), 0, cz - 12 + 5 * k), melon=(k % 3 == 2))
              for k in range(6)]
    return snacks + [rolling_melon("RollingMelon", (cx + 2, 0, cz - 6)),
                     finish(level_path(2), (cx, 0, cz + 20)),
                     reward_pickup("RewardHat", (cx - 6, 0, cz + 8), 3)]


def rival(name, c, lane, speed):
    cx, _, cz = c
    path = obj(f"{name}Path", None, [point(f"P{k}", (cx + lane, 0, cz - 18 + 9 * k))
                                     for k in range(6)])
    runner = obj(name, [
        animator(("run", "idle"), (), [{"name": "run", "when": {"bool": "run", "is": True}},
                                       {"name": "idle"}]),
        {"type": "PathFollower", "enabled": False, "path": f"{level_path(3)}/{name}Path",
         "speed": speed},
        # Moved by its path, not by physics; the body lets the race finish see it arrive.
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.45, "height": 1.8, "center": [0, 0.9, 0]},
    ], [{"template": "GoatRivalModel", "name": "Model"}], tag="Opponent",
        **at((cx + lane, 0, cz - 18)))
    return path, runner


def level3(c):
    cx, _, cz = c
    p1, g1 = rival("RivalA", c, -3, 5.2)
    p2, g2 = rival("RivalB", c, 3, 4.8)
    race = obj("RaceFinish", [
        mesh("box", (12, 0.05, 1.2), "Finish", offset=(0, 0.03, 0)),
        {"type": "BoxCollider", "isTrigger": True, "size": [12, 3, 2], "center": [0, 1.5, 0]},
        {"type": "FinishLevel4", "Goat1": f"{level_path(3)}/RivalA",
         "Goat2": f"{level_path(3)}/RivalB"},
    ], [
        obj("Celebration", [{"type": "ClipPlayer", "playOnEnable": "celebrate", "clips": [
            {"name": "celebrate", "length": 2.5,
             "tracks": [{"path": "Confetti", "position": [[0, 0, 0.5, 0], [2.5, 0, 4.5, 0]]}],
             "events": [{"time": 2.5, "calls": [
                 {"target": "/GameLevelManager", "component": "GameLevelManager", "call": "Stop"},
                 {"target": "/GameLevelManager", "component": "GameLevelManager",
                  "call": "Success"}]}]}]}], [
            obj("Confetti", [mesh("sphere", (0.6, 0.6, 0.6), "Coin")]),
            obj("FinishCamera", [{"type": "Camera", "depth": 3}], tag="MainCamera",
                position=[5, 4, 6], rotation=[22, 220, 0]),
        ], active=False),
        obj("Banner", None, [
            arch_post("PoleLeft", -6),
            arch_post("PoleRight", 6),
            obj("Cloth", [banner_look(12.4)], position=[0, 3.7, 0]),
            goal_marker(1.5),
        ]),
    ], position=[cx, 0, cz + 27])
    return [p1, g1, p2, g2, race]


def level4(c):
    cx, _, cz = c
    return [tree("OrchardA", (cx - 6, 0, cz + 2), 4), tree("OrchardB", (cx + 6, 0, cz + 6), 4),
            coin("Coin0", (cx, 0, cz - 8))]


def level5(c):
    cx, _, cz = c
    injured = obj("InjuredGoat", [
        animator(("Injury",), (), [{"name": "lie", "when": {"bool": "Injury", "is": True}},
                                   {"name": "idle"}]),
    ], [{"template": "GoatRivalModel", "name": "Model"}], **at((cx + 2, 0, cz + 12)))
    rescue = obj("Rescue", [
        {"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 5], "center": [0, 1.5, 0]},
        {"type": "Rescue", "Destination": f"{level_path(5)}/Finish",
         "InjuredGoat": f"{level_path(5)}/InjuredGoat", "Mdgimage": "/HudCanvas/RescueNote",
         "carriedLook": f"{level_path(5)}/InjuredGoat/Model",
         "nextObjective": "Carry the little goat home to the arch"},
    ], [obj("Ring", [mesh("cylinder", (5, 0.05, 5), "Coin")], [goal_marker(0)],
            position=[0, 0.03, 0])],
        position=[cx + 2, 0, cz + 12])
    well = obj("Well", [model_renderer("well", offset=(0, -0.6, 0))],
               position=[cx + 6, 0.6, cz + 14])
    home = finish(level_path(5), (cx, 0, cz - 12), 180)
    home["active"] = False  # shown once the little goat is on the player's back
    return [injured, rescue, well, home]


def level6(c):
    cx, _, cz = c
    spots = grass_spots(c)
    return [bush(f"Bush{k}", spots[k]) for k in range(4)] + [
        finish(level_path(6), (cx, 0, cz + 22))]


def grass_spots(c):
    cx, _, cz = c
    return [(cx - 5, 0, cz - 6), (cx + 5, 0, cz - 2), (cx - 5, 0, cz + 4), (cx + 5, 0, cz + 10)]


def level7_bushes(c):
    cx, _, cz = c
    return [(cx - 4, 0, cz - 8), (cx + 4, 0, cz - 4)]


def level7(c):
    cx, _, cz = c
    return [fight_spot((cx, 0, cz + 12), "CowAngry")] + [
        bush(f"Bush{k}", p) for k, p in enumerate(level7_bushes(c))]


BUILDERS = [level0, level1, level2, level3, level4, level5, level6, level7]


def mission_levels():
    levels = []
    for i, build in enumerate(BUILDERS):
        c = mission_centre(i)
        levels.append(obj(f"Level{i}", None, common(i, c) + build(c), active=False))
    return obj("Levels", None, levels)


def cutscenes():
    scenes = []
    for i in range(MISSIONS):
        c = mission_centre(i)
        me = f"/CutScenes/CutScene{i}"
        # High enough to sweep over every crown round the level.
        clip = orbit_clip("intro", c, 27, 12.5, 5.0,
                          [{"target": me, "component": "OffCutScene", "call": "OffCutS"}],
                          start_angle=200 + 15 * i)
        scenes.append(obj(f"CutScene{i}", [
            {"type": "Camera", "depth": 2, "fieldOfView": 50},
            {"type": "ClipPlayer", "clips": [clip], "playOnEnable": "intro"},
            {"type": "OffCutScene"},
        ], None, tag="MainCamera", active=False))
    return obj("CutScenes", None, scenes)


# ---- Level extras switched on by the manager ----

def herd(c):
    cx, _, cz = c
    cows = []
    for k, (dx, dz, yaw) in enumerate([(-6, 0, 30), (6, 4, -60), (-4, 10, 140), (5, 14, 200)]):
        cows.append(herd_animal(f"Cow{k}", cow_parts("Cow"),
                                **at((cx + dx, 0, cz + dz), (0, yaw, 0))))
    return obj("Herd", None, cows, active=False)


def feeding_rig(c):
    """The goat's chewing, per grass spot: the patch being eaten in level 6 (child 0) and the puff
    of chewing elsewhere (child 1)."""
    spots = []
    chew_at = level7_bushes(mission_centre(7))  # the puffs show where level 7's grass grows
    for k, (x, _, z) in enumerate(grass_spots(c)):
        px, _, pz = chew_at[k % len(chew_at)]
        spots.append(obj(f"Spot{k}", None, [
            obj("Grass", [mesh("cylinder", (2.2, 0.25, 2.2), "Grass")], position=[0, 0.12, 0],
                active=False),
            obj("Puff", [mesh("sphere", (1.4, 0.8, 1.4), "Grass")],
                position=[px - x, 1.0, pz - z], active=False),
        ], position=[x, 0, z]))
    return obj("FeedingRig", [animator(tuple(f"grass{k}" for k in range(4)))], spots,
               active=False)


def grass_trays(c):
    trays = []
    for k, (x, _, z) in enumerate(grass_spots(c)):
        trays.append(obj(f"Tray{k}", [stretched("crate", (1.6, 0.35, 1.0), (0, -0.175, 0))],
                         position=[x + 1.8, 0.18, z], active=False))
    return obj("GrassTrays", None, trays)


def angry_cows(c):
    cx, _, cz = c
    cows = []
    for k, (dx, dz) in enumerate([(-8, 4), (8, 6), (0, -2)]):
        cows.append(obj(f"AngryCow{k}", [
            cow_animator(),
            # Woken by the level: watches the goat, butts it when it comes close (a tenth of its
            # health every 2 s), follows it once provoked, and gives up far away.
            {"type": "Attacker_general", "enabled": False, "attackRadius": 2.6,
             "attackRadiusBack": 45, "followRange": 35, "followSpeed": 13, "lookToward": 5,
             "looktowardrange": 25, "biteDamage": 10, "_AudioClicp": "punch"},
            {"type": "AudioSource", "clip": "moo", "spatial": True},
        ], cow_parts("CowAngry", 0.85), **at((cx + dx, 0, cz + dz), (0, 180, 0))))
    return obj("AngryHerd", None, cows, active=False)


def level_assets():
    c4, c5, c6, c1 = mission_centre(4), mission_centre(5), mission_centre(6), mission_centre(1)
    arrows = obj("RescueArrows", None, [
        obj(f"Arrow{k}", [mesh("cone", (0.7, 1.2, 0.7), "Coin")], rotation=[90, 0, 0],
            position=[c5[0] + 2, 0.8, c5[2] - 6 + 6 * k]) for k in range(3)], active=False)
    signs = obj("PastureSigns", None, [
        obj("Sign", [stretched("door", (2.0, 1.0, 0.1), (0, -0.5, 0))],
            position=[c6[0] - 8, 1.5, c6[2] - 14]),
        obj("SignPost", [mesh("cylinder", (0.15, 1.5, 0.15), "Wood")],
            position=[c6[0] - 8, 0.75, c6[2] - 14])], active=False)
    arena = obj("BullArena", None, [
        fence_line("RingNorth", (c1[0] - 6, c1[2] + 6), (c1[0] + 6, c1[2] + 6)),
        fence_line("RingWest", (c1[0] - 6, c1[2] - 6), (c1[0] - 6, c1[2] + 6)),
        fence_line("RingEast", (c1[0] + 6, c1[2] - 6), (c1[0] + 6, c1[2] + 6)),
    ], active=False)
    return obj("LevelAssets", None, [herd(c4), arrows, feeding_rig(c6), signs, arena,
                                      grass_trays(c6), angry_cows(mission_centre(7))])


# ---- Ramp courses ----

def ramp_course(j):
    """Up a ramp onto a deck, across a gap of water in a running jump, down again to the finish
    flag. The first gap forgives a late or early jump by a good third of a second; each course
    widens it and raises the deck, and the widest still clears in a running jump taken a step
    before the edge. A red and yellow strip marks the deck's edge."""
    cx, _, cz = ramp_centre(j)
    rise = 1.5 + 0.25 * j
    gap = round(2.9 + 0.155 * j, 3)
    # The landing sits a step below the deck, so its front and the water show from behind.
    drop = 0.4
    ramp_len, deck_len = 8, 4
    ramp_start = cz - 16
    deck_start = ramp_start + ramp_len - 0.5  # overlaps the ramp's top: no slot between them
    deck_end = deck_start + deck_len
    landing = deck_end + gap  # where the landing starts
    me = f"/RampMode/RampLevels/Ramp{j}"
    parts = [
        ramp("RampUp", (cx, 0, ramp_start + ramp_len / 2), ramp_len, rise),
        block("Deck", (cx, 0, deck_start + deck_len / 2), (4, rise, deck_len)),
        obj("EdgeStripe", [mesh("box", (4, 0.04, 0.5), "Danger")],
            position=[cx, rise + 0.02, deck_end - 0.25]),
        block("Landing", (cx, 0, landing + 3), (4, rise - drop, 6)),
        ramp("RampDown", (cx, 0, landing + 9), 6, rise - drop, yaw=180),
        fall_zone("Gap", (cx, 0.02, deck_end + gap / 2), (6, gap)),
        fall_zone("MoatLeft", (cx - 5, 0.02, cz), (3, 34)),
        fall_zone("MoatRight", (cx + 5, 0.02, cz), (3, 34)),
        obj("RampFinish", [
            {"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 2], "center": [0, 1.5, 0]},
            {"type": "Rampsucces"},
        ], [
            obj("Fireworks", [mesh("sphere", (1.4, 1.4, 1.4), "Coin")], position=[0, 4, 0],
                active=False),
            obj("Flag", [banner_look(5, 0.6)], position=[0, 3.2, 0],
                children=[goal_marker(-1.7)]),
        ], position=[cx, 0, landing + 15]),
    ]
    start = point("Start", (cx, 0, ramp_start - 3), 0)
    return (obj(f"Ramp{j}", None, parts + [start, view_camera((cx, 0, deck_end), 26, 14)],
                active=False),
            f"{me}/Start")


def ramp_mode():
    courses, starts = [], []
    for j in range(RAMPS):
        course, start = ramp_course(j)
        courses.append(course)
        starts.append(start)
    return obj("RampMode", None, [obj("RampLevels", None, courses)], active=False), starts


# ---- Open world ----

SPAWN_POINTS = 12


def spawn_points():
    cx, _, cz = OPEN_WORLD_CENTRE
    pts = []
    # The ring sits half a step off the compass so that no animal stands on the line the player
    # walks from the start (straight south of the centre, facing north): one there, facing the
    # same way, hid behind the player's own goat and stopped it a few metres in.
    for k in range(SPAWN_POINTS):
        bearing = 30 * k + 15
        a = math.radians(bearing)
        r = 18 + 14 * (k % 3)
        pts.append(point(f"Spawn{k}", (cx + r * math.sin(a), 0, cz + r * math.cos(a)),
                         (bearing + 180) % 360))
    return obj("SpawnPoints", None, pts)


def open_world():
    cx, _, cz = OPEN_WORLD_CENTRE
    scenery = [tree(f"Tree{k}", (cx + 60 * math.sin(k), 0, cz + 60 * math.cos(k)), 5 + k % 3)
               for k in range(10)]
    scenery += [rock(f"Rock{k}", (cx + 40 * math.cos(k * 1.7), 0, cz + 40 * math.sin(k * 1.7)),
                     1 + k % 2) for k in range(6)]
    scenery.append(barn("Barn", (cx - 30, 0, cz + 30), (8, 5, 6), yaw=135))
    # A ball that waits, held still, until a hoof kicks it across the field.
    scenery.append(obj("SoccerBall", [
        mesh("sphere", (0.9, 0.9, 0.9), "Football"),
        {"type": "SphereCollider", "radius": 0.45},
        {"type": "Rigidbody", "mass": 0.5, "drag": 0.4, "constraints": ["all"]},
        {"type": "AudioSource", "clip": "punch"},
        {"type": "Soccerball"},
    ], position=[cx + 6, 0.6, cz - 14]))
    return obj("OpenWorld", None, [spawn_points(), obj("Scenery", None, scenery),
                                   view_camera(OPEN_WORLD_CENTRE, 50, 30)], active=False)


def open_trays():
    """Grass and coins laid out in the open world (switched on in that mode)."""
    cx, _, cz = OPEN_WORLD_CENTRE
    items = [bush(f"Bush{k}", (cx - 12 + 8 * k, 0, cz + 10)) for k in range(4)]
    items += [coin(f"Coin{k}", (cx + 10 * math.sin(k), 0, cz + 10 * math.cos(k))) for k in range(6)]
    return obj("OpenTray", None, items, active=False)
