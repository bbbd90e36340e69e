"""Pieces of the goat gameplay scene: the goat built from primitives, the cows, sheep and horses
drawn with the builder's models, trees, fences, pickups, triggers, ramps and the camera paths
of the cutscenes."""
import math

from model_looks import model_look
from ui import obj

HOOF = "Dark"
HORN = "Horn"


def mesh(shape, size, material=None, color=None, offset=None):
    c = {"type": "MeshRenderer", "shape": shape, "size": list(size)}
    if material:
        c["material"] = material
    if color:
        c["color"] = color
    if offset:
        c["offset"] = list(offset)
    return c


def part(name, shape, pos, size, material, rot=(0, 0, 0)):
    return obj(name, [mesh(shape, size, material)], position=list(pos), rotation=list(rot))


def at(pos, rot=(0, 0, 0)):
    return {"position": [round(v, 3) for v in pos], "rotation": list(rot)}


def point(name, pos, yaw=0):
    """An empty marker: a start point, a spawn point or a path point."""
    return obj(name, None, None, **at(pos, (0, yaw, 0)))


# ---- Animals -------------------------------------------------------------------------------

def goat_parts(coat):
    legs = [part(f"Leg{i}", "cylinder", (x, 0.36, z), (0.14, 0.72, 0.14), coat)
            for i, (x, z) in enumerate([(-0.2, 0.42), (0.2, 0.42), (-0.2, -0.42), (0.2, -0.42)])]
    hooves = [part(f"Hoof{i}", "cylinder", (x, 0.05, z), (0.16, 0.1, 0.16), HOOF)
              for i, (x, z) in enumerate([(-0.2, 0.42), (0.2, 0.42), (-0.2, -0.42), (0.2, -0.42)])]
    return legs + hooves + [
        part("Body", "capsule", (0, 0.95, 0), (0.62, 1.35, 0.62), coat, rot=(90, 0, 0)),
        part("Neck", "capsule", (0, 1.3, 0.6), (0.28, 0.6, 0.28), coat, rot=(35, 0, 0)),
        part("Head", "box", (0, 1.58, 0.82), (0.32, 0.32, 0.5), coat, rot=(20, 0, 0)),
        part("Snout", "box", (0, 1.5, 1.08), (0.24, 0.2, 0.16), coat, rot=(20, 0, 0)),
        part("HornLeft", "cone", (-0.1, 1.86, 0.7), (0.09, 0.36, 0.09), HORN, rot=(-35, 0, -8)),
        part("HornRight", "cone", (0.1, 1.86, 0.7), (0.09, 0.36, 0.09), HORN, rot=(-35, 0, 8)),
        part("EarLeft", "box", (-0.23, 1.66, 0.74), (0.2, 0.06, 0.1), coat, rot=(0, 0, 25)),
        part("EarRight", "box", (0.23, 1.66, 0.74), (0.2, 0.06, 0.1), coat, rot=(0, 0, -25)),
        part("EyeLeft", "sphere", (-0.14, 1.66, 0.96), (0.06, 0.06, 0.06), "Dark"),
        part("EyeRight", "sphere", (0.14, 1.66, 0.96), (0.06, 0.06, 0.06), "Dark"),
        part("Tail", "cone", (0, 1.18, -0.72), (0.1, 0.24, 0.1), coat, rot=(-30, 0, 0)),
    ]


def goat_model(coat):
    """The goat's body, for templates: the player's, a rival's, the injured one's."""
    return obj("Model", None, goat_parts(coat))


def cow_parts(coat, scale=1.0):
    """The cow's model in its coat, as tall as its collider (2 m at scale 1)."""
    return [model_look("cow", 2.0 * scale, name="Model", material=coat)]


def sheep_parts():
    """The sheep's model, as tall as its collider."""
    return [model_look("sheep", 1.3, name="Model")]


def horse_parts():
    """The horse's model, as tall as its collider."""
    return [model_look("horse", 2.6, name="Model")]


def animator(bools=(), ints=(), states=None):
    params = [{"name": b, "type": "bool"} for b in bools] + [{"name": i, "type": "int"} for i in ints]
    c = {"type": "Animator", "parameters": params}
    if states is not None:
        c["states"] = states
    return c


def cow_animator():
    return animator(("attack", "die", "run", "idle"), (), [
        {"name": "die", "when": {"bool": "die", "is": True}},
        {"name": "attack", "when": {"bool": "attack", "is": True}},
        {"name": "run", "when": {"bool": "run", "is": True}},
        {"name": "idle"}])


def blood():
    return obj("Blood", [mesh("sphere", (0.9, 0.15, 0.9), "Danger")], active=False,
               position=[0, 0.1, 0])


def herd_animal(name, parts, height=2.0, length=2.2, sound="moo", report=True, active=True,
                color=(0.9, 0.2, 0.15, 1), **where):
    """A wandering animal the goat can knock down: cattle_controller_2 reports its death."""
    return obj(name, [
        cow_animator(),
        {"type": "AudioSource", "clip": sound, "spatial": True},
        {"type": "BoxCollider", "size": [1.0, height, length], "center": [0, height / 2, 0]},
        {"type": "cattle_controller_2", "blood": "Blood", "reportDeath": report},
        {"type": "MinimapItem", "color": list(color), "icon": "dot", "size": 1},
    ], [blood()] + parts, active=active, **where)


# ---- Scenery -------------------------------------------------------------------------------

def tree(name, pos, height=5.0):
    return obj(name, None, [
        obj("Trunk", [mesh("cylinder", (0.4, height * 0.45, 0.4), "Wood")],
            position=[0, height * 0.22, 0]),
        obj("Crown", [mesh("sphere", (height * 0.55, height * 0.6, height * 0.55), "Grass")],
            position=[0, height * 0.65, 0]),
    ], position=list(pos))


def barn(name, pos, size=(10, 6, 8), yaw=0):
    """A red barn with a pitched roof and a white-framed door facing the fields."""
    w, h, d = size
    wall_h = h * 0.62
    pitch = 32
    half = w / 2 / math.cos(math.radians(pitch)) + 0.3
    rise = w / 2 * math.tan(math.radians(pitch))
    return obj(name, None, [
        obj("Walls", [mesh("box", (w, wall_h, d), "BarnRed"),
                      {"type": "BoxCollider", "size": [w, wall_h, d]}], position=[0, wall_h / 2, 0]),
        obj("RoofLeft", [mesh("box", (half, 0.3, d + 0.6), "Roof")],
            position=[-w / 4, wall_h + rise / 2, 0], rotation=[0, 0, pitch]),
        obj("RoofRight", [mesh("box", (half, 0.3, d + 0.6), "Roof")],
            position=[w / 4, wall_h + rise / 2, 0], rotation=[0, 0, -pitch]),
        obj("DoorFrame", [mesh("box", (w * 0.42, wall_h * 0.78, 0.1), "Foam")],
            position=[0, wall_h * 0.39, -d / 2 - 0.05]),
        obj("Door", [mesh("box", (w * 0.36, wall_h * 0.72, 0.12), "BarnRed")],
            position=[0, wall_h * 0.36, -d / 2 - 0.08]),
    ], **at(pos, (0, yaw, 0)))


def rock(name, pos, size=1.5):
    return obj(name, [mesh("sphere", (size * 1.3, size * 0.8, size), "Rock")],
               position=[pos[0], size * 0.3, pos[2]])


def fence_line(name, start, end, posts=6):
    sx, sz = start
    ex, ez = end
    length = math.hypot(ex - sx, ez - sz)
    yaw = math.degrees(math.atan2(ex - sx, ez - sz))
    kids = []
    for i in range(posts):
        t = i / (posts - 1)
        kids.append(obj(f"Post{i}", [mesh("box", (0.2, 1.2, 0.2), "Wood")],
                        position=[sx + (ex - sx) * t, 0.6, sz + (ez - sz) * t]))
    for j, y in enumerate((0.5, 0.95)):
        kids.append(obj(f"Rail{j}", [mesh("box", (0.1, 0.12, length), "Wood")],
                        position=[(sx + ex) / 2, y, (sz + ez) / 2], rotation=[0, yaw, 0]))
    return obj(name, None, kids)


# ---- Pickups and triggers ------------------------------------------------------------------

def coin(name, pos):
    return obj(name, [
        {"type": "SpriteRenderer", "sprite": "coin", "color": "#f2b632", "size": [0.35, 0.35]},
        {"type": "AudioSource", "clip": "coin"},
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.9, "center": [0, 0.4, 0]},
        {"type": "Checkpoints"},
    ], [
        # Child 0 turns on its own axis, a disc standing on its edge.
        obj("Spin", [{"type": "ClipPlayer", "playOnEnable": "spin", "clips": [
            {"name": "spin", "length": 1.6, "loop": True, "tracks": [{"path": "", "rotation": [
                [0, 0, 0, 0], [0.4, 0, 90, 0], [0.8, 0, 180, 0], [1.2, 0, 270, 0],
                [1.6, 0, 360, 0]]}]}]}],
            [obj("Disc", [mesh("cylinder", (0.8, 0.1, 0.8), "Coin")], rotation=[90, 0, 0])]),
        # The pop when it is picked up: a puff that rises and goes.
        obj("Pop", [{"type": "ClipPlayer", "playOnEnable": "pop", "clips": [
            {"name": "pop", "length": 0.6, "tracks": [{"path": "Puff", "position": [
                [0, 0, 0, 0], [0.6, 0, 1.2, 0]]}]}]}],
            [obj("Puff", [mesh("sphere", (0.5, 0.5, 0.5), "Foam")])], active=False),
    ], tag="Circle", position=[pos[0], 1.0, pos[2]])


def bush(name, pos, melon=False):
    look = (obj("Melon", [mesh("sphere", (0.8, 0.7, 0.8), "Melon")], position=[0, 0.35, 0])
            if melon else
            obj("Leaves", [mesh("sphere", (1.2, 0.9, 1.2), "Grass")], position=[0, 0.45, 0]))
    return obj("MelonPick" if melon else name, [
        {"type": "SpriteRenderer", "sprite": "star", "color": "#ffffff", "size": [0.4, 0.4]},
        {"type": "AudioSource", "clip": "eat"},
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.1, "center": [0, 0.5, 0]},
        {"type": "Checkpoints"},
    ], [look], tag="Bush", position=list(pos))


def rolling_melon(name, pos):
    return obj(name, [
        mesh("sphere", (0.9, 0.8, 0.9), "Melon"),
        {"type": "AudioSource", "clip": "eat"},
        {"type": "Rigidbody", "mass": 2},
        {"type": "MeshCollider"},
        {"type": "Eat"},
    ], [obj("Juice", [mesh("sphere", (1.2, 0.2, 1.2), "Melon")], active=False)],
        position=[pos[0], 0.6, pos[2]])


def fall_zone(name, pos, size):
    """Water the goat must not walk into: half speed, then the fail panel, with a splash ring
    where the goat went in."""
    w, d = size
    return obj(name, [
        mesh("box", (w, 0.08, d), "Water", offset=(0, 0.04, 0)),
        # Low, so a goat jumping over it is not caught and one that falls in is seen in the gap.
        {"type": "BoxCollider", "isTrigger": True, "size": [w, 0.5, d], "center": [0, 0.25, 0]},
        {"type": "Fail", "splash": "Splash"},
    ], [obj("Splash", [mesh("cylinder", (1.8, 0.05, 1.8), "Foam")], [
        obj("Spray", [mesh("sphere", (0.9, 1.4, 0.9), "Foam")], position=[0, 0.5, 0]),
    ], position=[0, 0.1, 0], active=False)], position=list(pos))


def reward_pickup(name, pos, number):
    return obj(name, [
        mesh("box", (0.9, 0.9, 0.9), "Planks"),
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 3, 2.4], "center": [0, 1, 0]},
        {"type": "GetReward", "No": number},
    ], [obj("Glow", [mesh("cylinder", (1.6, 0.05, 1.6), "Coin")], position=[0, -0.45, 0])],
        position=[pos[0], 0.8, pos[2]], rotation=[0, 45, 0])


def goal_marker(base):
    """A tall beacon over the goal, seen from across the level: a thin glowing pole with a
    pointer at its top. `base` is where the pole starts above its parent."""
    return obj("GoalMarker", None, [
        obj("Pole", [mesh("cylinder", (0.12, 6, 0.12), "Coin")], position=[0, base + 7, 0]),
        obj("Pointer", [mesh("cone", (1.1, 1.4, 1.1), "Coin")], position=[0, base + 10.7, 0],
            rotation=[180, 0, 0]),
    ])


def finish(level_path, pos, yaw=0):
    """The finish point: a flag arch; on arrival a short celebration, then the level is won."""
    me = f"{level_path}/Finish"
    celebrate = {"name": "celebrate", "length": 2.5, "tracks": [
        {"path": "Confetti", "position": [[0, 0, 0.5, 0], [2.5, 0, 4.5, 0]]}],
        "events": [{"time": 2.5, "calls": [{"target": me, "component": "Checkpoints",
                                            "call": "Success"}]}]}
    return obj("Finish", [
        {"type": "BoxCollider", "isTrigger": True, "size": [5, 3, 2.5], "center": [0, 1.5, 0]},
        {"type": "AudioSource", "clip": "bleat"},
        {"type": "Checkpoints"},
    ], [
        obj("Celebration", [{"type": "ClipPlayer", "clips": [celebrate],
                             "playOnEnable": "celebrate"}], [
            obj("Confetti", [mesh("sphere", (0.6, 0.6, 0.6), "Coin")]),
            obj("FinishCamera", [{"type": "Camera", "depth": 3, "fieldOfView": 55}],
                position=[4, 3.5, 7], rotation=[18, 210, 0], tag="MainCamera"),
        ], active=False),
        obj("Arch", None, [
            obj("PoleLeft", [mesh("cylinder", (0.25, 4, 0.25), "Wood")], position=[-2.6, 2, 0]),
            obj("PoleRight", [mesh("cylinder", (0.25, 4, 0.25), "Wood")], position=[2.6, 2, 0]),
            obj("Banner", [mesh("box", (5.4, 0.8, 0.1), "Finish")], position=[0, 3.7, 0]),
            goal_marker(0),
        ]),
        point("Podium", (0, 0, 1.0), 180),
    ], **at(pos, (0, yaw, 0)))


def fight_spot(pos, cow_material="CowAngry"):
    """A ring that wakes a fighting cow when the goat steps in."""
    return obj("Fight", [
        mesh("cylinder", (7, 0.06, 7), "Danger", offset=(0, 0.03, 0)),
        {"type": "SphereCollider", "isTrigger": True, "radius": 3.5, "center": [0, 1, 0]},
        {"type": "Checkpoints"},
    ], [
        obj("Cow", [
            cow_animator(),
            {"type": "AudioSource", "clip": "moo", "spatial": True},
            {"type": "BoxCollider", "size": [1.0, 2.0, 2.2], "center": [0, 1, 0]},
            {"type": "cattle_controller", "enabled": False, "blood": "Blood",
             "_AudioClip": "punch"},
        ], [blood()] + cow_parts(cow_material), position=[0, 0, 1.5], rotation=[0, 180, 0]),
        obj("Hint", [mesh("cone", (0.6, 1.0, 0.6), "Coin")], position=[0, 3.6, 1.5],
            rotation=[180, 0, 0]),
    ], tag="Fight", position=list(pos))


def ramp(name, pos, length, height, width=4.0, yaw=0):
    """A box tilted so its top rises `height` over `length`."""
    pitch = -math.degrees(math.atan2(height, length))
    slope = math.hypot(length, height)
    return obj(name, [mesh("box", (width, 0.4, slope), "Ramp"),
                      {"type": "BoxCollider", "size": [width, 0.4, slope]}],
               position=[pos[0], pos[1] + height / 2, pos[2]], rotation=[pitch, yaw, 0])


def block(name, pos, size, material="Wood"):
    return obj(name, [mesh("box", size, material), {"type": "BoxCollider", "size": list(size)}],
               position=[pos[0], pos[1] + size[1] / 2, pos[2]])


# ---- Camera paths --------------------------------------------------------------------------

def look_rotation(frm, to):
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def orbit_clip(name, centre, radius, height, seconds, end_calls, start_angle=200, sweep=140):
    """A camera sweep around `centre`, looking at it; `end_calls` run when it ends."""
    steps = 6
    pos_keys, rot_keys = [], []
    for i in range(steps + 1):
        t = seconds * i / steps
        a = math.radians(start_angle + sweep * i / steps)
        p = (centre[0] + radius * math.sin(a), height, centre[2] + radius * math.cos(a))
        pos_keys.append([round(t, 3)] + [round(v, 3) for v in p])
        rot_keys.append([round(t, 3)] + look_rotation(p, (centre[0], 1.0, centre[2])))
    return {"name": name, "length": seconds,
            "tracks": [{"path": "", "position": pos_keys, "rotation": rot_keys}],
            "events": [{"time": seconds, "calls": end_calls}]}
