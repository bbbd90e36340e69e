"""Reads back what gltf_writer writes: the chunks of a glb, its accessors, its PNG pictures,
and a model posed at a moment of a clip (joints sampled and the mesh skinned as the engine
does), for the model checks and the model sheet.
"""
import json
import math
import struct
import zlib

from gltf_writer import COMPONENTS, FORMATS, GLB_MAGIC, GLB_VERSION, CHUNK_BIN, CHUNK_JSON


def read_glb(data):
    """(json document, binary chunk) of a glb; raises ValueError naming what is wrong."""
    if len(data) < 20:
        raise ValueError("shorter than a glb header")
    magic, version, length = struct.unpack_from("<III", data, 0)
    if magic != GLB_MAGIC or version != GLB_VERSION:
        raise ValueError("not a glTF 2.0 binary")
    if length != len(data):
        raise ValueError("header says %d bytes, file has %d" % (length, len(data)))
    size, kind = struct.unpack_from("<II", data, 12)
    if kind != CHUNK_JSON or size % 4:
        raise ValueError("first chunk is not a padded JSON chunk")
    doc = json.loads(data[20:20 + size].decode("utf-8"))
    rest = 20 + size
    blob = b""
    if rest < len(data):
        size, kind = struct.unpack_from("<II", data, rest)
        if kind != CHUNK_BIN:
            raise ValueError("second chunk is not a BIN chunk")
        blob = data[rest + 8:rest + 8 + size]
    return doc, blob


def read_accessor(doc, blob, index):
    """The rows of accessor `index` (tuples, or numbers for SCALAR)."""
    acc = doc["accessors"][index]
    view = doc["bufferViews"][acc["bufferView"]]
    width = COMPONENTS[acc["type"]]
    fmt = FORMATS[acc["componentType"]]
    start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
    count = acc["count"] * width
    if start + count * struct.calcsize(fmt) > view.get("byteOffset", 0) + view["byteLength"]:
        raise ValueError("accessor %d runs past its buffer view" % index)
    flat = struct.unpack_from("<%d%s" % (count, fmt), blob, start)
    if width == 1:
        return list(flat)
    return [tuple(flat[i:i + width]) for i in range(0, count, width)]


def read_png(data):
    """(width, height, rows of (r, g, b)) of an unfiltered 8-bit RGB PNG, as the writer makes."""
    pos, width, height, idat = 8, 0, 0, b""
    while pos < len(data):
        size, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + size]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != struct.unpack_from(">I", data,
                                                                       pos + 8 + size)[0]:
            raise ValueError("bad CRC in %s chunk" % kind.decode())
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    raw = zlib.decompress(idat)
    stride = width * 3 + 1
    rows = []
    for y in range(height):
        row = raw[y * stride:(y + 1) * stride]
        if row[0] != 0:
            raise ValueError("row %d uses a filter" % y)
        rows.append([tuple(row[1 + 3 * x:4 + 3 * x]) for x in range(width)])
    return width, height, rows


# Posing: clips sampled and the mesh skinned as the engine does ---------------------------------

def quat_matrix(q):
    x, y, z, w = q
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]


def slerp(a, b, t):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b, d = [-v for v in b], -d
    if d > 0.9995:
        r = [x + (y - x) * t for x, y in zip(a, b)]
    else:
        th = math.acos(d)
        r = [(math.sin((1 - t) * th) * x + math.sin(t * th) * y) / math.sin(th)
             for x, y in zip(a, b)]
    n = math.sqrt(sum(v * v for v in r))
    return [v / n for v in r]


def pose_nodes(doc, blob, animation, t):
    trs = [[list(n.get("translation", (0, 0, 0))), list(n.get("rotation", (0, 0, 0, 1))),
            list(n.get("scale", (1, 1, 1)))] for n in doc["nodes"]]
    for channel in (animation or {}).get("channels", []):
        sampler = animation["samplers"][channel["sampler"]]
        times = read_accessor(doc, blob, sampler["input"])
        values = read_accessor(doc, blob, sampler["output"])
        t2 = min(max(t, times[0]), times[-1])
        k = 0
        while k < len(times) - 2 and times[k + 1] < t2:
            k += 1
        f = 0.0
        if len(times) > 1 and sampler.get("interpolation", "LINEAR") == "LINEAR":
            f = (t2 - times[k]) / (times[k + 1] - times[k])
        a, b = values[k], values[min(k + 1, len(values) - 1)]
        path = channel["target"]["path"]
        value = slerp(a, b, f) if path == "rotation" else [x + (y - x) * f for x, y in zip(a, b)]
        trs[channel["target"]["node"]][("translation", "rotation", "scale").index(path)] = value
    parents = {c: i for i, n in enumerate(doc["nodes"]) for c in n.get("children", [])}
    world = {}

    def matrix(i):
        if i not in world:
            (tx, ty, tz), q, s = trs[i]
            r = quat_matrix(q)
            m = [[r[a][b] * s[b] for b in range(3)] + [(tx, ty, tz)[a]] for a in range(3)]
            if i in parents:
                p = matrix(parents[i])
                m = [[sum(p[a][k] * m[k][b] for k in range(3)) + (p[a][3] if b == 3 else 0)
                      for b in range(4)] for a in range(3)]
            world[i] = m
        return world[i]
    return [matrix(i) for i in range(len(doc["nodes"]))]


def posed_points(doc, blob, animation=None, t=0.0):
    """Every vertex of every mesh in the scene, placed as the clip has it at `t`."""
    world = pose_nodes(doc, blob, animation, t)
    points = []
    for index, node in enumerate(doc["nodes"]):
        if "mesh" not in node:
            continue
        attributes = doc["meshes"][node["mesh"]]["primitives"][0]["attributes"]
        positions = read_accessor(doc, blob, attributes["POSITION"])
        if "skin" in node:
            skin = doc["skins"][node["skin"]]
            inverse = read_accessor(doc, blob, skin["inverseBindMatrices"])
            joints = [[[sum(world[j][a][k] * ib[b * 4 + k] for k in range(3)) +
                        world[j][a][3] * ib[b * 4 + 3] for b in range(4)]
                       for a in range(3)] for j, ib in zip(skin["joints"], inverse)]
            js = read_accessor(doc, blob, attributes["JOINTS_0"])
            ws = read_accessor(doc, blob, attributes["WEIGHTS_0"])
            for p, j4, w4 in zip(positions, js, ws):
                q = [0.0, 0.0, 0.0]
                for j, w in zip(j4, w4):
                    if w:
                        m = joints[j]
                        for a in range(3):
                            q[a] += w * (m[a][0] * p[0] + m[a][1] * p[1] + m[a][2] * p[2] +
                                         m[a][3])
                points.append(q)
        else:
            m = world[index]
            points += [[m[a][0] * p[0] + m[a][1] * p[1] + m[a][2] * p[2] + m[a][3]
                        for a in range(3)] for p in positions]
    return points
