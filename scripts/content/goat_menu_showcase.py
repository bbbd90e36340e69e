"""The 3D part of the goat main menu: a goat built from primitives on a round stage in a fenced
meadow, a sparkle effect at its feet, and the camera that circles it."""
from ui import obj

GOAT_MATERIAL = "GoatMaterial"   # shared with the gameplay goat; its coat is set per goat
HORN = "#5b4a3a"
HOOF = "#2b2520"
EYE = "#111111"
GRASS = "#5c9e45"
STAGE = "#d8c9a8"
STAGE_RIM = "#a8916a"
WOOD = "#8a5a33"
LEAF = "#3d7a34"


def mesh(shape, size, material=None, color=None):
    c = {"type": "MeshRenderer", "shape": shape, "size": list(size)}
    if material:
        c["material"] = material
    if color:
        c["color"] = color
    return c


def part(name, shape, pos, size, rot=(0, 0, 0), material=GOAT_MATERIAL, color=None):
    return obj(name, [mesh(shape, size, material if not color else None, color)],
               position=list(pos), rotation=list(rot))


def goat():
    legs = [part(f"Leg{i}", "cylinder", (x, 0.36, z), (0.14, 0.72, 0.14))
            for i, (x, z) in enumerate([(-0.2, 0.42), (0.2, 0.42), (-0.2, -0.42), (0.2, -0.42)])]
    hooves = [part(f"Hoof{i}", "cylinder", (x, 0.05, z), (0.16, 0.1, 0.16), color=HOOF)
              for i, (x, z) in enumerate([(-0.2, 0.42), (0.2, 0.42), (-0.2, -0.42), (0.2, -0.42)])]
    body = [
        part("Body", "capsule", (0, 0.95, 0), (0.62, 1.35, 0.62), rot=(90, 0, 0)),
        part("Neck", "capsule", (0, 1.3, 0.6), (0.28, 0.6, 0.28), rot=(35, 0, 0)),
        part("Head", "box", (0, 1.58, 0.82), (0.32, 0.32, 0.5), rot=(20, 0, 0)),
        part("Snout", "box", (0, 1.5, 1.08), (0.24, 0.2, 0.16), rot=(20, 0, 0)),
        part("HornLeft", "cone", (-0.1, 1.86, 0.7), (0.09, 0.36, 0.09), rot=(-35, 0, -8), color=HORN),
        part("HornRight", "cone", (0.1, 1.86, 0.7), (0.09, 0.36, 0.09), rot=(-35, 0, 8), color=HORN),
        part("EarLeft", "box", (-0.23, 1.66, 0.74), (0.2, 0.06, 0.1), rot=(0, 0, 25)),
        part("EarRight", "box", (0.23, 1.66, 0.74), (0.2, 0.06, 0.1), rot=(0, 0, -25)),
        part("EyeLeft", "sphere", (-0.14, 1.66, 0.96), (0.06, 0.06, 0.06), color=EYE),
        part("EyeRight", "sphere", (0.14, 1.66, 0.96), (0.06, 0.06, 0.06), color=EYE),
        part("Beard", "cone", (0, 1.3, 1.04), (0.08, 0.2, 0.08), rot=(180, 0, 0), color="#e9e2d2"),
        part("Tail", "cone", (0, 1.18, -0.72), (0.1, 0.24, 0.1), rot=(-30, 0, 0)),
    ]
    return obj("Goat", [
        {"type": "Animator",
         "parameters": [{"name": "Jump", "type": "bool"}],
         "states": [{"name": "jump", "when": {"bool": "Jump", "is": True}}, {"name": "idle"}],
         "defaultState": "idle"},
    ], legs + hooves + body, position=[0, 0.3, 0], rotation=[0, 200, 0])


def tree(name, pos, height):
    return obj(name, [], [
        obj("Trunk", [mesh("cylinder", (0.35, height * 0.45, 0.35), color=WOOD)],
            position=[0, height * 0.22, 0]),
        obj("Crown", [mesh("sphere", (height * 0.5, height * 0.55, height * 0.5), color=LEAF)],
            position=[0, height * 0.62, 0]),
    ], position=list(pos))


def fence():
    posts, rails = [], []
    for i in range(9):
        x = -8 + 2 * i
        posts.append(obj(f"Post{i}", [mesh("box", (0.18, 1.1, 0.18), color=WOOD)],
                         position=[x, 0.55, -7]))
    for j, y in enumerate([0.45, 0.85]):
        rails.append(obj(f"Rail{j}", [mesh("box", (16.2, 0.12, 0.08), color=WOOD)],
                         position=[0, y, -7]))
    return obj("Fence", [], posts + rails)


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
