"""Writes glTF 2.0 binary files (.glb) and PNG images with the standard library only.

A `Gltf` collects meshes, materials, nodes, skins and animations and packs them into one glb:
a JSON chunk and one binary chunk holding every array and the embedded PNG. The same calls in
the same order give the same bytes: no clocks, no dictionaries iterated out of insertion order,
floats packed as 32-bit little-endian. gltf_reader.py reads the files back.
"""
import json
import struct
import zlib

FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT, UNSIGNED_INT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
NEAREST, LINEAR_FILTER, CLAMP_TO_EDGE = 9728, 9729, 33071
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
FORMATS = {FLOAT: "f", UNSIGNED_BYTE: "B", UNSIGNED_SHORT: "H", UNSIGNED_INT: "I"}
GLB_MAGIC, GLB_VERSION = 0x46546C67, 2
CHUNK_JSON, CHUNK_BIN = 0x4E4F534A, 0x004E4942


def png_bytes(width, height, pixels):
    """An 8-bit RGB PNG; `pixels` is a flat list of (r, g, b) rows top to bottom."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        for r, g, b in pixels[y * width:(y + 1) * width]:
            raw += bytes((r, g, b))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def _rounded(values):
    # Six decimals keep the JSON stable across platforms and are finer than a float32 at the
    # sizes a model has.
    return [round(float(v), 6) for v in values]


class Gltf:
    def __init__(self, generator="Menagerie model builder"):
        self.doc = {"asset": {"version": "2.0", "generator": generator}, "scene": 0,
                    "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                    "accessors": [], "bufferViews": [], "buffers": []}
        self.blob = bytearray()
        self._shared_inputs = {}

    # Raw data ---------------------------------------------------------------------------------

    def _view(self, data, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        view = {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.blob += data
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def accessor(self, rows, kind, component=FLOAT, target=None, bounds=False):
        """Packs `rows` (tuples of COMPONENTS[kind] numbers, or numbers for SCALAR) into a view."""
        width = COMPONENTS[kind]
        flat = [v for row in rows for v in row] if width > 1 else list(rows)
        if len(flat) != width * len(rows):
            raise ValueError("accessor rows must each have %d numbers" % width)
        data = struct.pack("<%d%s" % (len(flat), FORMATS[component]), *flat)
        if component in (UNSIGNED_BYTE, UNSIGNED_SHORT) and target == ARRAY_BUFFER:
            # A vertex attribute's stride must be a multiple of four bytes.
            size = struct.calcsize(FORMATS[component]) * width
            if size % 4:
                raise ValueError("vertex attribute of %d bytes a row" % size)
        acc = {"bufferView": self._view(data, target), "componentType": component,
               "count": len(rows), "type": kind}
        if bounds:
            columns = [flat[i::width] for i in range(width)]
            if component == FLOAT:  # the bounds of the stored float32 values, exactly
                columns = [struct.unpack("<%df" % len(c), struct.pack("<%df" % len(c), *c))
                           for c in columns]
            acc["min"] = [min(c) for c in columns]
            acc["max"] = [max(c) for c in columns]
        self.doc["accessors"].append(acc)
        return len(self.doc["accessors"]) - 1

    # Scene ------------------------------------------------------------------------------------

    def add_material(self, name, color=(1, 1, 1, 1), png=None, nearest=True):
        material = {"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": _rounded(color), "metallicFactor": 0.0, "roughnessFactor": 1.0}}
        if png is not None:
            doc = self.doc
            doc.setdefault("images", []).append(
                {"bufferView": self._view(png), "mimeType": "image/png"})
            flt = NEAREST if nearest else LINEAR_FILTER
            doc.setdefault("samplers", []).append(
                {"magFilter": flt, "minFilter": flt, "wrapS": CLAMP_TO_EDGE,
                 "wrapT": CLAMP_TO_EDGE})
            doc.setdefault("textures", []).append(
                {"source": len(doc["images"]) - 1, "sampler": len(doc["samplers"]) - 1})
            material["pbrMetallicRoughness"]["baseColorTexture"] = {
                "index": len(doc["textures"]) - 1}
        self.doc["materials"].append(material)
        return len(self.doc["materials"]) - 1

    def add_mesh(self, name, positions, normals, indices, material, uvs=None, colors=None,
                 joints=None, weights=None):
        """One triangle list. `joints`/`weights` are four a vertex (skinned meshes only)."""
        count = len(positions)
        for label, rows in (("normals", normals), ("uvs", uvs), ("colors", colors),
                            ("joints", joints), ("weights", weights)):
            if rows is not None and len(rows) != count:
                raise ValueError("%s: %s has %d rows for %d positions" %
                                 (name, label, len(rows), count))
        if indices and max(indices) >= count:
            raise ValueError("%s: an index points past the last vertex" % name)
        attributes = {"POSITION": self.accessor(positions, "VEC3", target=ARRAY_BUFFER,
                                                bounds=True),
                      "NORMAL": self.accessor(normals, "VEC3", target=ARRAY_BUFFER)}
        if uvs is not None:
            attributes["TEXCOORD_0"] = self.accessor(uvs, "VEC2", target=ARRAY_BUFFER)
        if colors is not None:
            attributes["COLOR_0"] = self.accessor(colors, "VEC3", target=ARRAY_BUFFER)
        if joints is not None:
            attributes["JOINTS_0"] = self.accessor(joints, "VEC4", UNSIGNED_BYTE,
                                                   target=ARRAY_BUFFER)
            attributes["WEIGHTS_0"] = self.accessor(weights, "VEC4", target=ARRAY_BUFFER)
        index_type = UNSIGNED_SHORT if count <= 65535 else UNSIGNED_INT
        primitive = {"attributes": attributes, "material": material, "mode": 4,
                     "indices": self.accessor(indices, "SCALAR", index_type,
                                              target=ELEMENT_ARRAY_BUFFER)}
        self.doc["meshes"].append({"name": name, "primitives": [primitive]})
        return len(self.doc["meshes"]) - 1

    def add_node(self, name, translation=None, rotation=None, scale=None, mesh=None, skin=None,
                 parent=None):
        """A node; a root when `parent` is None. Rotation is a quaternion (x, y, z, w)."""
        node = {"name": name}
        if translation is not None and any(translation):
            node["translation"] = _rounded(translation)
        if rotation is not None and tuple(rotation) != (0, 0, 0, 1):
            node["rotation"] = _rounded(rotation)
        if scale is not None and tuple(scale) != (1, 1, 1):
            node["scale"] = _rounded(scale)
        if mesh is not None:
            node["mesh"] = mesh
        if skin is not None:
            node["skin"] = skin
        self.doc["nodes"].append(node)
        index = len(self.doc["nodes"]) - 1
        if parent is None:
            self.doc["scenes"][0]["nodes"].append(index)
        else:
            self.doc["nodes"][parent].setdefault("children", []).append(index)
        return index

    def add_skin(self, name, joints, inverse_bind_matrices):
        """`inverse_bind_matrices` are 16 numbers each, column-major, one per joint."""
        if len(joints) != len(inverse_bind_matrices):
            raise ValueError("%s: one inverse bind matrix a joint" % name)
        skin = {"name": name, "joints": list(joints),
                "inverseBindMatrices": self.accessor(inverse_bind_matrices, "MAT4")}
        self.doc.setdefault("skins", []).append(skin)
        return len(self.doc["skins"]) - 1

    def add_animation(self, name, channels):
        """`channels`: (node, path, times, values, interpolation) with path "translation",
        "rotation" or "scale" and interpolation "LINEAR" or "STEP"."""
        samplers, targets = [], []
        for node, path, times, values, interpolation in channels:
            if len(times) != len(values):
                raise ValueError("%s: %d times for %d values" % (name, len(times), len(values)))
            if any(b <= a for a, b in zip(times, times[1:])):
                raise ValueError("%s: key times must rise" % name)
            key = tuple(_rounded(times))
            if key not in self._shared_inputs:  # clips sampled alike share one time list
                self._shared_inputs[key] = self.accessor(list(key), "SCALAR", bounds=True)
            kind = "VEC4" if path == "rotation" else "VEC3"
            samplers.append({"input": self._shared_inputs[key],
                             "output": self.accessor(values, kind),
                             "interpolation": interpolation})
            targets.append({"sampler": len(samplers) - 1,
                            "target": {"node": node, "path": path}})
        self.doc.setdefault("animations", []).append(
            {"name": name, "channels": targets, "samplers": samplers})

    # Output -----------------------------------------------------------------------------------

    def to_glb(self):
        doc = dict(self.doc)
        while len(self.blob) % 4:
            self.blob.append(0)
        doc["buffers"] = [{"byteLength": len(self.blob)}]
        for unused in ("materials", "meshes"):
            if not doc[unused]:
                del doc[unused]
        text = json.dumps(doc, separators=(",", ":"), sort_keys=False).encode("utf-8")
        text += b" " * (-len(text) % 4)
        body = (struct.pack("<II", len(text), CHUNK_JSON) + text +
                struct.pack("<II", len(self.blob), CHUNK_BIN) + bytes(self.blob))
        return struct.pack("<III", GLB_MAGIC, GLB_VERSION, 12 + len(body)) + body
