"""The 3D part of the goat main menu: the goat model, turning on a round stage in a fenced
meadow, a sparkle effect at its feet, and the camera that circles it."""
from model_looks import model_look, model_renderer
from ui import obj

GOAT_MATERIAL = "GoatMaterial"   # shared with the gameplay goat; its coat is set per goat
GRASS = "#5c9e45"
STAGE = "#d8c9a8"
STAGE_RIM = "#a8916a"


def mesh(shape, size, material=None, color=None):
    c = {"type": "MeshRenderer", "shape": shape, "size": list(size)}
    if material:
        c["material"] = material
    if color:
        c["color"] = color
    return c


# The showcase goat stands as tall as the gameplay goat, on its stage; it turns slowly on the
# spot while the camera circles it, so every side of each coat is seen.
GOAT_HEIGHT = 1.9
TURN_SECONDS = 24
FACING = 200  # degrees about y, the way the goat faces as the menu opens


def goat():
    # The model is the animated object's own child, so its clips alone move it.
    turn = {"name": "turn", "length": TURN_SECONDS, "loop": True, "tracks": [
        {"path": "", "rotation": [[TURN_SECONDS * k / 4, 0, FACING - 90 * k, 0]
                                  for k in range(5)]}]}
    return obj("Goat", [
        {"type": "Animator",
         "parameters": [{"name": "Jump", "type": "bool"}],
         "states": [{"name": "jump", "when": {"bool": "Jump", "is": True}}, {"name": "idle"}],
         "defaultState": "idle"},
        {"type": "ClipPlayer", "playOnEnable": "turn", "clips": [turn]},
    ], [model_look("goat", GOAT_HEIGHT, name="Model", material=GOAT_MATERIAL)],
        position=[0, 0.3, 0], rotation=[0, FACING, 0])


def tree(name, pos, height):
    return obj(name, [], [model_look("round_tree", height)], position=list(pos))


def fence():
    """A row of the fence model's spans behind the stage, along x."""
    spans = [obj(f"Span{i}", [model_renderer("fence")], position=[-7 + 2 * i, 0, -7],
                 rotation=[0, 90, 0]) for i in range(8)]
    return obj("Fence", [], spans)


def showcase_world():
    return [
        obj("Showcase", [], [
            obj("Meadow", [mesh("plane", (60, 1, 60), color=GRASS)]),
            obj("Stage", [mesh("cylinder", (3.2, 0.3, 3.2), color=STAGE)], position=[0, 0.15, 0]),
            obj("StageRim", [mesh("cylinder", (3.5, 0.2, 3.5), color=STAGE_RIM)], position=[0, 0.1, 0]),
            goat(),
            obj("Sparkles", [{"type": "ParticleEffect", "color": "#ffd95a", "size": 1.6,
                              "duration": 1.2, "loop": False, "playOnEnable": True}],
                position=[0, 0.5, 0]),
            obj("Focus", [], position=[0, 1.3, 0]),
            fence(),
            tree("TreeLeft", (-6, 0, -9), 4.5),
            tree("TreeRight", (7, 0, -10), 5.5),
            tree("TreeFar", (1.5, 0, -14), 6.0),
        ]),
        obj("ShowcaseCamera", [
            {"type": "Camera", "fieldOfView": 50, "clearColor": "#8fc3e8"},
            {"type": "Camera_Rotation_mainmenu", "target": "/Showcase/Focus", "rotationSpeed": 8,
             "offset": [0, 0, 0]},
        ], tag="MainCamera", position=[2.2, 2.3, 6.1]),
    ]
