"""Pieces of the goat gameplay scene, drawn with the builder's models where a player looks: the
goat, the cows, sheep and horses, trees, rocks, fences, ramps and the decks they climb to,
coins and finish arches; and the pickups, triggers and camera paths of the cutscenes."""
import math

from model_looks import model_look, model_renderer, model_size
from ui import obj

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

# How tall the goat model stands to its horn tips, a little over the 1.8 m capsule the rules
# give the goat.
GOAT_HEIGHT = 1.9


def goat_model(coat, name="Model"):
    """The goat's body, for templates: the player's, a rival's, the injured one's. It wears
    `coat`, the material the goat menu switches, and plays the clip of its animator's state."""
    return model_look("goat", GOAT_HEIGHT, name=name, material=coat)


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
    """A tree as tall as `height`: the leafy round kind, with a pointed one among them."""
    kind = "tree" if int(height) % 3 == 1 else "round_tree"
    return obj(name, None, [model_look(kind, height)], position=list(pos))


def barn(name, pos, size=(10, 6, 8), yaw=0):
    """A red barn with a pitched roof and a white-framed door facing the fields: the barn model
    stretched to `size`, round the walls' box collider."""
    w, h, d = size
    wall_h = h * 0.62
    rest = (10.0, 6.0, 8.0)  # the barn model's walls and ridge, before its roof overhangs
    look = model_renderer("barn")
    look["scale"] = [round(size[a] / rest[a], 4) for a in range(3)]
    return obj(name, None, [
        obj("Look", [look]),
        obj("Walls", [{"type": "BoxCollider", "size": [w, wall_h, d]}],
            position=[0, wall_h / 2, 0]),
        obj("Door", [stretched("door", (w * 0.36, wall_h * 0.72, 0.145))],
            position=[0, 0, -d / 2 - 0.08], rotation=[0, 180, 0]),
    ], **at(pos, (0, yaw, 0)))


def rock(name, pos, size=1.5):
    """A boulder `size` across its short side, sunk a little into the ground."""
    return obj(name, [model_renderer("rock", scale=size)],
               position=[pos[0], round(-0.05 * size, 3), pos[2]])


# The longest fence span drawn from one model, so its posts stay post-thick.
FENCE_SPAN = 3.0


def fence_line(name, start, end):
    """A fence from `start` to `end` (x, z on the ground), drawn as the fence model's spans
    end to end."""
    sx, sz = start
    ex, ez = end
    length = math.hypot(ex - sx, ez - sz)
    yaw = round(math.degrees(math.atan2(ex - sx, ez - sz)), 3)
    spans = max(1, math.ceil(length / FENCE_SPAN - 1e-9))
    stretch = round(length / spans / 2.0, 4)  # the model spans 2 m between its posts
    kids = []
    for i in range(spans):
        t = (i + 0.5) / spans
        look = model_renderer("fence")
        look["scale"] = [1, 1, stretch]
        kids.append(obj(f"Span{i}", [look], position=[round(sx + (ex - sx) * t, 3), 0,
                                                      round(sz + (ez - sz) * t, 3)],
                        rotation=[0, yaw, 0]))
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
            [obj("Disc", [model_renderer("standing_coin", height=0.8, offset=(0, -0.4, 0))])]),
        # The pop when it is picked up: a puff that rises and goes.
        obj("Pop", [{"type": "ClipPlayer", "playOnEnable": "pop", "clips": [
            {"name": "pop", "length": 0.6, "tracks": [{"path": "Puff", "position": [
                [0, 0, 0, 0], [0.6, 0, 1.2, 0]]}]}]}],
            [obj("Puff", [mesh("sphere", (0.5, 0.5, 0.5), "Foam")])], active=False),
    ], tag="Circle", position=[pos[0], 1.0, pos[2]])


def bush(name, pos, melon=False):
    look = (model_look("melon", 0.7, name="Melon") if melon else
            model_look("bush", 0.9, name="Leaves"))
    return obj("MelonPick" if melon else name, [
        {"type": "SpriteRenderer", "sprite": "star", "color": "#ffffff", "size": [0.4, 0.4]},
        {"type": "AudioSource", "clip": "eat"},
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.1, "center": [0, 0.5, 0]},
        {"type": "Checkpoints"},
    ], [look], tag="Bush", position=list(pos))


def rolling_melon(name, pos):
    """A melon that rolls when pushed, on a ball collider; the model is centred on the ball so
    that its stripes turn as it rolls."""
    return obj(name, [
        model_renderer("melon", offset=(0, -model_size("melon")[1] / 2, 0)),
        {"type": "AudioSource", "clip": "eat"},
        {"type": "Rigidbody", "mass": 2},
        {"type": "SphereCollider", "radius": 0.45},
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
        stretched("crate", (0.9, 0.9, 0.9), (0, -0.45, 0)),
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 3, 2.4], "center": [0, 1, 0]},
        {"type": "GetReward", "No": number},
    ], [obj("Glow", [mesh("cylinder", (1.6, 0.05, 1.6), "Coin")], position=[0, -0.45, 0])],
        position=[pos[0], 0.8, pos[2]], rotation=[0, 45, 0])


def goal_marker(base):
    """A tall beacon over the goal, seen from across the level: a thin glowing pole with a
    pointer at its top. `base` is where the pole starts above its parent."""
    return obj("GoalMarker", None, [
        obj("Beacon", [model_renderer("beacon", offset=(0, -3, 0))], position=[0, base + 7, 0]),
    ])


def banner_look(length, height=0.8):
    """The finish banner model stretched to `length` by `height`, centred on its object."""
    return stretched("banner", (length, height, 0.1), offset=(0, -height / 2, 0))


def arch_post(name, x, height=4.0):
    """A post of a finish arch, standing on the ground `x` from the arch's middle."""
    return obj(name, [model_renderer("gate_post", height=height)], position=[x, 0, 0])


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
            arch_post("PoleLeft", -2.6),
            arch_post("PoleRight", 2.6),
            obj("Banner", [banner_look(5.4)], position=[0, 3.7, 0]),
            goal_marker(0),
        ]),
        point("Podium", (0, 0, 1.0), 180),
    ], **at(pos, (0, yaw, 0)))


def fight_spot(pos, cow_material="CowAngry"):
    """A ring that wakes a fighting cow when the goat steps in."""
    return obj("Fight", [
        model_renderer("fight_ring"),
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


def stretched(model, size, offset=None):
    """A ModelRenderer drawing `model` stretched to `size` (x, y, z) from its size at rest."""
    rest = model_size(model)
    look = model_renderer(model, offset=offset)
    look["scale"] = [round(size[a] / rest[a], 4) for a in range(3)]
    return look


def ramp(name, pos, length, height, width=4.0, yaw=0):
    """A striped slab tilted so its top rises `height` over `length`; the model stands on its
    base, the box collider round its middle."""
    pitch = -math.degrees(math.atan2(height, length))
    slope = math.hypot(length, height)
    return obj(name, [stretched("ramp", (width, 0.4, slope), offset=(0, -0.2, 0)),
                      {"type": "BoxCollider", "size": [width, 0.4, slope]}],
               position=[pos[0], pos[1] + height / 2, pos[2]], rotation=[pitch, yaw, 0])


# What a block of each material is drawn as: a stage of crate boards, or a box of that colour.
BLOCK_MODELS = {"Wood": "crate"}


def block(name, pos, size, material="Wood"):
    model = BLOCK_MODELS.get(material)
    look = (stretched(model, size, offset=(0, -size[1] / 2, 0)) if model
            else mesh("box", size, material))
    return obj(name, [look, {"type": "BoxCollider", "size": list(size)}],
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
