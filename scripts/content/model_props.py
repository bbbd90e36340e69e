"""The things a player looks at, as rigid models coloured per face: trees, bushes, melons, rocks,
the cave, fences, ramps with their stripes, gate posts, doors, barrels (painted and plain) and
their staves, crates and their broken pieces, wall bricks, the family menu's pedestal, the
partner scene's heart, coins, the runner's car (with wheels that roll, and the parts that fly
off), and the goat levels' barn, well, finish banner, goal beacon and fight ring.

Each builder returns the model's parts: (part name, MeshBuilder, place). Sizes are the ones the
scenes give the objects today, so a model drops in at scale 1 (the content scales the few
whose size varies: trees by height, rocks, ramps, doors).
"""
import math

from model_geometry import MeshBuilder, add
from model_rig import Clip


def rgb(text):
    text = text.lstrip("#")
    return tuple(round(int(text[i:i + 2], 16) / 255, 4) for i in (0, 2, 4))


def _jitter(k, amount):
    """A repeatable small offset for the k-th point, so rocks and crowns are not regular."""
    return ((math.sin(k * 12.9898) * 43758.5453) % 1.0 - 0.5) * 2 * amount


def blob(m, centre, radii, colour, rings=4, sides=7, rough=0.12, seed=0, flat_bottom=False):
    """A faceted lump: rings of points round the vertical axis, each nudged in and out; with
    `flat_bottom` its underside is cut flat at the centre's height less 0.55 of its radius."""
    cx, cy, cz = centre
    rx, ry, rz = radii

    def point(i, k):
        a = math.pi * (i / rings - 0.5)
        b = 2 * math.pi * k / sides + 0.5 * i
        pole = i in (0, rings)
        j = 1.0 if pole else 1 + _jitter(seed * 131 + i * 17 + k % sides, rough)
        y = math.sin(a) * ry * j
        if flat_bottom:
            y = max(y, -ry * 0.55)
        return (cx + math.cos(a) * math.cos(b) * rx * j, cy + y,
                cz + math.cos(a) * math.sin(b) * rz * j)
    for i in range(rings):
        for k in range(sides):
            m.face([point(i, k), point(i + 1, k), point(i + 1, k + 1), point(i, k + 1)], colour)


def grounded(name, m):
    """The part placed so that its lowest point touches the ground."""
    return [(name, m, (0, -m.bounds()[0][1], 0))]


def tree():
    """A trunk and three stacked crowns, 5 m tall."""
    m = MeshBuilder()
    bark, leaf, leaf2 = rgb("#7a5230"), rgb("#4f8f3a"), rgb("#6aa84f")
    m.loft([((0, 0, 0), 0.22, 0.22), ((0, 2.2, 0), 0.16, 0.16)], 6, bark)
    for k, (y, r, h) in enumerate(((1.6, 1.5, 1.6), (2.6, 1.2, 1.4), (3.5, 0.8, 1.5))):
        m.loft([((0, y, 0), r, r), ((0, y + h * 0.35, 0), r * 0.85, r * 0.85),
                ((0, y + h, 0), 0.0, 0.0)], 7, leaf if k % 2 == 0 else leaf2, spin=0.4 * k)
    return [("Tree", m, (0, 0, 0))]


def round_tree():
    """A leafy tree: a trunk and a faceted round crown, 5 m tall."""
    m = MeshBuilder()
    m.loft([((0, 0, 0), 0.2, 0.2), ((0, 2.6, 0), 0.14, 0.14)], 6, rgb("#7a5230"))
    blob(m, (0, 3.3, 0), (1.4, 1.5, 1.4), rgb("#5d9b45"), seed=3)
    blob(m, (0.6, 2.7, 0.3), (0.8, 0.8, 0.8), rgb("#6aa84f"), rings=3, sides=6, seed=5)
    return [("Tree", m, (0, 0, 0))]


def bush():
    """A leafy bush 1.2 m across and 0.9 m high: three faceted lumps on the ground."""
    m = MeshBuilder()
    blob(m, (0, 0.45, 0), (0.5, 0.45, 0.5), rgb("#4f8f3a"), rings=4, sides=7, seed=7,
         flat_bottom=True)
    blob(m, (0.28, 0.3, 0.12), (0.32, 0.3, 0.32), rgb("#6aa84f"), rings=3, sides=6, seed=9,
         flat_bottom=True)
    blob(m, (-0.26, 0.28, -0.1), (0.3, 0.28, 0.3), rgb("#5d9b45"), rings=3, sides=6, seed=11,
         flat_bottom=True)
    return grounded("Bush", m)


def melon():
    """A watermelon 0.9 m long, 0.9 wide and 0.8 high on the ground, striped dark and light
    green from end to end."""
    m = MeshBuilder()
    paints = (rgb("#2f6b2a"), rgb("#6fb04a"))
    rings, sides = 6, 12

    def point(i, k):
        a = math.pi * (i / rings - 0.5)  # from end to end along z
        b = 2 * math.pi * k / sides      # round the length
        return (math.cos(a) * math.cos(b) * 0.45, 0.4 + math.cos(a) * math.sin(b) * 0.4,
                math.sin(a) * 0.45)
    for i in range(rings):
        for k in range(sides):
            m.face([point(i, k), point(i, k + 1), point(i + 1, k + 1), point(i + 1, k)],
                   paints[k % 2])
    return [("Melon", m, (0, 0, 0))]


def rock():
    """A boulder 1.3 m across and 0.8 m high, sitting on the ground."""
    m = MeshBuilder()
    # cut flat at 0.55 of the half height below the centre: 0.52 * 1.55 is the 0.8 m
    blob(m, (0, 0.286, 0), (0.65, 0.52, 0.5), rgb("#8d8d8d"), rings=4, sides=7, rough=0.18,
         seed=1, flat_bottom=True)
    return [("Rock", m, (0, 0, 0))]


def cave():
    """A rocky vault 13 m wide, 6.7 m high and 12 m deep, open towards -z: an outer shell of
    grey rock, a darker inner face to see from within, a back wall and a rim round the mouth."""
    m = MeshBuilder()
    outer, inner, rim = rgb("#8d8d8d"), rgb("#55555a"), rgb("#77777b")
    arch, rings = 8, 5
    depth = (-5.0, 7.0)

    def point(k, i, shell):
        """The i-th point round the k-th arch (from the right foot over to the left)."""
        a = math.pi * i / arch
        z = depth[0] + (depth[1] - depth[0]) * k / rings
        bump = 1 + (_jitter(k * 31 + i * 7, 0.07) if 0 < i < arch else 0)
        rx, ry = (6.5 - shell) * bump, (6.7 - shell) * bump
        return (math.cos(a) * rx, max(math.sin(a) * ry, 0.0), z + _jitter(k * 5 + i, 0.2) *
                (0 < k < rings))

    for k in range(rings):
        for i in range(arch):
            quad = [point(k, i, 0), point(k, i + 1, 0), point(k + 1, i + 1, 0),
                    point(k + 1, i, 0)]
            m.face(quad, outer)
            quad = [point(k, i, 0.8), point(k, i + 1, 0.8), point(k + 1, i + 1, 0.8),
                    point(k + 1, i, 0.8)]
            m.face(list(reversed(quad)), inner)
    for i in range(arch):  # the rim round the mouth, and the back wall inside and out
        m.face([point(0, i, 0.8), point(0, i + 1, 0.8), point(0, i + 1, 0), point(0, i, 0)], rim)
        m.face([(0, 0, depth[1]), point(rings, i, 0), point(rings, i + 1, 0)], outer)
        m.face([(0, 0, depth[1] - 0.01), point(rings, i + 1, 0.8), point(rings, i, 0.8)], inner)
    return [("Cave", m, (0, 0, 0))]


def fence():
    """One 2 m span along z: a post at each end and two rails."""
    m = MeshBuilder()
    wood, dark = rgb("#9c6b3e"), rgb("#7d5230")
    for z in (-1.0, 1.0):
        m.box((0, 0.6, z), (0.2, 1.2, 0.2), dark)
        m.box((0, 1.24, z), (0.2, 0.08, 0.2), wood, taper=0.4)
    for y in (0.5, 0.95):
        m.box((0, y, 0), (0.1, 0.12, 2.0), wood)
    return [("Fence", m, (0, 0, 0))]


def ramp():
    """A slab 1 m wide, 1 m long, 0.4 m thick, with chevron stripes across its top."""
    m = MeshBuilder()
    orange, white, side = rgb("#e07b39"), rgb("#f4f1e8"), rgb("#b35f28")
    m.box((0, 0.19, 0), (1.0, 0.38, 1.0), side)
    bands = 8
    for k in range(bands):
        z0, z1 = -0.5 + k / bands, -0.5 + (k + 1) / bands
        colour = orange if k % 2 == 0 else white
        m.face([(0.5, 0.4, z0), (-0.5, 0.4, z0), (-0.5, 0.4, z1), (0.5, 0.4, z1)], colour)
    return [("Ramp", m, (0, 0, 0))]


def gate_post():
    """A runner gate's post, 4.2 m, with a lamp cap."""
    m = MeshBuilder()
    m.box((0, 2.1, 0), (0.3, 4.2, 0.3), rgb("#dfe6ee"))
    for y in (0.6, 1.8, 3.0):
        m.box((0, y, 0), (0.32, 0.3, 0.32), rgb("#2c4157"))
    m.box((0, 4.3, 0), (0.4, 0.2, 0.4), rgb("#f2b632"))
    return [("Post", m, (0, 0, 0))]


def door():
    """A plank door 1 m by 1 m, 0.12 thick, with a Z brace, standing on the ground."""
    m = MeshBuilder()
    red, white = rgb("#a8322d"), rgb("#f4fbff")
    for k in range(4):
        m.box((-0.375 + k * 0.25, 0.5, 0), (0.24, 1.0, 0.12), red)
    for y in (0.15, 0.85):
        m.box((0, y, -0.07), (1.0, 0.08, 0.03), white)
    m.box((0, 0.5, -0.07), (1.1, 0.08, 0.03), white, rotation=(0, 0, 35))
    return [("Door", m, (0, 0, 0))]


def barrel(width=2.4, height=2.4, wood="#c0392b", lid="#8e2a20", staves=12):
    """A barrel bellied out at its middle, with two dark hoops: the runner's painted one is
    2.4 m across and tall."""
    m = MeshBuilder()
    r = width / 2
    rings = [((0, height * f, 0), r * k, r * k)
             for f, k in ((0, 0.85), (0.25, 0.97), (0.5, 1.0), (0.75, 0.97), (1.0, 0.85))]
    m.loft(rings, staves, rgb(wood))
    for f in (0.19, 0.81):
        y, band = height * f, height * 0.035
        m.loft([((0, y - band, 0), r * 0.99, r * 0.99), ((0, y + band, 0), r * 0.99, r * 0.99)],
               staves, rgb("#3b3129"), caps=(False, False))
    m.loft([((0, height - 0.01, 0), r * 0.7, r * 0.7), ((0, height + 0.02, 0), r * 0.7,
                                                        r * 0.7)], staves, rgb(lid))
    return [("Barrel", m, (0, 0, 0))]


def barrel_blue():
    """The runner's barrel in its blue paint."""
    return barrel(wood="#2e86c1", lid="#1b4f72")


def barrel_yellow():
    """The runner's barrel in its yellow paint."""
    return barrel(wood="#f1c40f", lid="#9a7d0a")


def wood_barrel():
    """The family levels' breakable barrel: plain wood, 1.1 m across and 1.5 m tall."""
    return barrel(1.1, 1.5, "#9c6b3e", "#7d5230", 10)


def barrel_stave():
    """A flying stave: 0.5 by 2.0 by 0.5, curved."""
    m = MeshBuilder()
    m.loft([((0, -1.0, 0), 0.22, 0.08), ((0, 0, 0.06), 0.25, 0.09), ((0, 1.0, 0), 0.22, 0.08)],
           4, rgb("#8a5a36"))
    return grounded("Stave", m)


def crate():
    """A wooden crate 1.4 m a side: a frame of beams round plank panels."""
    m = MeshBuilder()
    s = 1.4
    plank, beam = rgb("#b07a45"), rgb("#7d5230")
    m.box((0, s / 2, 0), (s * 0.94, s * 0.94, s * 0.94), plank)
    h = s / 2
    for x in (-1, 1):
        for z in (-1, 1):
            m.box((x * h * 0.93, h, z * h * 0.93), (0.14, s, 0.14), beam)
    for y in (0.07, s - 0.07):
        for x in (-1, 1):
            m.box((x * h * 0.93, y, 0), (0.14, 0.14, s), beam)
            m.box((0, y, x * h * 0.93), (s, 0.14, 0.14), beam)
    for z in (-1, 1):
        m.box((0, h, z * h * 0.96), (0.12, s * 1.2, 0.05), beam, rotation=(0, 0, 45))
    return [("Crate", m, (0, 0, 0))]


def crate_piece():
    """A broken piece: a few splintered planks, 0.6 by 0.5 by 0.6."""
    m = MeshBuilder()
    plank, beam = rgb("#b07a45"), rgb("#7d5230")
    m.box((0, -0.1, 0), (0.6, 0.1, 0.55), plank, rotation=(0, 10, 4), taper=0.9)
    m.box((0.05, 0.05, 0.05), (0.5, 0.1, 0.45), beam, rotation=(8, -15, 0), taper=0.7)
    m.box((-0.1, 0.18, -0.05), (0.35, 0.09, 0.5), plank, rotation=(-6, 30, 10), taper=0.6)
    return grounded("Piece", m)


def brick():
    """A wall brick 1 by 0.94 by 0.9, its edges bevelled, a lighter face to the runner."""
    m = MeshBuilder()
    m.box((0, 0, 0), (1.0, 0.94, 0.84), rgb("#b5562a"))
    m.box((0, 0, -0.44), (0.92, 0.86, 0.04), rgb("#c96a3a"))
    m.box((0, 0, 0.44), (0.92, 0.86, 0.04), rgb("#a04a24"))
    return grounded("Brick", m)


def pedestal():
    """The family menu's stone dais: 5 m across, 0.3 m high, in two steps."""
    m = MeshBuilder()
    m.loft([((0, 0, 0), 2.5, 2.5), ((0, 0.16, 0), 2.5, 2.5)], 16, rgb("#8d8d8d"),
           caps=(False, True))
    m.loft([((0, 0.16, 0), 2.1, 2.1), ((0, 0.3, 0), 2.0, 2.0)], 16, rgb("#a5a5a8"),
           caps=(False, True))
    return [("Pedestal", m, (0, 0, 0))]


def heart():
    """A faceted heart 0.7 wide and 0.6 high, 0.3 deep, that beats."""
    m = MeshBuilder()
    rose = rgb("#e0486a")
    points = []
    for k in range(16):
        t = 2 * math.pi * k / 16
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        points.append((x * 0.35 / 16, (y + 5) * 0.3 / 17, 0.0))
    front = [add(p, (0, 0, 0.15)) for p in points]
    back = [add(p, (0, 0, -0.15)) for p in points]
    mid = [(p[0] * 1.1, p[1] * 1.05, 0.0) for p in points]
    centre_f, centre_b = (0, 0.25, 0.2), (0, 0.25, -0.2)
    for k in range(16):
        n = (k + 1) % 16
        m.face([centre_f, front[n], front[k]], rose)
        m.face([centre_b, back[k], back[n]], rose)
        m.face([front[k], front[n], mid[n], mid[k]], rose)
        m.face([mid[k], mid[n], back[n], back[k]], rose)
    return grounded("Heart", m)


def heart_clips():
    def beat(t):
        x = t / 1.0
        s = 1 + 0.12 * max(0.0, math.sin(2 * math.pi * x * 2)) * (1 if x < 0.5 else 0)
        return {"Heart": {"r": (0, 0, 0), "s": (s, s, s)}}
    return [Clip("idle", 1.0, beat, loop=True)]


def coin(standing=False):
    """A gold coin 0.4 across and 0.08 thick with a star on each face, lying flat (the
    runner's), or standing on its edge facing +z (the goat levels' spinning ones)."""
    m = MeshBuilder()
    gold, light = rgb("#f2b632"), rgb("#ffd766")

    def place(p):  # lying: as built; standing: turned a quarter about x
        return (p[0], p[2], -p[1]) if standing else p
    ring = [((0, -0.04, 0), 0.2, 0.2), ((0, 0.04, 0), 0.2, 0.2)]
    if standing:
        ring = [((0, 0, -0.04), 0.2, 0.2), ((0, 0, 0.04), 0.2, 0.2)]
    m.loft(ring, 12, gold)
    for y in (0.041, -0.041):
        star = []
        for k in range(10):
            r = 0.12 if k % 2 == 0 else 0.05
            a = 2 * math.pi * k / 10
            star.append((r * math.sin(a), y, r * math.cos(a)))
        for k in range(10):
            tri = [(0, y, 0), star[k], star[(k + 1) % 10]]
            m.face([place(p) for p in (tri if y > 0 else list(reversed(tri)))], light)
    return grounded("Coin", m)


def standing_coin():
    return coin(True)


WHEEL_RADIUS = 0.45


def wheel_mesh():
    """A tyre with a hub on each face, its axle along x through its centre."""
    m = MeshBuilder()
    r = WHEEL_RADIUS
    m.loft([((-0.15, 0, 0), r, r), ((0.15, 0, 0), r, r)], 10, rgb("#2b2f3a"))
    for side in (1, -1):
        m.loft([((0.151 * side, 0, 0), 0.22, 0.22), ((0.17 * side, 0, 0), 0.2, 0.2)], 6,
               rgb("#c9ccd1"), caps=(False, True))
    return m


def car_wheel():
    return grounded("Wheel", wheel_mesh())


def car_wheel_clips():
    """A wheel on its own turns as the car it sits on does: the runner's car is drawn as a
    wheelless body and four of these, so that a wheel shot off flies away alone."""
    return car_clips(["Wheel"], body=None)


CAR_BODY_CLEARANCE = 0.35  # how high the body rides on its wheels


def car_body():
    """The car without its wheels, for a car whose wheels are objects of their own: set on the
    ground like every model, to be raised by its clearance where it rides on wheels."""
    name, mesh, _ = car()[0]
    return [(name, mesh, (0, -CAR_BODY_CLEARANCE, 0))]


def car_body_clips():
    """The body's states: standing, rocking on its springs as it drives, settling as it stops,
    and blown up: thrown a car's height into the air, it comes down on its side and stays."""
    def still(t):
        return {"Body": {"r": (0, 0, 0)}}

    def rolling(t):
        return {"Body": {"r": (0, 0, 0.6 * math.sin(2 * math.pi * t / 0.4)),
                         "t": (0, 0.02, 0)}}

    def settling(t):
        x = min(t / 1.2, 1.0)
        return {"Body": {"r": (2.5 * math.sin(math.pi * x) * (1 - x), 0, 0),
                         "t": (0, 0.1 * math.sin(math.pi * x), 0)}}

    def blown_up(t):
        x = min(t / 1.2, 1.0)
        up = math.sin(math.pi * min(x / 0.8, 1.0))
        roll = 90 * (1 - (1 - x) ** 2)
        tip = 25 * up
        # raised by what the roll and the tip would sink below the ground: on its side, the
        # body's half width (1.4) and its clearance are its height above it
        lift = ((1.45 + CAR_BODY_CLEARANCE) * math.sin(math.radians(roll))
                + 2.3 * math.sin(math.radians(tip)))
        return {"Body": {"r": (-tip, 0, roll), "t": (0, 2.4 * up + lift, 0)}}
    return [Clip("idle", 0.5, still, loop=True), Clip("parked", 0.5, still, loop=True),
            Clip("run", 0.4, rolling, loop=True), Clip("escape", 0.4, rolling, loop=True),
            Clip("lost", 1.2, settling), Clip("explosion", 1.2, blown_up)]


def car():
    """The runner's getaway car, 2.8 wide and 4.4 long: body, cabin, lamps and four wheels
    that turn (the parts that fly off it are their own models)."""
    body = MeshBuilder()
    red, dark, glass = rgb("#e74c3c"), rgb("#2b2f3a"), rgb("#9fd3f0")
    lamp, rear = rgb("#fff3c4"), rgb("#ff6a4a")
    body.box((0, 0.9, 0), (2.8, 0.8, 4.4), red, taper=0.96)
    body.box((0, 0.45, 0), (2.6, 0.2, 4.2), dark)
    body.box((0, 1.7, -0.3), (2.2, 0.8, 2.2), glass, taper=0.8)
    body.box((0, 2.12, -0.3), (1.8, 0.06, 1.8), red)
    for x in (-0.9, 0.9):
        body.box((x, 1.0, 2.21), (0.5, 0.25, 0.04), lamp)
        body.box((x, 1.0, -2.21), (0.5, 0.25, 0.04), rear)
    body.box((0, 0.75, 2.25), (2.4, 0.15, 0.12), dark)
    parts = [("Body", body, (0, 0, 0))]
    wheel = wheel_mesh()
    axle = -wheel.bounds()[0][1]
    for k, (x, z) in enumerate(((-1.3, 1.4), (1.3, 1.4), (-1.3, -1.4), (1.3, -1.4))):
        parts.append(("Wheel%d" % k, wheel, (x, axle, z)))
    return parts


def car_clips(wheels=tuple("Wheel%d" % k for k in range(4)), body="Body"):

    def still(t):
        return {w: {"r": (0, 0, 0)} for w in wheels}

    def rolling(t):  # a full turn of the wheels a loop, the body rocking on its springs
        out = {w: {"r": (360 * t / 0.4, 0, 0)} for w in wheels}
        if body:
            out[body] = {"r": (0, 0, 0.6 * math.sin(2 * math.pi * t / 0.4))}
        return out

    def coasting(t):  # the wheels slow to a stop over half a turn
        return {w: {"r": (180 * (1 - (1 - t / 1.2) ** 2), 0, 0)} for w in wheels}

    def explode(t):
        x = min(t / 0.5, 1.0)
        if not body:  # a wheel still on the car spins free as the car is thrown up
            return {w: {"r": (720 * x, 0, 0)} for w in wheels}
        return {body: {"r": (-15 * math.sin(math.pi * x), 0, 10 * x),
                       "t": (0, math.sin(math.pi * x) * 0.8, 0)}}
    return [Clip("idle", 0.5, still, loop=True), Clip("parked", 0.5, still, loop=True),
            Clip("run", 0.4, rolling, loop=True), Clip("escape", 0.4, rolling, loop=True),
            Clip("lost", 1.2, coasting), Clip("explosion", 0.8, explode)]


def car_spoiler():
    m = MeshBuilder()
    m.box((0, 0.05, 0), (2.6, 0.1, 0.8), rgb("#2b2f3a"), taper=0.95)
    for x in (-0.9, 0.9):
        m.box((x, -0.12, 0.1), (0.12, 0.3, 0.3), rgb("#2b2f3a"))
    return grounded("Spoiler", m)


def barn():
    """A red barn 10 m wide, 6 m to the ridge and 8 m deep: plank walls 3.7 m high with white
    corner boards, a dark pitched roof overhanging them, gables and a white door frame on the
    front (-z). The content stretches it to each barn's size."""
    m = MeshBuilder()
    red, dark_red, white, roof, ridge = (rgb("#a8322d"), rgb("#8c2824"), rgb("#f4fbff"),
                                         rgb("#4e4a47"), rgb("#3b3836"))
    w, d, wall, top = 10.0, 8.0, 3.72, 5.85
    m.box((0, wall / 2, 0), (w, wall, d), red)
    for x in (-w / 2, w / 2):  # corner boards
        for z in (-d / 2, d / 2):
            m.box((x, wall / 2, z), (0.3, wall, 0.3), white)
    for z, sign in ((-d / 2, -1), (d / 2, 1)):  # gables, facing out at each end
        tri = [(w / 2, wall, z), (0, top, z), (-w / 2, wall, z)]
        m.face(tri if sign > 0 else list(reversed(tri)), dark_red)
    # Each roof slope from the ridge down past the wall's top, 0.3 m thick.
    pitch = math.degrees(math.atan2(top - wall, w / 2))
    half = math.hypot(w / 2, top - wall) + 0.35
    for side in (-1, 1):
        cx = side * (w / 4 + 0.12)
        cy = (wall + top) / 2 - 0.02
        m.box((cx, cy, 0), (half, 0.3, d + 0.6), roof, rotation=(0, 0, -side * pitch))
    m.box((0, top + 0.1, 0), (0.4, 0.2, d + 0.7), ridge)
    # The door's white frame: two jambs and a lintel round where the content hangs the door.
    for x in (-1.9, 1.9):
        m.box((x, 1.45, -d / 2 - 0.05), (0.25, 2.9, 0.1), white)
    m.box((0, 2.9, -d / 2 - 0.05), (4.05, 0.25, 0.1), white)
    m.box((0, 3.3, -d / 2 - 0.05), (1.2, 0.6, 0.1), white)  # the hay loft hatch
    return grounded("Barn", m)


def well():
    """A stone well 2.2 m across and 1.2 m high with dark water inside, under a little pitched
    roof on two posts, 2.9 m to the top."""
    m = MeshBuilder()
    stone, stone2, water, wood, roof = (rgb("#8d8d8d"), rgb("#a5a5a8"), rgb("#2e5f7a"),
                                        rgb("#7a5230"), rgb("#8c2824"))
    sides, outer, inner = 12, 1.1, 0.8
    for k in range(sides):
        a0, a1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
        c0, s0, c1, s1 = math.cos(a0), math.sin(a0), math.cos(a1), math.sin(a1)
        for y0, y1, colour in ((0.0, 0.6, stone), (0.6, 1.2, stone2)):
            m.face([(outer * c0, y0, outer * s0), (outer * c0, y1, outer * s0),
                    (outer * c1, y1, outer * s1), (outer * c1, y0, outer * s1)], colour)
            m.face([(inner * c1, y0, inner * s1), (inner * c1, y1, inner * s1),
                    (inner * c0, y1, inner * s0), (inner * c0, y0, inner * s0)], colour)
        m.face([(inner * c0, 1.2, inner * s0), (inner * c1, 1.2, inner * s1),
                (outer * c1, 1.2, outer * s1), (outer * c0, 1.2, outer * s0)], stone2)
        m.face([(0, 0.8, 0), (inner * c1, 0.8, inner * s1), (inner * c0, 0.8, inner * s0)], water)
    for x in (-0.95, 0.95):
        m.box((x, 1.35, 0), (0.14, 1.4, 0.14), wood)
    m.box((0, 2.0, 0), (2.1, 0.1, 0.1), wood)
    for side in (-1, 1):
        m.box((side * 0.6, 2.45, 0), (1.5, 0.08, 1.5), roof, rotation=(0, 0, -side * 38))
    return [("Well", m, (0, 0, 0))]


def banner():
    """A finish banner 5.4 m long, 0.8 m high and 0.1 thick: a white cloth with two rows of
    black and white squares and a gold hem. The content stretches it to each arch."""
    m = MeshBuilder()
    white, black, gold = rgb("#ffffff"), rgb("#222222"), rgb("#f2b632")
    length, height, depth = 5.4, 0.8, 0.1
    m.box((0, 0.4, 0), (length, 0.6, depth * 0.8), white)
    for y in (0.05, 0.75):
        m.box((0, y, 0), (length, 0.1, depth), gold)
    cells = 18
    for k in range(cells):
        x0, x1 = -length / 2 + k * length / cells, -length / 2 + (k + 1) * length / cells
        for row, (y0, y1) in enumerate(((0.1, 0.4), (0.4, 0.7))):
            colour = black if (k + row) % 2 == 0 else white
            for z, flip in ((-depth / 2, False), (depth / 2, True)):
                quad = [(x0, y0, z), (x0, y1, z), (x1, y1, z), (x1, y0, z)]
                m.face(list(reversed(quad)) if flip else quad, colour)
    return [("Banner", m, (0, 0, 0))]


def beacon():
    """A goal beacon: a thin gold pole 6 m high and a pointer 1.4 m long above it, its tip
    down towards the goal."""
    m = MeshBuilder()
    gold, bright = rgb("#f2b632"), rgb("#ffd966")
    m.loft([((0, 0, 0), 0.06, 0.06), ((0, 6.0, 0), 0.06, 0.06)], 6, gold)
    m.cone((0, 7.4, 0), (0, 6.0, 0), 0.55, 8, bright)
    return [("Beacon", m, (0, 0, 0))]


def fight_ring():
    """The fight ring painted on the ground: a red disc 7 m across, 0.06 high, with a white
    band inside its rim and a yellow centre spot."""
    m = MeshBuilder()
    red, white, yellow = rgb("#d9534f"), rgb("#f4f1e8"), rgb("#f5d142")
    sides, h = 24, 0.06
    bands = ((0.0, 0.9, yellow), (0.9, 2.6, red), (2.6, 3.0, white), (3.0, 3.5, red))
    for k in range(sides):
        a0, a1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
        c0, s0, c1, s1 = math.cos(a0), math.sin(a0), math.cos(a1), math.sin(a1)
        for r0, r1, colour in bands:
            outer = [(r1 * c1, h, r1 * s1), (r1 * c0, h, r1 * s0)]
            if r0 == 0:
                m.face([(0, h, 0)] + outer, colour)
            else:
                m.face([(r0 * c0, h, r0 * s0), (r0 * c1, h, r0 * s1)] + outer, colour)
        m.face([(3.5 * c0, 0, 3.5 * s0), (3.5 * c0, h, 3.5 * s0), (3.5 * c1, h, 3.5 * s1),
                (3.5 * c1, 0, 3.5 * s1)], red)
    return [("Ring", m, (0, 0, 0))]


PROPS = {"tree": (tree, None), "round_tree": (round_tree, None), "rock": (rock, None),
         "cave": (cave, None), "fence": (fence, None), "ramp": (ramp, None),
         "gate_post": (gate_post, None), "door": (door, None), "barrel": (barrel, None),
         "wood_barrel": (wood_barrel, None), "barrel_stave": (barrel_stave, None), "crate": (crate, None),
         "crate_piece": (crate_piece, None), "brick": (brick, None),
         "pedestal": (pedestal, None), "heart": (heart, heart_clips), "coin": (coin, None),
         "standing_coin": (standing_coin, None), "bush": (bush, None),
         "melon": (melon, None),
         "car": (car, car_clips), "car_spoiler": (car_spoiler, None),
         "car_wheel": (car_wheel, car_wheel_clips), "car_body": (car_body, car_body_clips),
         "barrel_blue": (barrel_blue, None), "barrel_yellow": (barrel_yellow, None),
         "barn": (barn, None), "well": (well, None), "banner": (banner, None),
         "beacon": (beacon, None), "fight_ring": (fight_ring, None)}
