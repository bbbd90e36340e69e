"""Pieces of the family scenes: the tigers (the player, the family, rivals, cubs), the prey and
the rhino drawn with the builder's models, paths, caves, props and the
cutscene cameras."""
from goat_gameplay_parts import animator, at, mesh, point
from model_looks import model_front, model_look, model_renderer
from ui import obj

# The six characters' coats, shared with the hunting world: a character looks the same in the
# menu, the story and the world.
TIGER_COATS = [f"Character{i}" for i in range(6)]


# How tall a grown tiger stands, ears included: the height of the look of primitives the model
# replaced, so the levels' cameras still frame it.
TIGER_HEIGHT = 1.45


def tiger_model(coat, s=1.0):
    """A tiger's "Model" child: the tiger model wearing `coat`, the material the game switches."""
    return model_look("tiger", TIGER_HEIGHT * s, name="Model", material=coat)


def walker_animator():
    return animator(("run", "idle", "die", "attack"), (), [
        {"name": "die", "when": {"bool": "die", "is": True}},
        {"name": "attack", "when": {"bool": "attack", "is": True}},
        {"name": "run", "when": {"bool": "run", "is": True}},
        {"name": "idle"}])


def path(name, points, pos=(0, 0, 0)):
    """A path: an object whose children, in order, are its points (world positions given)."""
    return obj(name, [{"type": "waypoints", "pointsize": 0.6}],
               [point(f"P{k}", (x - pos[0], y - pos[1], z - pos[2])) for k, (x, y, z) in
                enumerate(points)], **at(pos))


def minimap_item(color, icon="dot", size=1.0):
    return {"type": "MinimapItem", "color": color, "icon": icon, "size": size}


def blood():
    return obj("Blood", [mesh("sphere", (1.0, 0.12, 1.0), "Meat")], active=False,
               position=[0, 0.08, 0])


def trigger_box(size, center=(0, 1.5, 0)):
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": list(center)}


def goal_marker(name, pos, color=(0.95, 0.7, 0.2, 1)):
    """A goal's glow: the level's marker that the win sequence hides."""
    return obj(name, [
        mesh("cylinder", (2.4, 0.05, 2.4), "Goal", offset=(0, 0.03, 0)),
        {"type": "ParticleEffect", "color": list(color), "size": 1.6, "duration": 1.5,
         "loop": True},
        minimap_item([1, 0.8, 0.2, 1], "star", 1.4),
    ], **at(pos))


# The story's animals as the builder's models: (model, coat, height). Each stands as tall as
# the look of primitives it replaced, so the levels' distances and cameras still frame it.
HERD_MODELS = {"sheep": ("sheep", None, 1.2), "horse": ("horse", None, 2.6),
               "pig": ("pig", None, 0.85), "cattle": ("cow", "Cattle", 2.0),
               "rhino": ("rhino", None, 2.1)}


def herd_reach(kind):
    """Where the player's tiger and this animal, both as drawn, meet nose to nose: the story's
    bites land from there."""
    model, _, height = HERD_MODELS[kind]
    return round(model_front("tiger", TIGER_HEIGHT) + model_front(model, height), 2)


def herd_model(kind):
    """The animal's "Model" child; it plays the clip of its animator's state."""
    model, coat, height = HERD_MODELS[kind]
    return model_look(model, height, name="Model", material=coat)


def cutscene_camera(name, keys, length, looks=None, active=False, depth=2, realtime=False):
    """A camera that flies over what a scene is about: keys are (t, (x, y, z), (pitch, yaw, 0))."""
    clip = {"name": "fly", "length": length, "loop": False,
            "tracks": [{"path": "",
                        "position": [[t] + list(p) for t, p, _ in keys],
                        "rotation": [[t] + list(r) for t, _, r in keys]}]}
    return obj(name, [
        {"type": "Camera", "depth": depth, "fieldOfView": 55},
        {"type": "ClipPlayer", "clips": [clip], "playOnEnable": "fly", "realtime": realtime},
    ], active=active, **at(keys[0][1], keys[0][2]))


def cave(name, pos, yaw=0):
    """The rocky vault, 13 m wide and 12 m deep, open toward -z of its own frame; its middle
    stands 1 m in, where the walls of rock it replaced stood."""
    return obj(name, [model_renderer("cave", offset=(0, 0, 1))], **at(pos, (0, yaw, 0)))


# The breakable props: (model, the box it fills: its collider). The broken pieces fly as small
# boxes of 0.6 by 0.5 by 0.6: a few planks of the crate, a short length of the barrel's staves.
BREAKABLES = {"Crate": ("crate", (1.4, 1.4, 1.4)), "Barrel": ("wood_barrel", (1.1, 1.5, 1.1))}
PIECE = (0.6, 0.5, 0.6)
PIECE_MODELS = {"Crate": "crate_piece", "Barrel": "barrel_stave"}


def breakable(name, pos, kind="Crate"):
    model, size = BREAKABLES[kind]
    return obj(name, [
        model_renderer(model, size=size, offset=(0, -size[1] / 2, 0)),
        {"type": "Rigidbody", "mass": 30},
        {"type": "BoxCollider", "size": list(size)},
        {"type": "DestructibleObject", "fracturedVersion": f"Family{kind}Broken",
         "destructionForce": 40},
    ], **at((pos[0], size[1] / 2, pos[2])))


def broken_template(kind):
    pieces = []
    for k, (x, y, z) in enumerate([(-0.35, 0.3, -0.35), (0.35, 0.3, -0.35), (-0.35, 0.3, 0.35),
                                    (0.35, 0.3, 0.35), (0, 0.9, 0)]):
        # Each piece turned its own way, so the heap does not look stamped.
        pieces.append(obj(f"Piece{k}", [model_renderer(PIECE_MODELS[kind], size=PIECE,
                                                       offset=(0, -PIECE[1] / 2, 0), yaw=72 * k),
                                        {"type": "Rigidbody", "mass": 2},
                                        {"type": "BoxCollider", "size": list(PIECE)}],
                          position=[x, y, z]))
    return obj(f"Family{kind}Broken", None, pieces)
