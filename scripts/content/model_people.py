"""Two-legged people: the runner's squad members (six looks), its enemies and its boss. A
person has hips, a spine of two, a head, two joints an arm and two a leg; clips idle, walk, run,
jump, attack (a shot, or a swing for those without a gun), hurt and die (a fall onto the back).

Parameters: `height` to the top of the head, `build` the half width of the shoulders, `gun` a
pistol in the right hand, `horns` and `eyes` for the boss, `arms_out` for a wide stance and
`reach` for long arms.
"""
import math

from model_geometry import MeshBuilder, add, chain_bind, lerp
from model_rig import Clip, Skeleton, centre_on_origin
from model_texture import BODY, LEGS, PALETTE


def _ease(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3 - 2 * x)


PEOPLE = {
    "squad_member": dict(height=1.6, build=0.2, gun=True, cap=True,
                         coats=["RunnerSkin%d" % k for k in range(6)]),
    "runner_enemy": dict(height=2.0, build=0.3, belly=1.25, horns=0.12,
                         coats=["RunnerEnemy"]),
    # the boss fills a wall of lanes: short legs, a huge chest, arms spread wide
    "runner_boss": dict(height=2.6, build=0.7, belly=1.4, horns=0.5, eyes=0.16, arms_out=80,
                        reach=1.8, legs=0.3, coats=["RunnerBoss"], fixed={"accent": "#ffe066"},
                        extra_clips={"death": "die"}),
}


class Person:
    def __init__(self, p):
        self.p = p
        self.skeleton = Skeleton()
        self.mesh = MeshBuilder(PALETTE)
        self._place_joints()
        self._build_mesh()
        centre_on_origin(self.skeleton, self.mesh)

    def _place_joints(self):
        p, k = self.p, self.skeleton
        h, w = p["height"], p["build"]
        self.hip_y = h * p.get("legs", 0.47)
        self.shoulder_y = h * 0.8
        k.joint("root", None, (0, 0, 0))
        k.joint("hips", "root", (0, self.hip_y, 0))
        k.joint("spine", "hips", (0, lerp((self.hip_y,), (self.shoulder_y,), 0.45)[0], 0))
        k.joint("chest", "spine", (0, self.shoulder_y - h * 0.05, 0))
        k.joint("head", "chest", (0, h * 0.84, 0))
        for side, tag in ((1, "l"), (-1, "r")):
            k.joint("arm_%s_upper" % tag, "chest", (side * w * 1.1, self.shoulder_y, 0))
            k.joint("arm_%s_lower" % tag, "arm_%s_upper" % tag,
                    (side * w * 1.15, self.shoulder_y - h * 0.17 * p.get("reach", 1.0), 0))
            k.joint("leg_%s_upper" % tag, "hips", (side * w * 0.5, self.hip_y, 0))
            k.joint("leg_%s_lower" % tag, "leg_%s_upper" % tag,
                    (side * w * 0.5, self.hip_y * 0.5, 0.01))

    def _build_mesh(self):
        p, k, m = self.p, self.skeleton, self.mesh
        h, w = p["height"], p["build"]
        belly = p.get("belly", 1.0)
        torso = chain_bind([k["hips"], k["spine"], k["chest"]])
        m.loft([((0, self.hip_y - h * 0.04, 0), w * 0.85, w * 0.55),
                ((0, self.hip_y + h * 0.08, 0), w * 0.9 * belly, w * 0.6 * belly),
                ((0, self.shoulder_y - h * 0.06, 0), w * 1.1, w * 0.62),
                ((0, self.shoulder_y + h * 0.02, 0), w * 0.9, w * 0.5),
                ((0, h * 0.83, 0), w * 0.35, w * 0.3)], 8, "coat", torso, BODY)
        head = [(k["head"], 1.0)]
        r = h * 0.075
        top = h - (r * 0.4 if p.get("cap") else 0)
        m.loft([((0, h * 0.82, 0), r * 0.6, r * 0.6), ((0, h * 0.86, 0), r * 1.0, r * 1.05),
                ((0, lerp((h * 0.86,), (top,), 0.6)[0], 0), r * 1.05, r * 1.1),
                ((0, top, 0), r * 0.6, r * 0.65)], 7, "skin", lambda t: head)
        for side in (1, -1):
            eye = (side * r * 0.4, h * 0.905, r * 1.0)
            size = p.get("eyes", 0.0)
            if size:
                m.box(add(eye, (side * size * 0.5, 0, size * 0.2)), (size * 1.4, size, 0.04),
                      "accent", head)
            else:
                m.box(eye, (r * 0.2, r * 0.25, 0.03), "eye", head)
        if p.get("cap"):
            m.loft([((0, top - r * 0.1, 0), r * 1.15, r * 1.2), ((0, top + r * 0.5, 0),
                                                                 r * 1.0, r * 1.05)],
                   7, "coat", lambda t: head, (0.2, 0.05, 0.4, 0.1))
            m.box((0, top - r * 0.05, r * 1.3), (r * 1.6, r * 0.15, r * 0.9), "coat2", head)
        if p.get("horns"):
            size = p["horns"]
            for side in (1, -1):
                base = (side * r * 0.7, h * 0.95, 0)
                mid = add(base, (side * size * 0.5, size * 0.6, 0))
                m.loft([(base, size * 0.25, size * 0.25), (mid, size * 0.15, size * 0.15),
                        (add(mid, (side * size * 0.1, size * 0.6, 0)), 0.0, 0.0)], 5, "horn",
                       lambda t: head)
        for side, tag in ((1, "l"), (-1, "r")):
            upper, lower = k["arm_%s_upper" % tag], k["arm_%s_lower" % tag]
            a, b = k.rest[upper], k.rest[lower]
            hand = add(b, (side * w * 0.05, -h * 0.16 * p.get("reach", 1.0), 0.02))
            thick = w * 0.28 * (1.2 if p.get("horns") else 1.0)
            m.loft([(add(a, (0, thick * 0.6, 0)), thick * 1.1, thick * 1.1),
                    (b, thick * 0.9, thick * 0.9), (hand, thick * 0.75, thick * 0.75)], 6,
                   "coat", chain_bind([upper, lower]), LEGS, caps=(True, False))
            m.loft([(hand, thick * 0.8, thick * 0.8), (add(hand, (0, -thick * 1.4, 0)),
                                                       thick * 0.6, thick * 0.6)], 6, "skin",
                   lambda t, j=lower: [(j, 1.0)])
            lu, ll = k["leg_%s_upper" % tag], k["leg_%s_lower" % tag]
            a, b = k.rest[lu], k.rest[ll]
            foot = (b[0], 0.0, 0.0)
            thick = w * 0.35
            m.loft([(add(a, (0, thick * 0.5, 0)), thick * 1.1, thick * 1.1),
                    (b, thick * 0.9, thick * 0.9), (add(foot, (0, thick * 0.6, 0)),
                                                   thick * 0.75, thick * 0.75)], 6, "cloth2",
                   chain_bind([lu, ll]), caps=(True, False))
            m.box((foot[0], thick * 0.35, thick * 0.5), (thick * 1.6, thick * 0.7, min(thick * 3.0, 0.32)),
                  "dark", [(ll, 1.0)])
        if p.get("gun"):
            # held along the forearm, so it points ahead once the arm is raised to aim
            hand = add(k.rest[k["arm_r_lower"]], (-w * 0.05, -h * 0.16, 0.02))
            m.box(add(hand, (0, -w * 0.7, w * 0.1)), (w * 0.3, w * 0.35, w * 1.2), "metal",
                  [(k["arm_r_lower"], 1.0)], rotation=(85, 0, 0))

    # Clips ------------------------------------------------------------------------------------

    def clips(self):
        out = [Clip("idle", 2.4, self._idle, loop=True),
               Clip("walk", 1.0, lambda t: self._stride(t / 1.0, False), loop=True),
               Clip("run", 0.6, lambda t: self._stride(t / 0.6, True), loop=True),
               Clip("jump", 0.7, self._jump), Clip("attack", 0.5, self._attack),
               Clip("hurt", 0.4, self._hurt), Clip("die", 1.1, self._die)]
        for name, like in self.p.get("extra_clips", {}).items():
            base = {c.name: c for c in out}[like]
            out.append(Clip(name, base.duration, base.pose, base.loop))
        return out

    def _arms(self, swing, aim):
        """Arms hanging (or spread), swinging by `swing`; the gun arm held out by `aim`."""
        out = self.p.get("arms_out", 10)
        pose = {}
        for side, tag in ((1, "l"), (-1, "r")):
            forward = swing * side
            pose["arm_%s_upper" % tag] = {"r": (-forward, 0, side * out)}
            pose["arm_%s_lower" % tag] = {"r": (-25 - abs(forward) * 0.3, 0, 0)}
        if self.p.get("gun"):
            pose["arm_r_upper"] = {"r": (-75 - aim, 0, -5)}
            pose["arm_r_lower"] = {"r": (-10, 0, 0)}
        return pose

    def _idle(self, t):
        p = 2 * math.pi * t / 2.4
        pose = self._arms(3 * math.sin(p), 0)
        pose["chest"] = {"r": (1.5 * math.sin(2 * p), 0, 0)}
        pose["head"] = {"r": (0, 12 * math.sin(p), 0)}
        return pose

    def _stride(self, phase, fast):
        a = 2 * math.pi * phase
        swing = 40 if fast else 25
        pose = self._arms(swing * math.sin(a) * 0.8, 0)
        for side, tag in ((1, "l"), (-1, "r")):
            s = math.sin(a) * side
            pose["leg_%s_upper" % tag] = {"r": (-swing * s, 0, 0)}
            bend = max(0.0, math.cos(a) * side) * swing * 1.8
            pose["leg_%s_lower" % tag] = {"r": (bend + 5, 0, 0)}
        bob = self.p["height"] * (0.03 if fast else 0.015)
        pose["root"] = {"r": (0, 0, 0), "t": (0, bob * math.cos(2 * a) - bob, 0)}
        pose["spine"] = {"r": (8 if fast else 2, 6 * math.sin(a), 0)}
        pose["head"] = {"r": (-6 if fast else 0, -6 * math.sin(a), 0)}
        return pose

    def _jump(self, t):
        x = t / 0.7
        air = math.sin(math.pi * min(max((x - 0.2) / 0.6, 0), 1))
        crouch = _ease(x / 0.2) * (1 - _ease((x - 0.2) / 0.1))
        pose = self._arms(-60 * air, 0)
        h = self.p["height"]
        pose["root"] = {"r": (0, 0, 0), "t": (0, air * 0.3 * h, 0)}
        for tag in ("l", "r"):
            pose["leg_%s_upper" % tag] = {"r": (-40 * air - 25 * crouch, 0, 0)}
            pose["leg_%s_lower" % tag] = {"r": (70 * air + 45 * crouch, 0, 0)}
        return pose

    def _attack(self, t):
        """A shot with its kick at 0.1 s, or an overhead swing that lands at 0.25 s."""
        x = t / 0.5
        if self.p.get("gun"):
            kick = _ease(x / 0.2) * (1 - _ease((x - 0.2) / 0.8))
            pose = self._arms(0, 0)
            pose["arm_r_upper"] = {"r": (-75 - 15 * kick, 0, -5)}
            pose["chest"] = {"r": (-5 * kick, 0, 0)}
            return pose
        raise_ = _ease(x / 0.4) * (1 - _ease((x - 0.4) / 0.12))
        strike = _ease((x - 0.4) / 0.12) * (1 - _ease((x - 0.6) / 0.4))
        pose = {}
        for side, tag in ((1, "l"), (-1, "r")):
            pose["arm_%s_upper" % tag] = {"r": (-160 * raise_ - 60 * strike, 0, side * 15)}
            pose["arm_%s_lower" % tag] = {"r": (-30 * raise_, 0, 0)}
        pose["spine"] = {"r": (-10 * raise_ + 20 * strike, 0, 0)}
        return pose

    def _hurt(self, t):
        x = t / 0.4
        hit = _ease(x / 0.15) * (1 - _ease((x - 0.15) / 0.85))
        pose = self._arms(-20 * hit, 0)
        pose["spine"] = {"r": (-15 * hit, 0, 6 * hit)}
        pose["head"] = {"r": (-20 * hit, 0, 0)}
        pose["root"] = {"r": (0, 0, 0), "t": (0, 0, -0.1 * hit)}
        return pose

    def _die(self, t):
        """Knees give, then the body falls onto its back and lies flat."""
        x = t / 1.1
        buckle = _ease(x / 0.3) * (1 - _ease((x - 0.5) / 0.3))
        fall = _ease((x - 0.15) / 0.6)
        h, w = self.p["height"], self.p["build"]
        pose = self._arms(-30 * fall, 0)
        pose["root"] = {"r": (-90 * fall, 0, 0),
                        "t": (0, w * 0.6 * fall - 0.08 * h * buckle, h * 0.45 * fall)}
        for tag in ("l", "r"):
            pose["leg_%s_upper" % tag] = {"r": (-30 * buckle, 0, 0)}
            pose["leg_%s_lower" % tag] = {"r": (50 * buckle, 0, 0)}
        pose["head"] = {"r": (-10 * fall, 20 * fall, 0)}
        return pose
