"""Pieces of the squad runner: the squad and its members, the bullet, gates, barrels, walls,
enemies, the boss and the car, each drawn by its model (content/models) over the collider the
rules need. Every tuning value of the runner's track sits at the top, named."""
from model_looks import model_renderer, model_size
from model_props import CAR_BODY_CLEARANCE
from ui import obj

# ---- Tuning ------------------------------------------------------------------------------------

LANES = (-6, 0, 6)          # lane centres; the squad steers within x = -9 .. 9
LANE_WIDTH = 6
TRACK_HALF_WIDTH = 20       # the ground: wide enough for a sliding door's swing to x = 15 + 3
START_DISTANCE = 30         # the opening pair's z; the squad starts at z = 0
ROW_SPACING = 20            # `increase`: one row of a stretch every 20 units
ROWS_PER_STRETCH = 4        # every stretch template: 4 rows x 20 = 80 units (well over 50)
STRETCHES = 4
SQUAD_SPEED = 12            # units a second
DRAG_SENSITIVITY = 1.5      # at 60 Hz a 720-pixel drag moves 720 x 1/60 x 1.5 = 18 = -9 .. 9
BULLET_SPEED = 80           # impulse on a bullet of mass 1: 80 units a second, 96 in its 1.2 s
CAR_SPEED = 14
SLOTS = 40                  # member slots in the crowd
BULLET_LAYER = 24           # bullets meet neither each other nor the squad
SQUAD_LAYER = 25
ENEMY_HEIGHT = 2.0          # an enemy's drawn height, within its 2.2 capsule
BOSS_WIDTH = 24             # the boss's slab spans every lane and more: -12 .. 12
BOSS_HEIGHT = 6
MEMBER_HEIGHT = 1.6         # a squad member's drawn height (the squad's one collider is 1.6 tall)

# Where the fixed end pieces stand: the last row of the fourth stretch is at
# START_DISTANCE + ROW_SPACING * ROWS_PER_STRETCH * STRETCHES; the finish one spacing beyond.
LAST_ROW_Z = START_DISTANCE + ROW_SPACING * ROWS_PER_STRETCH * STRETCHES
FINISH_Z = LAST_ROW_Z + ROW_SPACING
CAR_Z = FINISH_Z + 24
# The car gets away 36 units on from where it waits: a squad stopped at the finish still sees
# it at a readable size from the chase camera when it does.
CAR_END_Z = FINISH_Z + 60
FINAL_VIEW = (0, 15, FINISH_Z + 20)

# The barrels' paints, each with its model.
BARREL_PAINTS = [("RunnerBarrelRed", "barrel"), ("RunnerBarrelBlue", "barrel_blue"),
                 ("RunnerBarrelYellow", "barrel_yellow")]

# A door panel's tint before its gate draws (the gates' own colours are the behaviours' defaults).
GATE_GREEN = "#35b25a"

# One look per skin: distinct colours, and patterns for the dearer ones.
SKINS = [
    ("Blue", "#3a8dde", "none", "#ffffff"),
    ("Orange", "#f08a24", "none", "#ffffff"),
    ("Green", "#3fae5a", "stripes", "#1f5f30"),
    ("Purple", "#8e4ec6", "spots", "#f2d6ff"),
    ("Gold", "#f2c232", "checker", "#8a6a10"),
    ("Black", "#2b2b2b", "stripes", "#e23b3b"),
]
SKIN_PRICES = [200, 400, 700, 1000, 1500]


def mesh(shape, size, material=None, color=None, offset=None):
    c = {"type": "MeshRenderer", "shape": shape, "size": list(size)}
    if material:
        c["material"] = material
    if color:
        c["color"] = color
    if offset:
        c["offset"] = list(offset)
    return c


def solid(name, shape, pos, size, material=None, color=None, rot=(0, 0, 0), active=True):
    return obj(name, [mesh(shape, size, material, color)], position=list(pos), rotation=list(rot),
               active=active)


def piece(name, pos, look):
    """A piece that flies off when its obstacle breaks: kinematic until then."""
    return obj(name, [look, {"type": "Rigidbody", "isKinematic": True, "mass": 0.5}],
               position=list(pos))


def model_fitted(name, size, yaw=0):
    """A model stretched to a box of `size` centred on its object (the model's own origin is
    at its feet), so that a piece looks as big as the box it replaces."""
    w, h, l = model_size(name)
    c = model_renderer(name, yaw=yaw, offset=(0, round(-size[1] / 2, 3), 0))
    c["scale"] = [round(size[0] / w, 3), round(size[1] / h, 3), round(size[2] / l, 3)]
    return c


def world_text(name, pos, txt, size=3.0, color="#ffffff"):
    return obj(name, [{"type": "WorldText", "text": txt, "size": size, "color": color}],
               position=list(pos))


def animator(bools, states):
    return {"type": "Animator", "parameters": [{"name": b, "type": "bool"} for b in bools],
            "states": states}


# ---- The squad ---------------------------------------------------------------------------------

def slot_positions():
    """40 places in a close crowd around the leader, nearest first."""
    spots = []
    for i in range(-4, 5):
        for j in range(-4, 5):
            x = i * 0.7 + (0.35 if j % 2 else 0)
            z = j * 0.6
            spots.append((round(x, 2), round(z, 2)))
    spots.sort(key=lambda p: (p[0] ** 2 + p[1] ** 2, p[1], p[0]))
    return spots[:SLOTS]


def member(skin):
    look = f"RunnerSkin{skin}"
    return obj(f"RunnerMember{skin}", [
        {"type": "Gun_Pistol", "pos_bullet": "Gun/Muzzle", "speed_bullet": BULLET_SPEED,
         "bullet_pref": "RunnerBullet", "WaterMelonGun": "Gun", "active": True},
    ], [
        # The model plays the clip of the animator's state (run, die, idle) in the skin's look.
        obj("Body", [animator(("run", "die"), [
            {"name": "die", "when": {"bool": "die", "is": True}},
            {"name": "run", "when": {"bool": "run", "is": True}},
            {"name": "idle"}])], [
            obj("Model", [model_renderer("squad_member", height=MEMBER_HEIGHT, material=look)]),
        ]),
        # Where the shots leave: the model's own pistol, held out in the right hand.
        obj("Gun", None, [
            obj("Muzzle", None, position=[0, 0, 0.4]),
        ], position=[0.22, 0.95, 0.25]),
    ])


def bullet():
    return obj("RunnerBullet", [
        mesh("sphere", (0.22, 0.22, 0.22), "RunnerBullet"),
        # Solid, so that it meets the targets' triggers (two triggers never meet).
        {"type": "SphereCollider", "radius": 0.25},
        {"type": "Rigidbody", "mass": 1, "useGravity": False},
        {"type": "Gun_Bullet"},
    ], tag="bullet", layer=BULLET_LAYER)


def squad():
    slots = [obj(f"Slot{i}", None, position=[x, 0, z]) for i, (x, z) in enumerate(slot_positions())]
    return obj("Squad", [
        {"type": "Rigidbody", "mass": 1, "useGravity": False,
         "constraints": ["positionY", "rotationX", "rotationY", "rotationZ"]},
        # One narrow collider decides gates and obstacles (all of them triggers): members
        # carry no colliders.
        {"type": "BoxCollider", "size": [0.6, 1.6, 0.6],
         "center": [0, 1.2, 0]},
        {"type": "Gun_Player", "speed_player": SQUAD_SPEED, "horizontal_speed": DRAG_SENSITIVITY,
         "pistols_parent": "Members",
         "pistols": [f"Members/Slot{i}" for i in range(SLOTS)],
         "weapons": [f"RunnerMember{k}" for k in range(len(SKINS))],
         "_cam": "/MainCamera", "car_final": "/Car",
         "bg_color": ["#8ec5ee", "#a8d8f0", "#f6c9a8", "#c7b8ea", "#9fd8c0", "#f2e1a0",
                      "#b0c4de", "#f0b6c0", "#c0e0a0"]},
    ], [
        obj("Members", None, slots),
        world_text("Count", (0, 3.4, 0), "1", 2.6, "#ffffff"),
    ], tag="Player", layer=SQUAD_LAYER, position=[0, 0, 0])


# ---- Gates -------------------------------------------------------------------------------------

def door(name, x, width, twin=None):
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": [width, 4, 1],
              "center": [0, 2, 0]},
             {"type": "Gun_OperationType"}]
    if twin:
        comps[1]["other_collider"] = twin
    return obj(name, comps, [
        obj("Panel", [{"type": "SpriteRenderer", "sprite": "rounded", "color": GATE_GREEN,
                       "size": [width - 0.4, 3.4]}], position=[0, 2, 0]),
        obj("PostLeft", [model_renderer("gate_post")], position=[-width / 2, 0, 0]),
        obj("PostRight", [model_renderer("gate_post")], position=[width / 2, 0, 0]),
        world_text("Label", (0, 2.2, -0.2), "", 3.2),
    ], tag="opera", position=[x, 0, 0])


def two_doors(name="Pair", start=False):
    return obj(name, [{"type": "Gun_OperationsTwoDoors", "is_start_op": start,
                       "text_1": "Door1/Label", "text_2": "Door2/Label",
                       "collider1": "Door1", "collider2": "Door2",
                       "sprite1": "Door1/Panel", "sprite2": "Door2/Panel"}], [
        door("Door1", -4.5, 9, twin="../Door2"),
        door("Door2", 4.5, 9, twin="../Door1"),
    ])


def one_door(name="Single", x=0, sliding=False):
    return obj(name, [{"type": "Gun_OperationsOneDoor", "text": "Door/Label",
                       "collider": "Door", "sprite1": "Door/Panel", "animated": sliding}], [
        door("Door", 0, LANE_WIDTH),
    ], position=[x, 0, 0])


# ---- Obstacles ---------------------------------------------------------------------------------

def lane_span(lanes):
    xs = [LANES[k] for k in lanes]
    centre = (min(xs) + max(xs)) / 2
    width = (max(xs) - min(xs)) + LANE_WIDTH - 0.4
    return centre, width


def wall(name, lanes):
    x, width = lane_span(lanes)
    bricks = []
    across = max(2, round(width / 1.4))
    brick_w = width / across
    for row in range(3):
        for k in range(across):
            bx = -width / 2 + brick_w * (k + 0.5)
            bricks.append(piece(f"Brick{row}_{k}", (round(bx, 2), 0.5 + row, 0),
                                model_fitted("brick", (round(brick_w - 0.06, 2), 0.94, 0.9))))
    return obj(name, [{"type": "Gun_WallObstacle", "obstacle": "Block", "text": "Label",
                       "wall_parts": [f"Pieces/{b['name']}" for b in bricks]}], [
        obj("Block", [{"type": "BoxCollider", "isTrigger": True, "size": [width, 3, 1.6],
                       "center": [0, 1.5, 0]}], tag="wall"),
        obj("Pieces", None, bricks),
        world_text("Label", (0, 4.0, -0.6), "", 3.0, "#fff3c4"),
    ], position=[x, 0, 0])


def barrel(name, lane):
    staves = [piece(f"Stave{k}", (round(0.9 * dx, 2), 1.1, round(0.9 * dz, 2)),
                    model_renderer("barrel_stave", yaw=yaw, offset=(0, -1.0, 0)))
              for k, (dx, dz, yaw) in enumerate([(-1, 0, 270), (1, 0, 90), (0, -1, 180),
                                                 (0, 1, 0)])]
    return obj(name, [
        # The barrel's own trigger: a bullet in it is a hit too.
        {"type": "BoxCollider", "isTrigger": True, "size": [2.6, 2.6, 2.6], "center": [0, 1.3, 0]},
        {"type": "Gun_BarrellObstacle", "obstacle": "Barrel", "text": "Label",
         "barrell_parts": [f"Pieces/{s['name']}" for s in staves],
         "mats": [paint for paint, _ in BARREL_PAINTS]},
    ], [
        # One look a paint; the obstacle shows the one wearing the paint it draws.
        obj("Barrel", [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 2.4]}], [
            obj(paint[len("RunnerBarrel"):], [
                model_renderer(model, material=paint, offset=(0, -1.2, 0))])
            for paint, model in BARREL_PAINTS], tag="barrell", position=[0, 1.2, 0]),
        obj("Pieces", None, staves),
        world_text("Label", (0, 3.6, -0.6), "", 3.0, "#fff3c4"),
    ], position=[LANES[lane], 0, 0])


def barrels(name, lanes):
    return obj(name, None, [barrel(f"Barrel{k}", lane) for k, lane in enumerate(lanes)])


# ---- Enemies, the boss, the car ----------------------------------------------------------------

def coin_body(name, pos, size=0.4, active=False):
    """A coin `size` across that flies out when its holder falls."""
    return obj(name, [model_renderer("coin", scale=round(size / model_size("coin")[0], 3)),
                      {"type": "Rigidbody", "isKinematic": True, "mass": 0.2}],
               position=list(pos), active=active)


def enemy(name, x):
    coins = [coin_body(f"Coin{k}", (0.3 * (k - 1), 1.2, 0)) for k in range(3)]
    return obj(name, [
        {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.8, "height": 2.2,
         "center": [0, 1.1, 0]},
        {"type": "Rigidbody", "isKinematic": True, "mass": 1},
        {"type": "Gun_Enemy", "enemy1": "Standing", "enemy2": "Down",
         "money": [f"Coins/{c['name']}" for c in coins]},
    ], [
        obj("Standing", [model_renderer("runner_enemy", height=ENEMY_HEIGHT)]),
        # Shown once shot: the fall, played once from the moment it shows, then lying still.
        obj("Down", [dict(model_renderer("runner_enemy", height=ENEMY_HEIGHT,
                                         clips={"idle": "die"}), loops=[])], active=False),
        obj("Coins", None, coins),
    ], tag="enemy", rotation=[0, 180, 0], position=[x, 0, 0])


def enemy_group(name, xs):
    return obj(name, None, [enemy(f"Enemy{k}", x) for k, x in enumerate(xs)])


def boss():
    # The slab is as wide as the track the squad can steer on, so that no lane passes it; the
    # boss stands in its middle behind a barricade that shows how far it reaches.
    span = model_size("fence")[2]
    count = int(BOSS_WIDTH / span)
    fences = [obj(f"Fence{k}", [model_renderer("fence", yaw=90)],
                  position=[round(span * (k + 0.5 - count / 2), 2), 0, -1.0])
              for k in range(count)]
    return obj("RunnerBoss", [
        {"type": "BoxCollider", "isTrigger": True, "size": [BOSS_WIDTH, BOSS_HEIGHT, 3],
         "center": [0, BOSS_HEIGHT / 2, 0]},
        {"type": "Rigidbody", "isKinematic": True, "mass": 20},
        animator((), [{"name": "idle"}, {"name": "hurt"}, {"name": "attack"}, {"name": "death"}]),
        {"type": "Gun_DevilEnemy", "text": "Label", "anim": "."},
    ], [
        obj("Model", [model_renderer("runner_boss", height=BOSS_HEIGHT)], position=[0, 0, 0.3]),
        obj("Barricade", None, fences),
        world_text("Label", (0, 8.4, -1.5), "", 4.0, "#ffe066"),
    ], tag="devil", position=[0, 0, 0])


CAR_PARTS = [
    # (model, where the part's centre sits on the car, the model's feet below that centre)
    ("car_spoiler", (0, 2.2, -1.8), 0.08),
    ("car_wheel", (-1.45, 0.5, 1.4), 0.428),
    ("car_wheel", (1.45, 0.5, 1.4), 0.428),
    ("car_wheel", (-1.45, 0.5, -1.4), 0.428),
    ("car_wheel", (1.45, 0.5, -1.4), 0.428),
]


def car():
    # The body is drawn without its wheels: the wheels and the spoiler are the parts that fly
    # off when shot, each its own model; the wheels turn with the car's state.
    parts = [obj(f"Part{k}", [model_renderer(model, offset=(0, -feet, 0)),
                              {"type": "Rigidbody", "isKinematic": True, "mass": 1}],
                 position=list(p))
             for k, (model, p, feet) in enumerate(CAR_PARTS)]
    coins = [coin_body(f"Coin{k}", (0.5 * (k - 2), 1.9, 0.4), 0.5, active=True)
             for k in range(5)]
    return obj("Car", [
        {"type": "BoxCollider", "isTrigger": True, "size": [3.4, 2.4, 4.6], "center": [0, 1.2, 0]},
        animator((), [{"name": "parked"}, {"name": "escape"}, {"name": "lost"},
                      {"name": "explosion"}]),
        {"type": "Gun_Car", "speed": CAR_SPEED, "pos": "/CarEnd", "text": "Label", "anim": ".",
         "car_parts": [f"Parts/Part{k}" for k in range(len(parts))],
         "money": [f"Coins/Coin{k}" for k in range(len(coins))]},
    ], [
        obj("Model", [model_renderer("car_body", offset=(0, CAR_BODY_CLEARANCE, 0))]),
        obj("Parts", None, parts),
        obj("Coins", None, coins),
        world_text("Label", (0, 3.6, -1), "", 3.2, "#ffe066"),
    ], tag="car", position=[0, 0, CAR_Z])
