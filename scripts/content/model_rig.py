"""Skeletons, clips and the assembly of a model into a glb.

A `Skeleton` is a list of joints placed in the rest pose (no joint is turned at rest, so each
inverse bind matrix is a plain translation). A `Clip` is a pose function sampled at a fixed rate:
pose(t) gives, for the joints that move, a turn "r" in degrees about x, y, z, an offset "t" from
the joint's rest place and a scale "s". Looping clips end on the very keys they start with.
"""
from gltf_writer import Gltf
from model_geometry import quat_euler, sub

SAMPLE_RATE = 15  # keys a second; linear keys between them read as smooth at game speed


class Skeleton:
    def __init__(self):
        self.names, self.parents, self.rest = [], [], []

    def joint(self, name, parent, position):
        if name in self.names:
            raise ValueError("joint %s twice" % name)
        self.names.append(name)
        self.parents.append(-1 if parent is None else self.names.index(parent))
        self.rest.append(tuple(position))
        return len(self.names) - 1

    def __getitem__(self, name):
        return self.names.index(name)

    def local(self, i):
        parent = self.parents[i]
        return self.rest[i] if parent < 0 else sub(self.rest[i], self.rest[parent])


def centre_on_origin(skeleton, mesh):
    """Moves the body (every joint but the root, and the mesh) so that its extent is centred
    over the root on x and z: a long head or tail must not push a model off its collider."""
    (x0, _, z0), (x1, _, z1) = mesh.bounds()
    dx, dz = -(x0 + x1) / 2, -(z0 + z1) / 2
    mesh.positions = [(x + dx, y, z + dz) for x, y, z in mesh.positions]
    skeleton.rest = [p if i == 0 else (p[0] + dx, p[1], p[2] + dz)
                     for i, p in enumerate(skeleton.rest)]


class Clip:
    def __init__(self, name, duration, pose, loop=False, interpolation="LINEAR"):
        self.name, self.duration, self.pose, self.loop = name, duration, pose, loop
        self.interpolation = interpolation

    def times(self):
        frames = max(1, round(self.duration * SAMPLE_RATE))
        return [self.duration * i / frames for i in range(frames + 1)]


def _continuous(quats):
    """Keeps each key on the same side as the one before, so slerp takes the short way."""
    out = [quats[0]]
    for q in quats[1:]:
        p = out[-1]
        if sum(a * b for a, b in zip(p, q)) < 0:
            q = tuple(-v for v in q)
        out.append(q)
    return out


def _channels(clip, joint_index, local_of):
    """(node key, path, times, values) for every joint the clip moves."""
    times = clip.times()
    poses = [clip.pose(t) for t in times]
    if clip.loop:
        poses[-1] = poses[0]
    moved = []
    for pose in poses:
        for name in pose:
            if name not in moved:
                moved.append(name)
    out = []
    for name in moved:
        turns = [pose.get(name, {}).get("r", (0, 0, 0)) for pose in poses]
        shifts = [pose.get(name, {}).get("t") for pose in poses]
        rotations = _continuous([tuple(round(v, 6) for v in quat_euler(*r)) for r in turns])
        out.append((joint_index(name), "rotation", times, rotations))
        if any(s is not None for s in shifts):
            base = local_of(name)
            values = [tuple(round(b + d, 6) for b, d in zip(base, s or (0, 0, 0)))
                      for s in shifts]
            out.append((joint_index(name), "translation", times, values))
        scales = [pose.get(name, {}).get("s") for pose in poses]
        if any(s is not None for s in scales):
            values = [tuple(round(v, 6) for v in (s or (1, 1, 1))) for s in scales]
            out.append((joint_index(name), "scale", times, values))
    return out


def skinned_glb(name, skeleton, mesh, png, clips):
    """One skinned mesh on `skeleton`, textured by `png`, with `clips`."""
    g = Gltf()
    material = g.add_material(name, png=png)
    mesh_index = g.add_mesh(name, mesh.positions, mesh.normals, mesh.indices, material,
                            uvs=mesh.uvs, joints=mesh.joints, weights=mesh.weights)
    if len(skeleton.names) > 48:
        raise ValueError("%s: %d joints, more than a skin may have" % (name, len(skeleton.names)))
    nodes = []
    for i, joint in enumerate(skeleton.names):
        parent = skeleton.parents[i]
        nodes.append(g.add_node(joint, translation=skeleton.local(i),
                                parent=None if parent < 0 else nodes[parent]))
    ibms = []
    for x, y, z in skeleton.rest:
        ibms.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
    skin = g.add_skin(name, nodes, ibms)
    g.add_node(name + "Mesh", mesh=mesh_index, skin=skin)
    for clip in clips:
        channels = _channels(clip, lambda n: nodes[skeleton[n]],
                             lambda n: skeleton.local(skeleton[n]))
        g.add_animation(clip.name, [c + (clip.interpolation,) for c in channels])
    return g.to_glb()


def rigid_glb(name, parts, clips=()):
    """A model of rigid parts: `parts` is a list of (part name, MeshBuilder with colours,
    translation); clips move the parts by name."""
    g = Gltf()
    material = g.add_material(name)
    nodes, places = {}, {}
    root = g.add_node(name)
    for part, mesh, place in parts:
        index = g.add_mesh(part, mesh.positions, mesh.normals, mesh.indices, material,
                           colors=mesh.colors)
        nodes[part] = g.add_node(part, translation=place, mesh=index, parent=root)
        places[part] = tuple(place)
    for clip in clips:
        channels = _channels(clip, lambda n: nodes[n], lambda n: places[n])
        g.add_animation(clip.name, [c + (clip.interpolation,) for c in channels])
    return g.to_glb()
