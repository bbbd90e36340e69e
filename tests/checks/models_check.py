#!/usr/bin/env python3
"""Checks the glTF writer and every committed model.

    models_check.py ROOT

The writer: a small skinned, textured, animated file read back field by field, and a PNG
decoded back to its pixels. The builder: a species entry it cannot make is refused by name. The models under ROOT/content/models: each glb is well formed (chunks,
buffer views inside the buffer and aligned, accessors inside their views, bounds that match the
data, indices and joints in range, weights summing to one, unit quaternions, rising key times),
stands on the ground centred under itself, and has the clips its kind needs; looping clips end
where they start; an animal that has died lies on the ground; the skin pictures match the
embedded texture's size; all models and skins stay inside the download budget. One line names
each fault; exits 1 if there is any.
"""
import gzip
import math
import os
import struct
import sys

ROOT = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
if ROOT:
    sys.path.insert(0, os.path.join(ROOT, "scripts", "content"))

from gltf_reader import (COMPONENTS, posed_points, read_accessor, read_glb,  # noqa: E402
                         read_png)
from gltf_writer import Gltf, png_bytes  # noqa: E402

# The clips every animal and person has; the scenes' animator states name them.
ANIMAL_CLIPS = {"idle", "walk", "run", "jump", "attack", "hurt", "die"}
LOOPING = {"idle", "walk", "run"}
BUDGET_DISK, BUDGET_GZIP = 4 * 1024 * 1024, 1536 * 1024


# Structure -------------------------------------------------------------------------------------

def structure_faults(doc, blob):
    faults = []
    if doc.get("asset", {}).get("version") != "2.0":
        faults.append("asset.version is not 2.0")
    if len(doc.get("buffers", [])) != 1 or doc["buffers"][0]["byteLength"] != len(blob):
        faults.append("buffer length does not match the BIN chunk")
    for i, view in enumerate(doc["bufferViews"]):
        if view.get("byteOffset", 0) % 4:
            faults.append("bufferView %d is not four-byte aligned" % i)
        if view.get("byteOffset", 0) + view["byteLength"] > len(blob):
            faults.append("bufferView %d runs past the buffer" % i)
    for i, acc in enumerate(doc["accessors"]):
        try:
            rows = read_accessor(doc, blob, i)
        except (ValueError, struct.error) as e:
            faults.append(str(e))
            continue
        if "min" in acc:
            width = COMPONENTS[acc["type"]]
            flat = [rows] if width == 1 else list(zip(*rows))
            got_min = [min(c) for c in flat]
            got_max = [max(c) for c in flat]
            if got_min != acc["min"] or got_max != acc["max"]:
                faults.append("accessor %d: min/max differ from its data" % i)
    for mesh in doc.get("meshes", []):
        for prim in mesh["primitives"]:
            at = prim["attributes"]
            count = doc["accessors"][at["POSITION"]]["count"]
            for name, a in at.items():
                if doc["accessors"][a]["count"] != count:
                    faults.append("%s: %s has another count than POSITION" % (mesh["name"], name))
            indices = read_accessor(doc, blob, prim["indices"])
            if len(indices) % 3 or max(indices) >= count:
                faults.append("%s: indices out of range or not triangles" % mesh["name"])
            for n in read_accessor(doc, blob, at["NORMAL"]):
                if abs(math.sqrt(sum(v * v for v in n)) - 1) > 1e-3:
                    faults.append("%s: a normal is not unit length" % mesh["name"])
                    break
            if "JOINTS_0" in at:
                joints = max(len(s["joints"]) for s in doc["skins"])
                for j4, w4 in zip(read_accessor(doc, blob, at["JOINTS_0"]),
                                  read_accessor(doc, blob, at["WEIGHTS_0"])):
                    if max(j4) >= joints or abs(sum(w4) - 1) > 1e-3 or min(w4) < 0:
                        faults.append("%s: a vertex's joints or weights are wrong" %
                                      mesh["name"])
                        break
    for skin in doc.get("skins", []):
        if len(skin["joints"]) > 48:
            faults.append("skin %s has more than 48 joints" % skin["name"])
    for anim in doc.get("animations", []):
        for sampler in anim["samplers"]:
            times = read_accessor(doc, blob, sampler["input"])
            if any(b <= a for a, b in zip(times, times[1:])) or times[0] < 0:
                faults.append("clip %s: key times do not rise" % anim["name"])
            if sampler["interpolation"] not in ("LINEAR", "STEP"):
                faults.append("clip %s: interpolation %s" % (anim["name"],
                                                             sampler["interpolation"]))
        for channel in anim["channels"]:
            if channel["target"]["path"] != "rotation":
                continue
            values = read_accessor(doc, blob, anim["samplers"][channel["sampler"]]["output"])
            if any(abs(sum(v * v for v in q) - 1) > 1e-4 for q in values):
                faults.append("clip %s: a rotation key is not a unit quaternion" % anim["name"])
    return faults


def clip_length(animation, doc):
    return max(doc["accessors"][s["input"]]["max"][0] for s in animation["samplers"])


def enclosed_volume(doc, blob, points):
    """The signed volume the triangles enclose: positive when they face outwards."""
    volume, base = 0.0, 0
    for node in doc["nodes"]:
        if "mesh" not in node:
            continue
        prim = doc["meshes"][node["mesh"]]["primitives"][0]
        indices = read_accessor(doc, blob, prim["indices"])
        for k in range(0, len(indices), 3):
            a, b, c = (points[base + indices[k + i]] for i in range(3))
            volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                       a[2] * (b[0] * c[1] - b[1] * c[0])) / 6
        base += doc["accessors"][prim["attributes"]["POSITION"]]["count"]
    return volume


def model_faults(name, doc, blob):
    """The rules a model of the game keeps beyond the format's own."""
    faults = []
    rest = posed_points(doc, blob)
    lo = [min(p[a] for p in rest) for a in range(3)]
    hi = [max(p[a] for p in rest) for a in range(3)]
    if abs(lo[1]) > 0.02:
        faults.append("stands at y=%.3f, not on the ground" % lo[1])
    if abs(lo[0] + hi[0]) > 0.05 * max(hi[0] - lo[0], 0.2):
        faults.append("not centred on x (%.3f to %.3f)" % (lo[0], hi[0]))
    if enclosed_volume(doc, blob, rest) <= 0:
        faults.append("its faces are wound inwards (the volume they enclose is negative)")
    clips = {a["name"]: a for a in doc.get("animations", [])}
    skinned = bool(doc.get("skins"))
    if skinned and not ANIMAL_CLIPS <= set(clips):  # every animal and person has the set
        faults.append("lacks clips %s" % sorted(ANIMAL_CLIPS - set(clips)))
    for clip_name in sorted(LOOPING & set(clips)):
        anim = clips[clip_name]
        for channel in anim["channels"]:
            values = read_accessor(doc, blob, anim["samplers"][channel["sampler"]]["output"])
            first, last = values[0], values[-1]
            if channel["target"]["path"] == "rotation":  # q and -q are the same turn
                same = abs(abs(sum(a * b for a, b in zip(first, last))) - 1) < 1e-5
            else:
                same = all(abs(a - b) < 1e-5 for a, b in zip(first, last))
            if not same:
                faults.append("looping clip %s does not end where it starts" % clip_name)
                break
    if "die" in clips:
        anim = clips["die"]
        lying = posed_points(doc, blob, anim, clip_length(anim, doc))
        low = min(p[1] for p in lying)
        top = max(p[1] for p in lying)
        if low < -0.08 * hi[1] or low > 0.1 * hi[1]:
            faults.append("after die its lowest point is at %.2f, not on the ground" % low)
        if top > 0.75 * hi[1]:
            faults.append("after die it still stands %.2f high of %.2f" % (top, hi[1]))
    for clip_name in sorted(set(clips) - {"die"}):
        anim = clips[clip_name]
        length = clip_length(anim, doc)
        for k in range(9):
            low = min(p[1] for p in posed_points(doc, blob, anim, length * k / 8))
            if low < -0.08 * hi[1]:
                faults.append("clip %s sinks %.2f into the ground" % (clip_name, -low))
                break
    return faults


def sample_model():
    """A triangle on two joints, textured, with a clip that lifts the second joint."""
    g = Gltf()
    pixels = [(x * 40, y * 40, 200) for y in range(3) for x in range(5)]
    material = g.add_material("m", png=png_bytes(5, 3, pixels))
    positions = [(0, 0, 0), (1, 0, 0), (0, 1, 0)]
    mesh = g.add_mesh("tri", positions, [(0, 0, 1)] * 3, [0, 1, 2], material,
                      uvs=[(0, 0), (1, 0), (0, 1)], joints=[(0, 1, 0, 0)] * 3,
                      weights=[(0.5, 0.5, 0, 0)] * 3)
    a = g.add_node("a", translation=(0, 1, 0))
    b = g.add_node("b", translation=(0, 1, 0), parent=a)
    skin = g.add_skin("s", [a, b], [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1),
                                    (1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, 0, 1)])
    g.add_node("body", mesh=mesh, skin=skin)
    g.add_animation("lift", [(b, "translation", [0, 0.5, 1], [(0, 1, 0), (0, 2, 0), (0, 1, 0)],
                              "LINEAR"),
                             (a, "rotation", [0, 0.5, 1], [(0, 0, 0, 1)] * 3, "STEP")])
    return g.to_glb(), positions, pixels, (a, b)


def writer_faults():
    faults = []
    data, positions, pixels, (a, b) = sample_model()
    w, h, rows = read_png(png_bytes(5, 3, pixels))
    if (w, h) != (5, 3) or [p for row in rows for p in row] != pixels:
        faults.append("PNG does not decode to the pixels written")
    if data != sample_model()[0]:
        faults.append("the same calls give different bytes")
    try:
        doc, blob = read_glb(data)
    except ValueError as e:
        return faults + ["writer output does not read back: %s" % e]
    faults += structure_faults(doc, blob)
    if read_accessor(doc, blob, doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"]) != \
            [tuple(float(v) for v in p) for p in positions]:
        faults.append("positions do not read back")
    if doc["nodes"][a]["children"] != [b] or doc["scenes"][0]["nodes"] != [a, 2]:
        faults.append("node hierarchy does not read back")
    lifted = posed_points(doc, blob, doc["animations"][0], 0.5)
    # joint b rises by 1 at the middle key and carries half of each vertex
    if any(abs(p[1] - (q[1] + 0.5)) > 1e-6 for p, q in zip(lifted, positions)):
        faults.append("skinning through the written joints is off: %s" % lifted)
    for broken, why in ((data[:16], "shorter"), (b"gltf" + data[4:], "header"),
                        (data[:8] + struct.pack("<I", len(data) + 4) + data[12:], "length")):
        try:
            read_glb(broken)
            faults.append("a damaged file (%s) reads as sound" % why)
        except ValueError:
            pass
    return faults


def species_faults():
    """A species entry the builder cannot make is refused with one message naming the fault."""
    from model_quadruped import Quadruped
    from model_animals import SPECIES
    base = SPECIES["goat"]
    cases = [  # (change to the goat's entry, words the message must hold)
        ({"tail": None}, "species goat: lacks tail"),
        ({"wings": 2}, "species goat: has unknown wings"),
        ({"features": ("horns", "wings")}, "has no feature 'wings'"),
        ({"ears": "floppy"}, "ears 'floppy' is not one of"),
        ({"run_gait": "canter"}, "run_gait 'canter'"),
        ({"attack": "kick"}, "neither bite nor butt"),
        ({"extra_clips": {"dance": "jig"}}, "clip dance is like 'jig'"),
        ({"coats": []}, "has no coat"),
    ]
    faults = []
    for change, words in cases:
        entry = {k: v for k, v in dict(base, **change).items() if v is not None}
        try:
            Quadruped(entry, "goat")
            faults.append("species check lets through %s" % change)
        except ValueError as e:
            if words not in str(e):
                faults.append("species check says %r for %s" % (str(e), change))
    return faults


def main():
    if not ROOT:
        print("usage: models_check.py ROOT", file=sys.stderr)
        return 2
    problems = ["writer: " + f for f in writer_faults()] + species_faults()
    folder = os.path.join(ROOT, "content", "models")
    names = sorted(n for n in os.listdir(folder) if n.endswith(".glb")) if os.path.isdir(
        folder) else []
    if not names:
        problems.append("no models in content/models")
    disk = packed = 0
    textures = {}
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        disk += len(data)
        packed += len(gzip.compress(data, 9, mtime=0))
        try:
            doc, blob = read_glb(data)
        except ValueError as e:
            problems.append("%s: %s" % (name, e))
            continue
        faults = structure_faults(doc, blob)
        if not faults:
            faults = model_faults(name, doc, blob)
        problems += ["%s: %s" % (name, f) for f in faults]
        if doc.get("images"):
            view = doc["bufferViews"][doc["images"][0]["bufferView"]]
            png = blob[view["byteOffset"]:view["byteOffset"] + view["byteLength"]]
            textures[name[:-4]] = read_png(png)[:2]
    skins = os.path.join(folder, "skins")
    for skin in sorted(os.listdir(skins)) if os.path.isdir(skins) else []:
        with open(os.path.join(skins, skin), "rb") as f:
            data = f.read()
        disk += len(data)
        packed += len(gzip.compress(data, 9, mtime=0))
        model = skin.rsplit("_", 1)[0]
        if model not in textures:
            problems.append("skins/%s: no textured model %s.glb" % (skin, model))
        elif read_png(data)[:2] != textures[model]:
            problems.append("skins/%s: not the size of %s's own texture" % (skin, model))
    if disk > BUDGET_DISK or packed > BUDGET_GZIP:
        problems.append("models take %d bytes (%d gzipped), over the budget" % (disk, packed))
    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d models and their skins are sound: %d bytes, %d gzipped" % (len(names), disk,
                                                                          packed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
