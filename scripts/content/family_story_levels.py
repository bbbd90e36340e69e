"""The ten level groups of the family story: where each stands, its start point, its goal, its
animals and paths, and the cutscene camera that flies over it. Positions are world positions;
every group is built at its own site of one shared ground."""
import math

from family_parts import *
from goat_gameplay_parts import at, mesh, part, point
from model_looks import model_renderer
from ui import obj

LEVELS = 10
L = "/Levels/Level"
# What the tiger's attack can strike: the ring marks the nearest within its own reach (this one
# only where an animal gives none).
PREY_TAG = "prey"
STRIKE_REACH = 2.3

# Sites of the levels on the ground (x, z). The two races run along +x from their start.
SITES = [(-250, -280), (-80, -280), (90, -280), (-330, -110), (260, -280),
         (-250, 120), (-80, 120), (90, 120), (-330, 0), (260, 120)]
RACE4_LENGTH = 220  # the rival needs 220 / 8.15 = 27 s of the 35 s left
RACE9_LENGTH = 250  # the rivals need 250 / 10.2 = 24.5 s of the 31.8 s left
RACES = (3, 8)
# The partner scene's heart, about as wide as a tiger's head, centred where the scene puts it.
HEART_HEIGHT = 0.65


def site(i, dx=0.0, dz=0.0, y=0.0):
    x, z = SITES[i]
    return (x + dx, y, z + dz)


def flat_areas():
    flats = [[x, z, 72] for i, (x, z) in enumerate(SITES) if i not in RACES]
    for i, length in ((3, RACE4_LENGTH), (8, RACE9_LENGTH)):
        x0, z0 = SITES[i]
        for k in range(0, length + 120, 25):
            flats.append([x0 - 20 + k, z0, 30])
    return flats


def start_point(i):
    if i in RACES:
        return point(f"Point{i}", site(i), 90)
    return point(f"Point{i}", site(i, 0, -30), 0)


def look(frm, to):
    dx, dy, dz = (to[0] - frm[0], to[1] - frm[1], to[2] - frm[2])
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return (round(pitch, 2), round(yaw, 2), 0)


# Levels whose subject a fly-over of the site would show only from afar: each shot is (eye, what
# it looks at). Level 2 opens on the parents and follows their way to the cave; level 3 on the
# sheep at the start of its path, behind the cub; level 6 walks round the rhino; level 8 looks at
# the sheep, the cattle and the horses in turn; level 10 circles the four pigs.
SUBJECT_SHOTS = {
    1: [(site(1, 0, -38, 4), site(1, 0, -22, 1)), (site(1, 20, -22, 6), site(1, 0, -12, 1)),
        (site(1, -8, 14, 5), site(1, 0, 38, 2))],
    2: [(site(2, 10, -42, 3.5), site(2, 0, -55, 0.6)), (site(2, -6, -66, 3), site(2, 0, -55, 0.6)),
        (site(2, -10, -44, 4), site(2, 0, -54, 0.6))],
    5: [(site(5, -7, 6, 3), site(5, 0, 18, 1.2)), (site(5, 9, 10, 2.5), site(5, 0, 18, 1.2)),
        (site(5, 0, 7, 2), site(5, 0, 18, 1.2))],
    7: [(site(7, -25, -2, 4), site(7, -25, 10, 0.6)), (site(7, 0, 20, 5), site(7, 0, 35, 0.6)),
        (site(7, 25, -6, 4), site(7, 25, 10, 0.6))],
    9: [(site(9, 0, -6, 4), site(9, 0, 18, 0.5)), (site(9, -18, 18, 3.5), site(9, 0, 18, 0.5)),
        (site(9, 0, 42, 4), site(9, 0, 18, 0.5))],
}


def fly_over(i, length):
    """The level's cutscene camera: from behind the start, over the site, to the goal."""
    if i in RACES:
        x, z = SITES[i]
        span = RACE4_LENGTH if i == 3 else RACE9_LENGTH
        a, b, c = (x - 15, 8, z - 20), (x + span / 2, 25, z - 35), (x + span + 10, 10, z - 15)
        ta, tb, tc = (x + 20, 0, z), (x + span / 2, 0, z), (x + span, 0, z)
    elif i in SUBJECT_SHOTS:
        (a, ta), (b, tb), (c, tc) = SUBJECT_SHOTS[i]
    else:
        a, b, c = site(i, -10, -40, 6), site(i, 10, 10, 4), site(i, -6, 20, 3)
        ta, tb, tc = site(i, 0, -10), site(i, 0, 30, 1), site(i, 0, 35, 1)
    keys = [(0, a, look(a, ta)), (length * 0.5, b, look(b, tb)), (length, c, look(c, tc))]
    return cutscene_camera(f"Camera{i}", keys, length)


def goal(name, pos, size, extra_children=(), with_volume=True, **fields):
    comps = [{"type": "AudioSource", "clip": "coin"}]
    if with_volume:
        comps.append(trigger_box(size, (0, size[1] / 2, 0)))
    comps.append(dict({"type": "final_trigger", "fadePanel": "/Hud/FadePanel",
                       "mainCamera": "/MainCamera", "controlls": "/Hud/GamePlay/Controls",
                       "pointer": "/Hud/GamePlay/Pointer", "miniMap": "/MiniMap"}, **fields))
    return obj(name, comps, list(extra_children), **at(pos))


def tiger_actor(name, pos, yaw, coat="Character0", scale=1.0, components=(), children=(),
                tag=None, active=True, children_first=False):
    kids = [tiger_model(coat, scale)]
    kids = list(children) + kids if children_first else kids + list(children)
    return obj(name, [walker_animator()] + list(components), kids, tag=tag, active=active,
               **at(pos, (0, yaw, 0)))


def cub(i):
    return tiger_actor("Cub", site(i, -3, -30), 0, "TigerCub", 0.55, [
        {"type": "Rigidbody", "mass": 5, "constraints": ["rotationX", "rotationY", "rotationZ"]},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.0, "center": [0, 0.5, 0]},
        {"type": "family7_child_controller", "player": "/Tiger"},
    ])


def family_member(i, pos):
    return tiger_actor("FamilyMember", pos, 180, "Character1", 1.0, [
        {"type": "family6_controller"},
        {"type": "NavMeshAgent", "speed": 7, "stoppingDistance": 5, "radius": 0.6},
        {"type": "family_walker", "speed": 7, "keepAway": 5},
        minimap_item([0.4, 0.8, 1, 1]),
    ])


def prey(name, kind, controller, pos, points, sound="bleat", color=(0.95, 0.95, 0.95, 1),
         **fields):
    path_obj = path(f"{name}Path", points)
    animal = obj(name, [
        walker_animator(),
        {"type": "AudioSource", "clip": sound},
        dict({"type": controller, "waypoints": f"../{name}Path", "blood": "Blood",
              "reach": herd_reach(kind)}, **fields),
        {"type": "StrikeReach", "reach": herd_reach(kind)},
        minimap_item(list(color)),
    ], [herd_model(kind), blood()], tag=PREY_TAG, **at(pos))
    return [path_obj, animal]


def circle_points(centre, radius, count, turns=1.0, start=0.0, shrink=0.0):
    pts = []
    for k in range(count):
        a = start + 2 * math.pi * turns * k / count
        r = radius - shrink * k / count
        pts.append((round(centre[0] + r * math.sin(a), 2), 0, round(centre[2] + r * math.cos(a), 2)))
    return pts


# ---- The ten groups ------------------------------------------------------------------------

def level0():
    c = site(0)
    return [
        obj("CheckpointA", [trigger_box((5, 3, 5)), {"type": "story_checkpoint", "marker": "Sign"}],
            [obj("Sign", [mesh("cylinder", (3, 0.06, 3), "Finish"), minimap_item([0.3, 0.9, 0.4, 1])])],
            **at(site(0, -12, -8))),
        obj("CheckpointB", [trigger_box((5, 3, 5)), {"type": "story_checkpoint", "marker": "Sign"}],
            [obj("Sign", [mesh("cylinder", (3, 0.06, 3), "Finish"), minimap_item([0.3, 0.9, 0.4, 1])])],
            **at(site(0, 12, 12))),
        goal("Goal", site(0, 0, 32), (5, 3, 5), [obj("Arrow", [mesh("cone", (1, 1.5, 1), "Goal")],
                                                    position=[0, 3, 0], rotation=[180, 0, 0])]),
        goal_marker("GoalMarker", site(0, 0, 32)),
        breakable("Crate", site(0, 8, -4)),
        breakable("Barrel", site(0, -9, 16), "Barrel"),
    ]


def level1():
    c = site(1)
    father_pts = [site(1, -3, -22), site(1, -10, 0), site(1, -5, 22), site(1, -2, 41)]
    mother_pts = [site(1, 3, -22), site(1, 10, 0), site(1, 5, 22), site(1, 2, 41)]
    return [
        path("FatherPath", father_pts),
        path("MotherPath", mother_pts),
        tiger_actor("Father", father_pts[0], 0, "Character3", 1.15,
                    [{"type": "waypoint_mover", "waypoints": "../FatherPath"},
                     minimap_item([0.4, 0.8, 1, 1])]),
        tiger_actor("Mother", mother_pts[0], 0, "Character1", 1.05,
                    [{"type": "mother_mover", "waypoints": "../MotherPath"},
                     minimap_item([0.4, 0.8, 1, 1])]),
        cave("Cave", site(1, 0, 38)),
        goal("Goal", site(1, 0, 41), (8, 3, 5)),
        goal_marker("GoalMarker", site(1, 0, 41)),
    ]


def level2():
    c = site(2)
    spiral = circle_points(c, 55, 36, turns=2.0, start=math.pi, shrink=25)
    return prey("Sheep", "sheep", "sheep_controller_3", spiral[0], spiral) + [
        goal_marker("GoalMarker", spiral[0]),
        breakable("Crate", site(2, -10, -20)),
    ]


def race_rival(name, pos, lane_path, controller, tag=None):
    return tiger_actor(name, pos, 90, "TigerRival", 1.0,
                       [{"type": controller, "waypoints": f"../{lane_path}"},
                        minimap_item([1, 0.3, 0.3, 1])],
                       [obj("Hitbox", [{"type": "Rigidbody", "isKinematic": True,
                                        "useGravity": False},
                                       {"type": "CapsuleCollider", "radius": 0.45, "height": 1.6,
                                        "center": [0, 0.8, 0]}], tag="race")], tag=tag)


def level3():
    x, z = SITES[3]
    lane = [(x, 0, z - 4), (x + RACE4_LENGTH + 40, 0, z - 4)]
    finish_x = x + RACE4_LENGTH
    return [
        path("RivalPath", lane),
        race_rival("Rival", lane[0], "RivalPath", "race_tiger", tag="tigerrace"),
        goal("Finish", (finish_x, 0, z), (3, 4, 24), racetiger=None),
        goal_marker("GoalMarker", (finish_x, 0, z)),
        obj("FinishLine", [mesh("box", (1.2, 0.05, 24), "Finish", offset=(0, 0.03, 0))],
            **at((finish_x, 0, z))),
    ]


def level4():
    return [
        obj("Rose", [mesh("cone", (0.4, 0.8, 0.4), "Rose")],
            [part("Stem", "cylinder", (0, -0.5, 0), (0.06, 0.8, 0.06), "Leaf")],
            active=False, **at(site(4, 0, 12, 0.9))),
        tiger_actor("Partner", site(4, 0, 32), 180, "Character4", 1.0,
                    [minimap_item([1, 0.5, 0.8, 1])],
                    # Its first child, the glow that marks it, goes when the two meet.
                    [obj("Glow", [mesh("cylinder", (2.2, 0.04, 2.2), "Rose")], position=[0, 0.03, 0])],
                    children_first=True),
        # The heart beats once the scene enables its animator.
        obj("Heart", [{"type": "Animator", "enabled": False, "parameters": []},
                      model_renderer("heart", height=HEART_HEIGHT,
                                     offset=(0, -HEART_HEIGHT / 2, 0))],
            **at(site(4, 0, 45, 1))),
        point("TigerPosition", site(4, 1.6, 33), 200),
        point("HeartPosition", site(4, 0.8, 33, 3.2), 180),
        cutscene_camera("PartnerCamera", [(0, site(4, -4, 25, 3), look(site(4, -4, 25, 3), site(4, 0.8, 33, 1.2))),
                                          (6, site(4, 4, 26, 2.5), look(site(4, 4, 26, 2.5), site(4, 0.8, 33, 1.2)))],
                        6, realtime=True, depth=3),
        goal("Goal", site(4, 0, 28), (6, 3, 6), [obj("Sign", [mesh("cone", (1, 1.5, 1), "Goal")],
                                                    position=[0, 3, 0], rotation=[180, 0, 0])],
             tigerPosition="../TigerPosition", heartPosition="../HeartPosition",
             tiger="../Partner", heart="../Heart", camera_Size="../PartnerCamera"),
        goal_marker("GoalMarker", site(4, 0, 28)),
    ]


def rhino_bar():
    from ui import canvas, rect, text, WHITE, RED
    return canvas("RhinoCanvas", [
        # Below the goal's line and its count, which stay in view through the fight.
        obj("RhinoBar", [rect((0.5, 1), pos=(0, -230), size=(360, 30), pivot=(0.5, 1)),
                         {"type": "Image", "color": "#0e1823", "sprite": "rounded"},
                         {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 100}],
            [obj("Fill", [rect((0, 0), (1, 1), size=(-6, -6)),
                          {"type": "Image", "color": RED, "sprite": "rounded", "fillAmount": 1,
                           "fillMethod": "horizontal", "raycastTarget": False}]),
             text("Caption", rect((0.5, 1), pos=(0, 26), size=(360, 30)), "Rhino", 22, WHITE)]),
    ], sort=-1)  # under the HUD, so its panels cover the bar


def level5():
    return [
        obj("Rhino", [
            walker_animator(),
            {"type": "AudioSource", "clip": "rhino_roar"},
            {"type": "rinocontroller", "reach": herd_reach("rhino"),
             "slider": "/Levels/Level5/RhinoCanvas/RhinoBar",
             "animator": ".", "particles": "Dust", "clip": "rhino_roar", "player": "/Tiger",
             "player_Health": "/Hud/GamePlay/HealthIcon/PlayerHealth"},
            minimap_item([1, 0.2, 0.2, 1], "dot", 1.5),
        ], [herd_model("rhino"),
            obj("Dust", [{"type": "ParticleEffect", "color": [0.6, 0.5, 0.4, 1], "size": 2.5,
                          "duration": 2}], active=False, position=[0, 0.5, 0])],
            tag=PREY_TAG, **at(site(5, 0, 18), (0, 180, 0))),
        rhino_bar(),
        family_member(5, site(5, -7, 26)),
        cub(5),
        goal_marker("GoalMarker", site(5, 0, 18)),
    ]


def level6():
    return [
        cave("Cave", site(6, 0, 38)),
        obj("CaveScene", None, [
            tiger_actor("FamilyInside", site(6, -2, 42), 180, "Character1"),
            tiger_actor("CubInside", site(6, 1.5, 42), 160, "TigerCub", 0.55),
            tiger_actor("TigerInside", site(6, 3.5, 41), 200, "Character0"),
        ], active=False),
        cutscene_camera("CaveCamera", [(0, site(6, 0, 33, 2.5), look(site(6, 0, 33, 2.5), site(6, 0, 42, 0.8))),
                                       (4, site(6, 1, 35, 2.2), look(site(6, 1, 35, 2.2), site(6, 0, 42, 0.8)))],
                        4, realtime=True, depth=3),
        goal("Goal", site(6, 0, 41), (8, 3, 5), cavecutscene="../CaveScene",
             caveCamera="../CaveCamera"),
        goal_marker("GoalMarker", site(6, 0, 41)),
        family_member(6, site(6, -6, -26)),
        cub(6),
        breakable("Barrel", site(6, 10, 0), "Barrel"),
    ]


def level7():
    c = site(7)
    sheep_pts = circle_points(site(7, -25, 10), 18, 10, turns=1.0)
    horse_pts = circle_points(site(7, 25, 10), 22, 10, turns=1.0, start=1.0)
    cattle_pts = circle_points(site(7, 0, 35), 15, 10, turns=1.0, start=2.0)
    return (prey("Sheep", "sheep", "sheep_controller_8", sheep_pts[0], sheep_pts) +
            prey("Horse", "horse", "horse_mover", horse_pts[0], horse_pts, "whoosh",
                 (0.55, 0.35, 0.2, 1)) +
            prey("Cattle", "cattle", "sheep_controller_8", cattle_pts[0], cattle_pts, "moo",
                 (0.45, 0.3, 0.2, 1)) + [
        obj("Meat", [{"type": "MeshRenderer", "shape": "box", "size": [0.9, 0.3, 0.6],
                      "material": "Meat", "enabled": False},
                     {"type": "meat_collection", "sheap": "../Sheep", "cattel": "../Cattle",
                      "horse": "../Horse", "skin": ".", "but": "/Hud/GamePlay/CollectButton"}],
            **at(site(7))),
        obj("EatScene", None, [
            tiger_actor("TigerEating", site(7, 0, -60), 0, "Character0"),
            tiger_actor("FamilyEating", site(7, 2.5, -58), 250, "Character1"),
            tiger_actor("CubEating", site(7, -2.2, -58.5), 110, "TigerCub", 0.55),
            obj("Meal", [mesh("sphere", (1.0, 0.55, 0.7), "Meat")], [
                part("Bone", "cylinder", (0.7, 0, 0), (0.12, 0.7, 0.12), "Snow", rot=(0, 0, 90)),
                part("Knob", "sphere", (1.05, 0, 0), (0.22, 0.22, 0.22), "Snow"),
            ], **at(site(7, 0, -57.5, 0.3))),
        ], active=False),
        cutscene_camera("EatCamera", [(0, site(7, -5, -64, 3), look(site(7, -5, -64, 3), site(7, 0, -58, 0.5))),
                                      (3, site(7, 5, -64, 3), look(site(7, 5, -64, 3), site(7, 0, -58, 0.5)))],
                        3, realtime=True, depth=3),
        # The tally's closing scene: no volume, so walking here decides nothing.
        goal("Goal", site(7, 0, -50), (1, 1, 1), with_volume=False, eat_cut_8="../EatScene",
             camera_eat_8="../EatCamera"),
        goal_marker("GoalMarker", site(7, 0, 10)),
        cub(7),
    ])


def level8():
    x, z = SITES[8]
    lane_a = [(x, 0, z + 4), (x + RACE9_LENGTH + 40, 0, z + 4)]
    lane_b = [(x, 0, z - 4), (x + RACE9_LENGTH + 40, 0, z - 4)]
    finish_x = x + RACE9_LENGTH
    return [
        path("RivalAPath", lane_a),
        path("RivalBPath", lane_b),
        race_rival("RivalA", lane_a[0], "RivalAPath", "tiger_race_9"),
        race_rival("RivalB", lane_b[0], "RivalBPath", "tiger_race_9"),
        goal("Finish", (finish_x, 0, z), (3, 4, 24), tiger1="../RivalA", tiger2="../RivalB"),
        goal_marker("GoalMarker", (finish_x, 0, z)),
        obj("FinishLine", [mesh("box", (1.2, 0.05, 24), "Finish", offset=(0, 0.03, 0))],
            **at((finish_x, 0, z))),
    ]


def level9():
    spots = [(-8, 10), (8, 10), (-8, 26), (8, 26)]
    pigs = [obj(f"Pig{k + 1}", [
        walker_animator(),
        {"type": "AudioSource", "clip": "squeal"},
        {"type": "pig_controller", "blood": "Blood", "reach": herd_reach("pig")},
        {"type": "StrikeReach", "reach": herd_reach("pig")},
        minimap_item([1, 0.6, 0.6, 1]),
    ], [herd_model("pig"), blood()], tag=PREY_TAG, **at(site(9, dx, dz), (0, 180, 0)))
        for k, (dx, dz) in enumerate(spots)]
    # The story's end: the grown family at home by its cave, where the pigs were hunted.
    home = site(9, 0, 46)
    finale = obj("FinaleScene", None, [
        cave("Cave", home),
        tiger_actor("TigerHome", site(9, -1.5, 40), 180, "Character0"),
        tiger_actor("PartnerHome", site(9, 1.8, 40.5), 200, "Character4"),
        tiger_actor("CubHome1", site(9, -3.5, 37.5), 150, "TigerCub", 0.8),
        tiger_actor("CubHome2", site(9, 3.8, 37.8), 210, "TigerCub", 0.7),
        tiger_actor("CubHome3", site(9, 0.3, 36.5), 170, "TigerCub", 0.55),
    ], active=False)
    eye = (site(9, -9, 24, 4.5), site(9, 0, 23, 4.2), site(9, 9, 24, 4.5))
    at_family = site(9, 0, 39, -4.5)  # below them: the family stands above the finale's panel
    return pigs + [
        finale,
        cutscene_camera("FinaleCamera", [(0, eye[0], look(eye[0], at_family)),
                                         (2, eye[1], look(eye[1], at_family)),
                                         (4, eye[2], look(eye[2], at_family))],
                        4, realtime=True, depth=3),
        obj("PigTally", [{"type": "level10winer", "pig1": "../Pig1", "pig2": "../Pig2",
                          "pig3": "../Pig3", "pig4": "../Pig4"}]),
        goal_marker("GoalMarker", site(9, 0, 18)),
        cub(9),
    ]


BUILDERS = [level0, level1, level2, level3, level4, level5, level6, level7, level8, level9]

# Each level's grove: a ring of trees with a few boulders between them round its site, on the
# site's flat ground, beyond its paths and the cameras' eyes; none where the roaming horse walks.
# One object draws them all (a renderer each, placed by its offset): scenery costs the
# simulation nothing.
GROVE_TREES = 18
GROVE_RADIUS = (58, 68)
HORSE_PATH_RADIUS = 16


def grove(i):
    x0, _, z0 = site(i)
    horse_circles = [(c[0], c[2]) for c in horse_path_centres()]
    looks = []
    for k in range(GROVE_TREES):
        a = 2 * math.pi * (k + 0.37 * ((k * 5 + i) % 3)) / GROVE_TREES
        r = GROVE_RADIUS[0] + (k * 7 + i * 3) % (GROVE_RADIUS[1] - GROVE_RADIUS[0])
        x, z = r * math.sin(a), r * math.cos(a)
        if any(abs(math.hypot(x0 + x - cx, z0 + z - cz) - HORSE_PATH_RADIUS) < 6
               for cx, cz in horse_circles):
            continue
        where = (round(x, 2), 0, round(z, 2))
        if k % 4 == 3:
            looks.append(model_renderer("rock", scale=1.4 + 0.3 * (k % 3), yaw=(k * 83) % 360,
                                        offset=where))
        else:
            looks.append(model_renderer(("tree", "round_tree")[k % 2], height=6 + (k % 3),
                                        yaw=(k * 67) % 360, offset=where))
    return obj("Grove", looks, **at((x0, 0, z0)))


def levels():
    return obj("Levels", None, [
        obj(f"Level{i}", None, BUILDERS[i]() + ([] if i in RACES else [grove(i)]), active=False)
        for i in range(LEVELS)])


def horse_path_centres():
    return [site(0, 35, 10), site(2, -40, -30), site(4, 35, -10)]


def horse_paths():
    return obj("HorsePaths", None, [
        path(f"HorsePath{k}", circle_points(c, HORSE_PATH_RADIUS, 12, turns=1.0))
        for k, c in enumerate(horse_path_centres())])


def roaming_horse():
    start = site(0, 35, 26)
    return obj("Horse", [
        walker_animator(),
        {"type": "AudioSource", "clip": "whoosh"},
        {"type": "horse_mover_random", "waypoints": "/HorsePaths/HorsePath0", "blood": "Blood",
         "reach": herd_reach("horse")},
        {"type": "StrikeReach", "reach": herd_reach("horse")},
        minimap_item([0.55, 0.35, 0.2, 1]),
    ], [herd_model("horse"), blood()], tag=PREY_TAG, **at(start))
