"""How the scenes dress their objects in the builder's models: the ModelRenderer component of a
look, scaled so that the model stands as tall as the object's look is meant to (the colliders
stay as they are; only how things look changes).

The sizes come from the committed models themselves (content/models), so a model rebuilt taller
or shorter still fits its object.
"""
import functools
import os

from gltf_reader import posed_points, read_glb
from ui import SOURCE, obj


@functools.lru_cache(maxsize=None)
def _rest_points(name):
    with open(os.path.join(SOURCE, "models", name + ".glb"), "rb") as f:
        doc, blob = read_glb(f.read())
    return posed_points(doc, blob)


@functools.lru_cache(maxsize=None)
def model_size(name):
    """(width, height, length) of a model at rest, in metres."""
    points = _rest_points(name)
    return tuple(round(max(p[a] for p in points) - min(p[a] for p in points), 4)
                 for a in range(3))


@functools.lru_cache(maxsize=None)
def model_front(name, height):
    """How far the model, drawn `height` tall, reaches ahead of its origin (its nose or beak)."""
    front = max(p[2] for p in _rest_points(name))
    return front * height / model_size(name)[1]


def model_renderer(name, height=None, material=None, yaw=0, offset=None, clips=None,
                   scale=None, size=None):
    """A ModelRenderer drawing models/<name>.glb; `height` scales it evenly to that height,
    `size` (width, height, length) stretches it to fill that box, `scale` gives the factor
    itself (one number, or one for each axis)."""
    if size is not None:
        scale = tuple(want / have for want, have in zip(size, model_size(name)))
    if scale is None:
        scale = 1.0 if height is None else height / model_size(name)[1]
    factors = tuple(scale) if isinstance(scale, tuple) else (scale,) * 3
    c = {"type": "ModelRenderer", "model": "models/%s.glb" % name}
    if material:
        c["material"] = material
    if factors != (1.0,) * 3:
        c["scale"] = [round(f, 3) for f in factors]
    if offset:
        c["offset"] = list(offset)
    if yaw:
        c["yaw"] = yaw
    if clips:
        c["clips"] = [{"state": s, "clip": k} for s, k in clips.items()]
    return c


def model_look(model, height, name="Look", material=None):
    """A child object drawing the model as tall as `height` (its object's collider, or the look
    it replaces); it plays the clip of the nearest animator's state."""
    return obj(name, [model_renderer(model, height=height, material=material)])
