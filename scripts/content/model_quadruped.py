"""Four-legged animals (and the raptor, which walks on its hind legs) from a species' few
numbers: the skeleton (root, spine of three, neck, head, tail of four, two joints a leg), the
flat-shaded body wrapped in the coat texture, the species' features (horns, antlers, tusks,
mane, beard...) and the clips: idle, walk and run with leg phases, head and tail that follow,
jump, attack (a bite or a head-butt), hurt (a flinch) and die (a fall that ends lying down).
"""
import math

from model_geometry import MeshBuilder, add, chain_bind, lerp, mul, rotate_euler
from model_rig import Clip, Skeleton, centre_on_origin
from model_texture import BODY, HEAD, LEGS, NECK, PALETTE, TAIL

LEGS_NAMES = ("fl", "fr", "hl", "hr")  # front left, front right, hind left, hind right
# An attack lasts half a second and strikes at 0.2 s, as the animal controller has it by
# default: the jaws or the head arrive when the game applies the hit.
ATTACK, STRIKE = 0.5, 0.2


# The numbers a species gives, and those it must give.
REQUIRED = {"length", "height", "girth", "head", "snout", "neck", "neck_girth", "tail", "leg",
            "coats"}
OPTIONAL = {"antler_size", "arch", "attack", "belly", "biped", "ears", "extra_clips", "features",
            "fixed", "head_pitch", "hip_girth", "hoof", "horn_size", "nose", "run_gait",
            "run_period", "solid", "stance", "stride", "tail_tuft", "thigh", "walk_period",
            "withers"}
EARS = ("pointed", "round", "side", "droop", "none")
GAITS = ("walk", "trot", "gallop", "biped")
LIKE = ("lie", "hop")


def _ease(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3 - 2 * x)


def check_species(name, s, builder):
    """One clear message for a species entry the builder cannot make."""
    def bad(what):
        raise ValueError("species %s: %s" % (name, what))
    if REQUIRED - set(s):
        bad("lacks %s" % ", ".join(sorted(REQUIRED - set(s))))
    if set(s) - REQUIRED - OPTIONAL:
        bad("has unknown %s" % ", ".join(sorted(set(s) - REQUIRED - OPTIONAL)))
    for feature in s.get("features", ()):
        if not callable(getattr(builder, "_" + feature, None)) or feature.startswith("_"):
            bad("has no feature %r" % feature)
    if s.get("ears", "pointed") not in EARS:
        bad("ears %r is not one of %s" % (s["ears"], ", ".join(EARS)))
    if s.get("run_gait", "gallop") not in GAITS:
        bad("run_gait %r is not one of %s" % (s["run_gait"], ", ".join(GAITS)))
    if s.get("attack", "bite") not in ("bite", "butt"):
        bad("attack %r is neither bite nor butt" % s["attack"])
    for clip, like in s.get("extra_clips", {}).items():
        if like not in LIKE:
            bad("clip %s is like %r, not one of %s" % (clip, like, ", ".join(LIKE)))
    if not s["coats"]:
        bad("has no coat")


class Quadruped:
    """`s` is the species' parameters (model_animals); sizes in metres, angles in degrees."""

    def __init__(self, s, name="animal"):
        check_species(name, s, type(self))
        self.s = s
        self.skeleton = Skeleton()
        self.mesh = MeshBuilder(PALETTE)
        self._place_joints()
        self._build_mesh()
        centre_on_origin(self.skeleton, self.mesh)

    # Skeleton ---------------------------------------------------------------------------------

    def _place_joints(self):
        s, k = self.s, self.skeleton
        half = s["length"] / 2
        y = s["height"]
        rx, ry = s["girth"]
        k.joint("root", None, (0, 0, 0))
        k.joint("hips", "root", (0, y, -half * 0.75))
        k.joint("spine", "hips", (0, y + s.get("arch", 0.0), 0))
        k.joint("chest", "spine", (0, y + s.get("withers", 0.0), half * 0.75))
        neck_len, neck_rise = s["neck"]
        base = (0, y + ry * 0.35, half * 0.95)
        top = add(base, rotate_euler((0, 0, neck_len), -neck_rise))
        k.joint("neck", "chest", base)
        k.joint("head", "neck", top)
        tail_len, tail_radius, droop = s["tail"]
        at = (0, y + ry * 0.45, -half * 1.0)
        k.joint("tail0", "hips", at)
        step = tail_len / 4
        for i in range(1, 4):
            angle = droop * (0.6 + 0.25 * i)
            at = add(at, rotate_euler((0, 0, -step), -angle))
            k.joint("tail%d" % i, "tail%d" % (i - 1), at)
        self.tail_end = add(at, rotate_euler((0, 0, -step), -droop * 1.6))
        biped = s.get("biped", False)
        for leg in LEGS_NAMES:
            side = 1 if leg[1] == "l" else -1
            front = leg[0] == "f"
            z = half * (0.8 if front else -0.75)
            x = side * rx * s.get("stance", 0.6)
            top_y = y - ry * 0.25 + (s.get("withers", 0.0) if front else 0)
            if biped and front:  # small arms under the chest
                knee = (x * 1.2, top_y - ry * 0.9, z + 0.12)
            else:
                knee = (x, top_y * 0.45, z + (0.02 if front else -0.04))
            k.joint("%s_upper" % leg, "chest" if front else "hips", (x, top_y, z))
            k.joint("%s_lower" % leg, "%s_upper" % leg, knee)

    # Mesh -------------------------------------------------------------------------------------

    def paint(self, part):
        """The coat region a part wraps, or the solid cell the species gives it instead."""
        solid = self.s.get("solid", {}).get(part)
        return (solid, None) if solid else ("coat", {"body": BODY, "head": HEAD, "neck": NECK,
                                                     "legs": LEGS, "tail": TAIL}[part])

    def _build_mesh(self):
        s, k, m = self.s, self.skeleton, self.mesh
        half = s["length"] / 2
        rx, ry = s["girth"]
        hx, hy = s.get("hip_girth", (rx * 0.9, ry * 0.9))
        y = s["height"]
        sides = 8
        paint, rect = self.paint("body")
        spine = [k["hips"], k["spine"], k["chest"]]
        wither = s.get("withers", 0.0)
        m.loft([((0, y + 0.02, -half * 1.05), hx * 0.55, hy * 0.55),
                ((0, y, -half * 0.8), hx, hy),
                ((0, y + s.get("arch", 0.0) - ry * 0.05, 0), rx * s.get("belly", 1.0),
                 ry * s.get("belly", 1.0)),
                ((0, y + wither, half * 0.7), rx, ry),
                ((0, y + wither + ry * 0.1, half * 1.05), rx * 0.6, ry * 0.65)],
               sides, paint, chain_bind(spine), rect)
        # neck: from inside the chest to the head
        neck_r = s["neck_girth"]
        paint, rect = self.paint("neck")
        base, top = k.rest[k["neck"]], k.rest[k["head"]]
        m.loft([(lerp(base, top, -0.25), neck_r * 1.3, neck_r * 1.4),
                (lerp(base, top, 0.5), neck_r, neck_r * 1.1),
                (top, neck_r * 0.85, neck_r * 0.95)], 6, paint,
               chain_bind([k["chest"], k["neck"], k["head"]]), rect)
        self._head()
        self._legs()
        self._tail()
        for feature in s.get("features", ()):
            getattr(self, "_" + feature)()

    def _head_point(self, forward, up=0.0, side=0.0):
        """A point of the head: `forward` along the muzzle from the head joint."""
        s = self.s
        pitch = s.get("head_pitch", 20)
        at = self.skeleton.rest[self.skeleton["head"]]
        return add(at, rotate_euler((side, up, forward), pitch))

    def _head(self):
        s, m = self.s, self.mesh
        length, hw, hh = s["head"]
        snout_len, snout_size = s["snout"]
        head = [(self.skeleton["head"], 1.0)]
        paint, rect = self.paint("head")
        rings = [(self._head_point(-hw * 0.6), hw * 0.6, hh * 0.6),
                 (self._head_point(0.0), hw, hh),
                 (self._head_point(length * 0.5), hw * 0.95, hh * 0.9),
                 (self._head_point(length * 0.5 + snout_len, -hh * 0.2), hw * snout_size,
                  hh * snout_size * 0.8),
                 (self._head_point(length * 0.5 + snout_len * 1.25, -hh * 0.25),
                  hw * snout_size * 0.7, hh * snout_size * 0.55)]
        m.loft(rings, 6, paint, lambda t: head, rect)
        # eyes, nose
        for side in (1, -1):
            eye = self._head_point(length * 0.38, hh * 0.35, side * hw * 0.92)
            m.box(eye, (0.03, hh * 0.3, hh * 0.3), "eye", head)
        nose = self._head_point(length * 0.5 + snout_len * 1.27, -hh * 0.1)
        m.box(nose, (hw * snout_size * 0.8, hh * 0.25, 0.03), s.get("nose", "nose"), head)
        ears = s.get("ears", "pointed")
        for side in (1, -1):
            root = self._head_point(length * 0.05, hh * 0.8, side * hw * 0.6)
            if ears == "round":
                tip = add(root, (side * 0.02, hh * 0.55, -0.02))
                m.loft([(root, hw * 0.28, 0.04), (tip, hw * 0.18, 0.025)], 4, "coat2", lambda t:
                       head)
            elif ears == "side":  # goats, cows, sheep: ears out to the side
                tip = add(root, (side * hw * 1.3, -hh * 0.2, -0.04))
                m.loft([(root, hh * 0.22, 0.05), (tip, hh * 0.05, 0.02)], 4, "coat", lambda t:
                       head)
            elif ears == "droop":
                tip = add(root, (side * hw * 0.6, -hh * 0.9, 0.05))
                m.loft([(root, hh * 0.3, 0.05), (tip, hh * 0.15, 0.03)], 4, "coat", lambda t:
                       head)
            elif ears == "pointed":
                tip = add(root, (side * hw * 0.15, hh * 1.0, -0.05))
                m.loft([(root, hw * 0.3, 0.05), (tip, 0.0, 0.0)], 4, "coat", lambda t: head)

    def _legs(self):
        s, k, m = self.s, self.skeleton, self.mesh
        thick = s["leg"]
        paint, rect = self.paint("legs")
        for leg in LEGS_NAMES:
            upper, lower = k["%s_upper" % leg], k["%s_lower" % leg]
            top, knee = k.rest[upper], k.rest[lower]
            front = leg[0] == "f"
            if s.get("biped") and front:
                hand = add(knee, (0, -0.05, 0.12))
                m.loft([(top, thick * 0.5, thick * 0.5), (knee, thick * 0.35, thick * 0.35),
                        (hand, thick * 0.2, thick * 0.2)], 4, paint,
                       chain_bind([upper, lower]), rect)
                continue
            bulk = s.get("thigh", 1.6 if not front else 1.3)
            foot = (knee[0], 0.0, knee[2] + (0.03 if front else 0.06))
            ankle = lerp(knee, foot, 0.75)
            m.loft([(add(top, (0, thick * 1.2, 0)), thick * bulk, thick * bulk * 1.3),
                    (lerp(top, knee, 0.5), thick * bulk * 0.9, thick * bulk * 1.1),
                    (knee, thick * 0.8, thick * 0.85), (ankle, thick * 0.6, thick * 0.6),
                    (add(foot, (0, thick * 0.7, 0)), thick * 0.65, thick * 0.65)],
                   6, paint, lambda t, u=upper, lw=lower: [(u, 1.0)] if t < 0.3 else
                   [(lw, 1.0)] if t > 0.6 else [(u, 0.5), (lw, 0.5)], rect, caps=(True, False))
            m.loft([(add(foot, (0, thick * 0.7, 0)), thick * 0.7, thick * 0.7),
                    (foot, thick * 0.8, thick * 0.85)], 6,
                   s.get("hoof", "hoof"), lambda t, lw=lower: [(lw, 1.0)])

    def _tail(self):
        s, k, m = self.s, self.skeleton, self.mesh
        _, radius, _ = s["tail"]
        joints = [k["tail%d" % i] for i in range(4)]
        points = [k.rest[j] for j in joints] + [self.tail_end]
        paint, rect = self.paint("tail")
        rings = [(p, radius * (1.0 - 0.5 * i / 4), radius * (1.0 - 0.5 * i / 4))
                 for i, p in enumerate(points)]
        m.loft(rings, 5, paint, chain_bind(joints + [joints[-1]]), rect)
        if s.get("tail_tuft"):
            m.loft([(lerp(points[-2], points[-1], 0.6), radius * 1.3, radius * 1.3),
                    (add(points[-1], (0, -radius * 3, -radius)), 0.0, 0.0)], 5, s["tail_tuft"],
                   lambda t: [(joints[-1], 1.0)])

    # Features ---------------------------------------------------------------------------------

    def _curve(self, points, radius, paint, bind, sides=5):
        rings = [(p, radius * (1 - i / len(points)), radius * (1 - i / len(points)))
                 for i, p in enumerate(points)]
        rings[-1] = (points[-1], 0.0, 0.0)
        self.mesh.loft(rings, sides, paint, lambda t: bind)

    def _horns(self):
        """Goat horns: curving up and back from the brow."""
        length, hw, hh = self.s["head"]
        head = [(self.skeleton["head"], 1.0)]
        size = self.s.get("horn_size", 0.25)
        for side in (1, -1):
            # in the head's frame, pitched down: sweep well back to read as swept back
            pts = [self._head_point(length * 0.1 - size * (1.3 * (1 - math.cos(a)) + 0.5 * a),
                                    hh * 0.7 + size * math.sin(a) * 0.9,
                                    side * (hw * 0.35 + size * 0.2 * a))
                   for a in (0.0, 0.5, 1.0, 1.5, 2.0)]
            self._curve(pts, hw * 0.3, "horn", head)

    def _short_horns(self):
        """Cattle horns: out to the side and up."""
        length, hw, hh = self.s["head"]
        head = [(self.skeleton["head"], 1.0)]
        for side in (1, -1):
            a = self._head_point(length * 0.05, hh * 0.85, side * hw * 0.5)
            pts = [a, add(a, (side * hw * 0.6, 0.03, 0)), add(a, (side * hw * 0.9, hh * 0.5,
                                                                   0.02))]
            self._curve(pts, hw * 0.16, "horn", head)

    def _beard(self):
        length, hw, hh = self.s["head"]
        head = [(self.skeleton["head"], 1.0)]
        # long and full enough to show under the chin at the size the game draws a goat
        chin = self._head_point(length * 0.55, -hh * 0.7)
        self.mesh.loft([(chin, hw * 0.4, hw * 0.32), (add(chin, (0, -hh * 2.1, -0.05)), 0.0,
                                                      0.0)], 4, "mane", lambda t: head)

    def _antlers(self):
        length, hw, hh = self.s["head"]
        head = [(self.skeleton["head"], 1.0)]
        size = self.s.get("antler_size", 0.45)
        for side in (1, -1):
            base = self._head_point(length * 0.1, hh * 0.8, side * hw * 0.4)
            mid = add(base, (side * size * 0.35, size * 0.55, -size * 0.15))
            tip = add(mid, (side * size * 0.2, size * 0.5, -size * 0.2))
            self._curve([base, mid, tip], 0.03, "horn", head, 4)
            for f, reach in ((0.5, (0.0, 0.3, 0.25)), (0.9, (side * 0.12, 0.25, 0.15))):
                on = lerp(base, mid, f) if f < 0.7 else lerp(mid, tip, 0.4)
                self._curve([on, add(on, mul(reach, size))], 0.022, "horn", head, 4)

    def _tusks(self):
        length, hw, hh = self.s["head"]
        snout_len, _ = self.s["snout"]
        head = [(self.skeleton["head"], 1.0)]
        for side in (1, -1):
            root = self._head_point(length * 0.5 + snout_len * 0.9, -hh * 0.35, side * hw * 0.5)
            pts = [root, add(root, (side * 0.05, 0.06, 0.03)), add(root, (side * 0.04, 0.14,
                                                                           -0.01))]
            self._curve(pts, 0.03, "white", head, 4)

    def _nose_horn(self):
        length, hw, hh = self.s["head"]
        snout_len, _ = self.s["snout"]
        head = [(self.skeleton["head"], 1.0)]
        root = self._head_point(length * 0.5 + snout_len * 0.95, hh * 0.45)
        self._curve([root, add(root, (0, 0.22, 0.08)), add(root, (0, 0.4, 0.0))], hw * 0.3,
                    "horn", head)
        back = self._head_point(length * 0.5 + snout_len * 0.4, hh * 0.7)
        self._curve([back, add(back, (0, 0.16, -0.02))], hw * 0.18, "horn", head)

    def _mane(self):
        """A crest of hair along the top of the neck, and a forelock."""
        k = self.skeleton
        base, top = k.rest[k["neck"]], k.rest[k["head"]]
        r = self.s["neck_girth"]
        for i in range(5):
            f = (i + 0.2) / 5
            at = add(lerp(base, top, f), (0, r * 0.9, -r * 0.5))
            bind = [(k["neck"], 1.0 - f), (k["head"], f)]
            self.mesh.box(add(at, (0, r * 0.3, -r * 0.3)), (r * 0.5, r * 1.0, r * 1.3), "mane",
                          bind, rotation=(-30, 0, 0))

    def _wool(self):
        """Tufts of fleece over the back and flanks, and a cap of it on the head."""
        s, k = self.s, self.skeleton
        rx, ry = s["girth"]
        half = s["length"] / 2
        for i in range(4):
            z = -half * 0.85 + i * half * 0.58
            bind = chain_bind([k["hips"], k["spine"], k["chest"]])(i / 3)
            for j, side in enumerate((-1, 0, 1)):
                lift = ry * (0.55 if side else 0.85) + 0.02 * ((i + j) % 2)
                at = (side * rx * 0.8, s["height"] + lift, z + 0.04 * side)
                self.mesh.lump(at, (rx * 0.5, ry * 0.45, half * 0.36), "coat", bind)
        length, hw, hh = s["head"]
        self.mesh.lump(self._head_point(length * 0.1, hh * 0.75), (hw * 0.9, hh * 0.45, hw),
                       "coat", [(k["head"], 1.0)])

    def _snout_disc(self):
        length, hw, hh = self.s["head"]
        snout_len, size = self.s["snout"]
        head = [(self.skeleton["head"], 1.0)]
        tip = self._head_point(length * 0.5 + snout_len * 1.25, -hh * 0.25)
        m = self.mesh
        m.loft([(tip, hw * size * 0.75, hh * size * 0.6),
                (self._head_point(length * 0.5 + snout_len * 1.45, -hh * 0.25),
                 hw * size * 0.75, hh * size * 0.6)], 8, "pink", lambda t: head)

    def _mane_tail(self):
        """A long hair tail: a second, fuller tube along the tail."""
        k = self.skeleton
        joints = [k["tail%d" % i] for i in range(4)]
        points = [k.rest[j] for j in joints] + [add(self.tail_end, (0, -0.25, -0.05))]
        r = self.s["tail"][1] * 2.2
        rings = [(p, r * (0.6 + 0.3 * i / 4), r * (0.6 + 0.3 * i / 4)) for i, p in
                 enumerate(points)]
        self.mesh.loft(rings, 5, "mane", chain_bind(joints + [joints[-1]]))

    def _jaws(self):
        """The raptor's teeth: a row of white points along the muzzle."""
        length, hw, hh = self.s["head"]
        snout_len, size = self.s["snout"]
        head = [(self.skeleton["head"], 1.0)]
        for side in (1, -1):
            for i in range(3):
                at = self._head_point(length * 0.5 + snout_len * (0.3 + 0.3 * i), -hh * 0.45,
                                      side * hw * size * 0.85)
                self.mesh.cone(at, add(at, (0, -0.05, 0.01)), 0.015, 3, "white", head)

    # Clips ------------------------------------------------------------------------------------

    def clips(self):
        s = self.s
        walk_t, run_t = s.get("walk_period", 1.0), s.get("run_period", 0.55)
        walk = "biped" if s.get("biped") else "walk"
        out = [Clip("idle", 3.0, self._idle, loop=True),
               Clip("walk", walk_t, lambda t: self._gait(t / walk_t, walk), loop=True),
               Clip("run", run_t, lambda t: self._gait(t / run_t, s.get("run_gait", "gallop")),
                    loop=True),
               Clip("jump", 0.8, self._jump),
               Clip("attack", ATTACK, self._butt if s.get("attack") == "butt" else self._bite),
               Clip("hurt", 0.4, self._hurt),
               Clip("die", 1.2, self._die)]
        for extra, like in s.get("extra_clips", {}).items():
            out.append(self._extra(extra, like))
        return out

    def _extra(self, name, like):
        """A clip a scene's animator asks for beyond the common set, made like `like`."""
        if like == "lie":  # lying down injured: the end of the fall, breathing
            return Clip(name, 2.0, lambda t: self._lying(math.sin(t / 2.0 * 2 * math.pi)),
                        loop=True)
        if like == "hop":  # a happy hop on the spot
            return Clip(name, 0.8, lambda t: self._hop(t / 0.8), loop=True)
        raise ValueError("no clip like %s" % like)

    def _tail_wave(self, phase, amount, lift=0.0):
        """The tail swinging side to side in a wave that runs to its tip, raised by `lift`
        degrees a joint (lowered when negative)."""
        return {"tail%d" % i: {"r": (lift, amount * math.sin(2 * math.pi * phase - 0.7 * i), 0)}
                for i in range(4)}

    def _idle(self, t):
        p = t / 3.0
        breathe = math.sin(2 * math.pi * p * 2)
        pose = self._tail_wave(p, 12)
        pose["chest"] = {"r": (breathe * 1.5, 0, 0)}
        pose["neck"] = {"r": (breathe * -2, 8 * math.sin(2 * math.pi * p), 0)}
        pose["head"] = {"r": (3 * math.sin(2 * math.pi * p * 2 + 1), 10 * math.sin(2 * math.pi *
                                                                                 p), 0)}
        return pose

    def _gait(self, p, style):
        s = self.s
        phases = {"walk": (0.25, 0.75, 0.0, 0.5), "trot": (0.0, 0.5, 0.5, 0.0),
                  "gallop": (0.5, 0.6, 0.0, 0.1), "biped": (0.0, 0.5, 0.0, 0.5)}[style]
        fast = style != "walk"
        swing = s.get("stride", 28) * (1.35 if fast else 1.0)
        pose = {}
        biped = s.get("biped", False)
        for leg, phase in zip(LEGS_NAMES, phases):
            a = 2 * math.pi * (p + phase)
            if biped and leg[0] == "f":
                pose["%s_upper" % leg] = {"r": (-20 + 8 * math.sin(a), 0, 0)}
                pose["%s_lower" % leg] = {"r": (-40, 0, 0)}
                continue
            pose["%s_upper" % leg] = {"r": (-swing * math.sin(a), 0, 0)}
            fold = max(0.0, math.cos(a)) * swing * (1.6 if fast else 1.2)
            pose["%s_lower" % leg] = {"r": (fold if leg[0] == "f" else -fold * 0.3 + fold * 0.9,
                                            0, 0)}
        bob = s["height"] * (0.05 if fast else 0.025)
        pose["root"] = {"r": (0, 0, 0), "t": (0, -bob * (1 - math.cos(4 * math.pi * p)) / 2, 0)}
        flex = 6 * math.sin(2 * math.pi * p) if style == "gallop" else 0
        pose["spine"] = {"r": (flex, 0, 0)}
        pose["chest"] = {"r": (-flex, 0, 0)}
        nod = (5 if fast else 3) * math.sin(4 * math.pi * p)
        pose["neck"] = {"r": (-nod, 0, 0)}
        pose["head"] = {"r": (nod * 0.6, 0, 0)}
        pose.update(self._tail_wave(p, 10 if fast else 14, 6 if fast else 0))
        return pose

    def _jump(self, t):
        x = t / 0.8
        crouch = _ease(x / 0.25) * (1 - _ease((x - 0.25) / 0.15))
        air = math.sin(math.pi * min(max((x - 0.3) / 0.5, 0), 1))
        land = _ease((x - 0.8) / 0.1) * (1 - _ease((x - 0.9) / 0.1))
        h = self.s["height"]
        dip = -(crouch + land) * 0.04 * h
        pose = {"root": {"r": (-8 * air, 0, 0), "t": (0, dip + air * 0.25 * h, 0)}}
        for leg in LEGS_NAMES:
            front = leg[0] == "f"
            fold = 50 * air + 30 * (crouch + land)
            pose["%s_upper" % leg] = {"r": ((-1 if front else 1) * 35 * air +
                                            (crouch + land) * (-15 if front else 20), 0, 0)}
            pose["%s_lower" % leg] = {"r": (fold if front else -fold * 0.5, 0, 0)}
        pose["neck"] = {"r": (-10 * air, 0, 0)}
        pose.update(self._tail_wave(0.0, 0, 12 * air))
        return pose

    def _bite(self, t):
        """Gather, lunge so the jaws arrive at the strike, recover."""
        x, hit = t / ATTACK, STRIKE / ATTACK
        gather = _ease(x / (hit * 0.6)) * (1 - _ease((x - hit * 0.6) / (hit * 0.25)))
        lunge = _ease((x - hit * 0.6) / (hit * 0.4)) * (1 - _ease((x - hit - 0.1) / 0.5))
        reach = self.s["length"] * 0.18
        pose = {"root": {"r": (0, 0, 0), "t": (0, -0.04 * gather, reach * lunge - 0.05 * gather)},
                "neck": {"r": (-15 * gather + 20 * lunge, 0, 0)},
                "head": {"r": (-20 * gather + 10 * lunge, 0, 0)},
                "fl_upper": {"r": (-25 * lunge, 0, 0)}, "fr_upper": {"r": (-25 * lunge, 0, 0)},
                "hl_upper": {"r": (20 * lunge, 0, 0)}, "hr_upper": {"r": (20 * lunge, 0, 0)}}
        pose.update(self._tail_wave(0.0, 0, 8 * lunge))
        return pose

    def _butt(self, t):
        """Lower the head and rear back, then drive forward head first to meet the strike."""
        x, hit = t / ATTACK, STRIKE / ATTACK
        lower = _ease(x / (hit * 0.7)) * (1 - _ease((x - hit - 0.2) / 0.4))
        back = _ease(x / (hit * 0.6)) * (1 - _ease((x - hit * 0.6) / (hit * 0.4)))
        drive = _ease((x - hit * 0.6) / (hit * 0.4)) * (1 - _ease((x - hit - 0.1) / 0.5))
        reach = self.s["length"] * 0.25
        return {"root": {"r": (0, 0, 0), "t": (0, 0, reach * drive - 0.12 * back)},
                "neck": {"r": (35 * lower, 0, 0)}, "head": {"r": (25 * lower, 0, 0)},
                "hl_upper": {"r": (25 * drive, 0, 0)}, "hr_upper": {"r": (25 * drive, 0, 0)}}

    def _hurt(self, t):
        """A flinch: the body jerks back and aside, the head up, and settles."""
        x = t / 0.4
        hit = _ease(x / 0.15) * (1 - _ease((x - 0.15) / 0.85))
        return {"root": {"r": (0, 0, 5 * hit), "t": (0, 0, -0.12 * hit)},
                "chest": {"r": (-6 * hit, 0, 0)},
                "neck": {"r": (-25 * hit, 0, 0)}, "head": {"r": (-15 * hit, 12 * hit, 0)},
                "spine": {"r": (0, 10 * hit, 0)}, **self._tail_wave(0.0, 0, -20 * hit)}

    def _lying_pose(self, amount, breathe=0.0):
        """Fallen onto the left side: turned a quarter about the length and lowered so the
        flank rests on the ground, legs slack."""
        s = self.s
        h, (rx, _) = s["height"], s["girth"]
        pose = {"root": {"r": (0, 0, 88 * amount),
                         "t": (h * 0.55 * amount, rx * 0.9 * amount, 0)},
                "neck": {"r": (10 * amount, 0, -20 * amount)},
                "head": {"r": (10 * amount, 0, -15 * amount)},
                "chest": {"r": (breathe * 1.5, 0, 0)}}
        for leg in LEGS_NAMES:
            pose["%s_upper" % leg] = {"r": ((-25 if leg[0] == "f" else 25) * amount, 0, 0)}
            pose["%s_lower" % leg] = {"r": (20 * amount, 0, 0)}
        pose.update(self._tail_wave(0.0, 0, 5 * amount))
        return pose

    def _die(self, t):
        x = t / 1.2
        buckle = _ease(x / 0.3)
        fall = _ease((x - 0.2) / 0.6)
        pose = self._lying_pose(fall)
        sink = 0.12 * self.s["height"] * buckle * (1 - fall)
        pose["root"]["t"] = (pose["root"]["t"][0], pose["root"]["t"][1] - sink, 0)
        for leg in LEGS_NAMES:
            r = pose["%s_lower" % leg]["r"]
            pose["%s_lower" % leg] = {"r": (r[0] + 30 * buckle * (1 - fall), 0, 0)}
        return pose

    def _lying(self, breathe):
        return self._lying_pose(1.0, breathe)

    def _hop(self, p):
        lift = math.sin(math.pi * p)
        pose = {"root": {"r": (-6 * lift, 0, 0), "t": (0, lift * 0.2 * self.s["height"], 0)}}
        for leg in LEGS_NAMES:
            pose["%s_lower" % leg] = {"r": ((30 if leg[0] == "f" else -15) * lift, 0, 0)}
        pose.update(self._tail_wave(p, 20, 20))
        return pose
