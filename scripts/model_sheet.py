#!/usr/bin/env python3
"""Draws every model of content/models on one page, without a graphics card: a small software
rasteriser (flat light from above and in front, textures sampled per pixel) over the models
posed as the checks pose them. Animals and people stand mid-stride in their walk.

    scripts/model_sheet.py [OUT_FOLDER]

writes models.png (every model, by name) and model_looks.png (each model with several looks,
once a look) into OUT_FOLDER, docs/screenshots by default.
"""
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
sys.path.insert(0, os.path.join(ROOT, "scripts", "content"))

from gltf_reader import posed_points, read_accessor, read_glb, read_png  # noqa: E402
from gltf_writer import png_bytes  # noqa: E402

CELL, COLUMNS = 200, 6
BACKGROUND, GROUND, INK = (214, 226, 236), (168, 190, 150), (30, 40, 52)
YAW, PITCH = math.radians(35), math.radians(14)
LIGHT = (0.35, 0.8, 0.48)
# A 3 by 5 capital for each letter of the models' names.
GLYPHS = {
    "a": "010101111101101", "b": "110101110101110", "c": "011100100100011",
    "d": "110101101101110", "e": "111100110100111", "f": "111100110100100",
    "g": "011100101101011", "h": "101101111101101", "i": "111010010010111",
    "j": "001001001101010", "k": "101101110101101", "l": "100100100100111",
    "m": "101111111101101", "n": "110101101101101", "o": "010101101101010",
    "p": "110101110100100", "q": "010101101110011", "r": "110101110101101",
    "s": "011100010001110", "t": "111010010010010", "u": "101101101101111",
    "v": "101101101101010", "w": "101101111111101", "x": "101101010101101",
    "y": "101101010010010", "z": "111001010100111", "_": "000000000000111",
    "0": "111101101101111", "1": "010110010010111", "2": "110001010100111",
    "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
}


class Page:
    def __init__(self, columns, rows):
        self.width, self.height = columns * CELL, rows * CELL
        self.pixels = [BACKGROUND] * (self.width * self.height)

    def text(self, x, y, words, scale=2):
        for ch in words.lower():
            glyph = GLYPHS.get(ch)
            if glyph:
                for k, bit in enumerate(glyph):
                    if bit == "1":
                        for dy in range(scale):
                            for dx in range(scale):
                                self.put(x + (k % 3) * scale + dx, y + (k // 3) * scale + dy, INK)
            x += 4 * scale

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = colour

    def png(self):
        return png_bytes(self.width, self.height, self.pixels)


def view(p):
    """Turned by the sheet's yaw, then tipped by its pitch: (across, up, nearness), seen from
    in front (+z) and a little above."""
    x, y, z = p
    vx, vz = x * math.cos(YAW) + z * math.sin(YAW), -x * math.sin(YAW) + z * math.cos(YAW)
    return vx, y * math.cos(PITCH) - vz * math.sin(PITCH), y * math.sin(PITCH) + vz * math.cos(
        PITCH)


def draw_model(page, column, row, doc, blob, clip, texture):
    ox, oy = column * CELL, row * CELL
    for x in range(CELL):  # the ground line
        page.put(ox + x, oy + int(CELL * 0.8), GROUND)
    animation = next((a for a in doc.get("animations", []) if a["name"] == clip), None)
    t = 0.0
    if animation:
        t = 0.25 * max(doc["accessors"][s["input"]]["max"][0] for s in animation["samplers"])
    points = [view(p) for p in posed_points(doc, blob, animation, t)]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    scale = CELL * 0.7 / max(max(xs) - min(xs), max(ys) - min(ys), 0.3)
    mid = (max(xs) + min(xs)) / 2
    depth = {}
    base = 0
    for node in doc["nodes"]:
        if "mesh" not in node:
            continue
        prim = doc["meshes"][node["mesh"]]["primitives"][0]
        at = prim["attributes"]
        count = doc["accessors"][at["POSITION"]]["count"]
        uvs = read_accessor(doc, blob, at["TEXCOORD_0"]) if "TEXCOORD_0" in at else None
        colours = read_accessor(doc, blob, at["COLOR_0"]) if "COLOR_0" in at else None
        indices = read_accessor(doc, blob, prim["indices"])
        for k in range(0, len(indices), 3):
            tri = [indices[k + i] for i in range(3)]
            a, b, c = (points[base + i] for i in tri)
            n = _normal(a, b, c)
            if n[2] < 0:  # facing away
                continue
            shade = 0.5 + 0.5 * max(0.0, n[0] * LIGHT[0] + n[1] * LIGHT[1] + n[2] * LIGHT[2])
            screen = [(ox + CELL / 2 + (p[0] - mid) * scale, oy + CELL * 0.8 - p[1] * scale, p[2])
                      for p in (a, b, c)]
            if uvs and texture:
                paint = [uvs[i] for i in tri]
            else:
                rgb = [sum(colours[i][ch] for i in tri) / 3 for ch in range(3)] if colours else \
                    (0.8, 0.8, 0.8)
                paint = tuple(int(min(255, v * 255 * shade)) for v in rgb)
            _fill(page, screen, paint, shade, texture, depth)
        base += count


def _normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def _fill(page, screen, paint, shade, texture, depth):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = screen
    area = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(area) < 1e-9:
        return
    for py in range(int(max(min(y0, y1, y2), 0)), int(min(max(y0, y1, y2) + 1, page.height))):
        for px in range(int(max(min(x0, x1, x2), 0)), int(min(max(x0, x1, x2) + 1, page.width))):
            cx, cy = px + 0.5, py + 0.5
            w0 = ((x1 - cx) * (y2 - cy) - (x2 - cx) * (y1 - cy)) / area
            w1 = ((x2 - cx) * (y0 - cy) - (x0 - cx) * (y2 - cy)) / area
            w2 = 1 - w0 - w1
            if w0 < 0 or w1 < 0 or w2 < 0:
                continue
            z = w0 * z0 + w1 * z1 + w2 * z2
            if depth.get((px, py), -1e9) >= z:
                continue
            depth[(px, py)] = z
            if isinstance(paint, tuple):
                page.put(px, py, paint)
                continue
            width, height, rows = texture
            u = w0 * paint[0][0] + w1 * paint[1][0] + w2 * paint[2][0]
            v = w0 * paint[0][1] + w1 * paint[1][1] + w2 * paint[2][1]
            texel = rows[min(max(int(v * height), 0), height - 1)][
                min(max(int(u * width), 0), width - 1)]
            page.put(px, py, tuple(int(min(255, ch * shade)) for ch in texel))


def embedded_texture(doc, blob):
    if not doc.get("images"):
        return None
    view_ = doc["bufferViews"][doc["images"][0]["bufferView"]]
    return read_png(blob[view_["byteOffset"]:view_["byteOffset"] + view_["byteLength"]])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "docs", "screenshots")
    folder = os.path.join(ROOT, "content", "models")
    names = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".glb"))
    models = {}
    for name in names:
        with open(os.path.join(folder, name + ".glb"), "rb") as f:
            models[name] = read_glb(f.read())
    page = Page(COLUMNS, (len(names) + COLUMNS - 1) // COLUMNS)
    for k, name in enumerate(names):
        doc, blob = models[name]
        clip = "walk" if doc.get("skins") else "idle"
        draw_model(page, k % COLUMNS, k // COLUMNS, doc, blob, clip, embedded_texture(doc, blob))
        page.text((k % COLUMNS) * CELL + 8, (k // COLUMNS) * CELL + CELL - 26, name)
    with open(os.path.join(out, "models.png"), "wb") as f:
        f.write(page.png())
    skins = sorted(os.listdir(os.path.join(folder, "skins")))
    page = Page(COLUMNS, (len(skins) + COLUMNS - 1) // COLUMNS)
    for k, skin in enumerate(skins):
        model = max((m for m in models if skin.startswith(m + "_")), key=len)
        look = skin[len(model) + 1:-4]
        doc, blob = models[model]
        with open(os.path.join(folder, "skins", skin), "rb") as f:
            texture = read_png(f.read())
        draw_model(page, k % COLUMNS, k // COLUMNS, doc, blob, "idle", texture)
        page.text((k % COLUMNS) * CELL + 8, (k // COLUMNS) * CELL + CELL - 26, look)
    with open(os.path.join(out, "model_looks.png"), "wb") as f:
        f.write(page.png())
    print("wrote models.png and model_looks.png in", os.path.relpath(out, ROOT))


if __name__ == "__main__":
    main()
