"""Low-poly, flat-shaded geometry for the model builder: small vector and quaternion helpers,
and `MeshBuilder`, which gathers faces (each with its own vertices and one normal) from lofts,
boxes and cones, each face bound to the joints that move it.

Coordinates are the file's: x to the model's left, y up, the model faces +z, metres.
"""
import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (0.0, 1.0, 0.0) if n < 1e-12 else (a[0] / n, a[1] / n, a[2] / n)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def quat_euler(x_deg, y_deg, z_deg):
    """The rotation by x about X, then y about Y, then z about Z (degrees), as (x, y, z, w)."""
    hx, hy, hz = (math.radians(v) / 2 for v in (x_deg, y_deg, z_deg))
    qx = (math.sin(hx), 0.0, 0.0, math.cos(hx))
    qy = (0.0, math.sin(hy), 0.0, math.cos(hy))
    qz = (0.0, 0.0, math.sin(hz), math.cos(hz))
    return quat_mul(qz, quat_mul(qy, qx))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def quat_rotate(q, v):
    p = quat_mul(quat_mul(q, (v[0], v[1], v[2], 0.0)), (-q[0], -q[1], -q[2], q[3]))
    return (p[0], p[1], p[2])


def rotate_euler(v, x_deg=0.0, y_deg=0.0, z_deg=0.0):
    return quat_rotate(quat_euler(x_deg, y_deg, z_deg), v)


class MeshBuilder:
    """Faces of one mesh. With a `palette` (name -> uv of a solid cell in the texture) the mesh
    is textured and a solid colour is a palette name; without one, colours are RGB per face.
    A bind is a list of (joint index, weight); None for a static mesh."""

    def __init__(self, palette=None):
        self.palette = palette
        self.positions, self.normals, self.uvs, self.colors = [], [], [], []
        self.joints, self.weights, self.indices = [], [], []

    def face(self, points, paint, binds=None, uvs=None):
        """A convex polygon (three or more points, counter-clockwise seen from outside).
        `paint` is a palette name or RGB; `uvs`, one a point, override the paint's cell."""
        a = points[0]
        normal = (0.0, 0.0, 0.0)
        for i in range(1, len(points) - 1):
            normal = add(normal, cross(sub(points[i], a), sub(points[i + 1], a)))
        if dot(normal, normal) < 1e-16:
            return  # a degenerate face: a ring pinched to a point
        normal = normalize(normal)
        base = len(self.positions)
        for k, p in enumerate(points):
            self.positions.append(p)
            self.normals.append(normal)
            if self.palette is not None:
                self.uvs.append(uvs[k] if uvs else self.palette[paint])
            else:
                self.colors.append(paint)
            if binds is not None:
                self._bind(binds[k] if isinstance(binds[0], list) else binds)
        for i in range(1, len(points) - 1):
            self.indices += [base, base + i, base + i + 1]

    def _bind(self, bind):
        total = sum(w for _, w in bind)
        pairs = sorted(((j, w / total) for j, w in bind if w > 1e-4), key=lambda p: -p[1])[:4]
        total = sum(w for _, w in pairs)
        pairs = [(j, w / total) for j, w in pairs] + [(0, 0.0)] * (4 - len(pairs))
        self.joints.append(tuple(j for j, _ in pairs))
        self.weights.append(tuple(round(w, 5) for _, w in pairs))

    def loft(self, rings, sides, paint, bind=None, uv_rect=None, caps=(True, True), spin=0.0):
        """A tube through `rings`: (centre, half-width, half-height) each, the section square to
        the path. `bind(t)` gives the bind at a ring (t from 0 to 1 along the tube); `uv_rect`
        (u0, v0, u1, v1) wraps the texture around it (u round, v along)."""
        frames = _frames([r[0] for r in rings])
        loops = []
        for (centre, rx, ry), (side, up) in zip(rings, frames):
            loop = []
            for k in range(sides):
                angle = 2 * math.pi * (k + 0.5) / sides + spin - math.pi / 2
                loop.append(add(centre, add(mul(side, rx * math.cos(angle)),
                                            mul(up, ry * math.sin(angle)))))
            loops.append(loop)
        n = len(rings)
        ts = [i / (n - 1) for i in range(n)]
        binds = [bind(t) if bind else None for t in ts]

        def uv(k, i):
            u0, v0, u1, v1 = uv_rect
            return (u0 + (u1 - u0) * k / sides, v0 + (v1 - v0) * ts[i])
        for i in range(n - 1):
            for k in range(sides):
                k2 = (k + 1) % sides
                quad = [loops[i][k], loops[i][k2], loops[i + 1][k2], loops[i + 1][k]]
                b = None if bind is None else [binds[i], binds[i], binds[i + 1], binds[i + 1]]
                uvs = None if uv_rect is None else [uv(k, i), uv(k + 1, i), uv(k + 1, i + 1),
                                                    uv(k, i + 1)]
                self.face(quad, paint, b, uvs)
        for end, keep in ((0, caps[0]), (n - 1, caps[1])):
            if not keep or max(rings[end][1], rings[end][2]) < 1e-6:
                continue
            loop = loops[end] if end else list(reversed(loops[end]))
            b = None if bind is None else [binds[end]] * len(loop)
            uvs = None
            if uv_rect is not None:
                u0, v0, u1, v1 = uv_rect
                uvs = [((u0 + u1) / 2, v0 if end == 0 else v1)] * len(loop)
            self.face(loop, paint, b, uvs)

    def box(self, centre, size, paint, bind=None, rotation=(0.0, 0.0, 0.0), taper=1.0):
        """A box of `size`, turned by `rotation` (degrees about x, y, z) about its centre; the
        top face is `taper` times the bottom's width and depth."""
        hx, hy, hz = (s / 2 for s in size)
        corners = []
        for y, t in ((-hy, 1.0), (hy, taper)):
            for x, z in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                corners.append(add(centre, rotate_euler((x * hx * t, y, z * hz * t), *rotation)))
        faces = [(0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3),
                 (3, 7, 4, 0)]
        for f in faces:
            self.face([corners[i] for i in f], paint, bind)

    def lump(self, centre, radii, paint, bind=None, sides=6):
        """A faceted ball: a short upright loft pinched at both poles."""
        x, y, z = centre
        rx, ry, rz = radii
        rings = [((x, y - ry, z), 0.0, 0.0), ((x, y - ry * 0.5, z), rx * 0.87, rz * 0.87),
                 ((x, y + ry * 0.5, z), rx * 0.87, rz * 0.87), ((x, y + ry, z), 0.0, 0.0)]
        self.loft(rings, sides, paint, None if bind is None else (lambda t: bind))

    def cone(self, base, tip, radius, sides, paint, bind=None):
        self.loft([(base, radius, radius), (tip, 0.0, 0.0)], sides, paint,
                  None if bind is None else (lambda t: bind))

    def bounds(self):
        xs, ys, zs = zip(*self.positions)
        return (min(xs), min(ys), min(zs)), (max(xs), max(ys), max(zs))


def _frames(path):
    """For each point of a path, two unit vectors square to it (side, up)."""
    frames = []
    for i in range(len(path)):
        a = path[max(i - 1, 0)]
        b = path[min(i + 1, len(path) - 1)]
        d = normalize(sub(b, a))
        ref = (0.0, 1.0, 0.0) if abs(d[1]) < 0.9 else (0.0, 0.0, -1.0 if d[1] > 0 else 1.0)
        side = normalize(cross(ref, d))
        up = cross(d, side)
        frames.append((side, up))
    return frames


def chain_bind(joints):
    """A bind along a tube that runs through `joints` in order: each ring leans on the two
    joints it lies between."""
    def bind(t):
        if len(joints) == 1:
            return [(joints[0], 1.0)]
        x = t * (len(joints) - 1)
        i = min(int(x), len(joints) - 2)
        f = x - i
        return [(joints[i], 1.0 - f), (joints[i + 1], f)]
    return bind
