"""The coat textures of the animals and people: one small image a look, laid out the same for
every model so a look is only a different picture. The body, head, neck, legs and tail each wrap
their own band of the image (round the part across, along it down); the bottom row holds solid
cells for the parts that keep one colour (eyes, horns, hooves, noses).

A coat is the game's texture entry: {"color", "pattern" ("none", "stripes", "spots"), "color2"}.
"""
import math

from gltf_writer import png_bytes

SIZE = 128
# (u0, v0, u1, v1) of each wrapped part; v runs from the part's first ring to its last.
BODY = (0.0, 0.0, 1.0, 0.5)
HEAD = (0.0, 0.5, 0.5, 0.75)
NECK = (0.5, 0.5, 1.0, 0.75)
LEGS = (0.0, 0.75, 0.5, 0.875)
TAIL = (0.5, 0.75, 1.0, 0.875)
REGIONS = {"body": BODY, "head": HEAD, "neck": NECK, "legs": LEGS, "tail": TAIL}
# The solid cells: the coat's colours first, then the fixed ones.
CELLS = ["coat", "coat2", "belly", "dark", "eye", "nose", "horn", "hoof", "mane", "white",
         "pink", "cloth", "cloth2", "skin", "metal", "accent"]
CELL_ROW = 0.875


def cell_uv(name):
    k = CELLS.index(name)
    return ((k + 0.5) / len(CELLS), (CELL_ROW + 1.0) / 2)


PALETTE = {name: cell_uv(name) for name in CELLS}


def hex_rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def _hash(*values):
    """A repeatable pseudo-random number in [0, 1) from integers."""
    h = 2166136261
    for v in values:
        h = ((h ^ (v & 0xFFFFFFFF)) * 16777619) & 0xFFFFFFFF
    h ^= h >> 13
    h = (h * 1274126177) & 0xFFFFFFFF
    return (h ^ (h >> 16)) / 4294967296.0


def _stripe(u, v, count, seed):
    """True where a stripe crosses: bands along v that wave round u and thin towards the
    belly (u near 0 or 1), so they run down the flanks from the back as a real coat's do."""
    back = 1.0 - abs(u - 0.5) * 2.0           # 1 on the back, 0 on the belly
    band = v * count + 0.5 * math.sin(u * math.pi * 4 + seed + v * 7) * back
    k = math.floor(band)
    width = (0.15 + 0.35 * back) * (0.6 + 0.7 * _hash(k, seed))
    return (band - k) < width and back > 0.18 + 0.2 * _hash(k, seed, 7)


def _spot(u, v, cells, seed):
    x, y = u * cells, v * cells
    for cx in range(int(x) - 1, int(x) + 2):
        for cy in range(int(y) - 1, int(y) + 2):
            px = cx + 0.2 + 0.6 * _hash(cx % cells, cy, seed)
            py = cy + 0.2 + 0.6 * _hash(cx % cells, cy, seed, 1)
            r = 0.18 + 0.2 * _hash(cx % cells, cy, seed, 2)
            if (x - px) ** 2 + (y - py) ** 2 < r * r:
                return True
    return False


# How many stripe bands and spot cells each part carries.
DETAIL = {"body": (9, 9), "head": (4, 6), "neck": (3, 5), "legs": (6, 5), "tail": (8, 5)}


def coat_texture(coat, fixed):
    """The PNG of one look: `coat` the game's texture entry, `fixed` the solid cells' colours
    (name -> "#rrggbb") other than the coat's own."""
    base = hex_rgb(coat["color"])
    second = hex_rgb(coat.get("color2", coat["color"]))
    pattern = coat.get("pattern", "none")
    belly = mix(base, (250, 246, 236), 0.55) if pattern == "stripes" else mix(base, (255, 255,
                                                                                     255), 0.2)
    colours = {"coat": base, "coat2": second, "belly": belly}
    for name in CELLS:
        if name not in colours:
            colours[name] = hex_rgb(fixed.get(name, "#ff00ff"))
    pixels = []
    for y in range(SIZE):
        fy = (y + 0.5) / SIZE
        for x in range(SIZE):
            fx = (x + 0.5) / SIZE
            pixels.append(_texel(fx, fy, pattern, colours))
    return png_bytes(SIZE, SIZE, pixels)


def _texel(fx, fy, pattern, colours):
    if fy >= CELL_ROW:
        return colours[CELLS[min(int(fx * len(CELLS)), len(CELLS) - 1)]]
    for seed, (name, (u0, v0, u1, v1)) in enumerate(REGIONS.items()):
        if u0 <= fx < u1 and v0 <= fy < v1:
            u, v = (fx - u0) / (u1 - u0), (fy - v0) / (v1 - v0)
            stripes, spots = DETAIL[name]
            if name == "tail" and pattern == "stripes" and v > 0.85:
                return colours["coat2"]  # a dark tail tip
            if name in ("body", "neck") and abs(u - 0.5) > 0.36:
                return colours["belly"]
            if pattern == "stripes" and _stripe(u, v, stripes, seed):
                return colours["coat2"]
            if pattern == "spots" and _spot(u, v, spots, seed):
                return colours["coat2"]
            return colours["coat"]
    return colours["coat"]
