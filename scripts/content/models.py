"""The model builder: writes every model of the game as a glTF binary under content/models/
and, for a model with several looks, each look as a picture under content/models/skins/, from the parameters in
model_animals (animals), model_people (the squad, the runner's enemies and boss) and
model_props (the car and the things a player looks at).

    python3 models.py
"""
import json
import os

from model_people import PEOPLE, Person
from model_props import PROPS
from model_quadruped import Quadruped
from model_rig import rigid_glb, skinned_glb
from model_animals import FIXED, SPECIES
from model_texture import coat_texture
from ui import ROOT, SOURCE


def _looks():
    """The game's coats and colours by name: texture entries, then plain materials."""
    with open(os.path.join(SOURCE, "materials.json")) as f:
        library = json.load(f)
    looks = dict(library["materials"])
    looks.update(library["textures"])
    return looks


LOOKS = _looks()


def look(name):
    entry = LOOKS[name]
    return {"color": entry["color"], "pattern": entry.get("pattern", "none"),
            "color2": entry.get("color2", entry["color"])}


def write_bytes(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", os.path.relpath(path, ROOT))


def skinned(name, body, params):
    fixed = dict(FIXED, **params.get("fixed", {}))
    coats = params["coats"]
    write_bytes("models/%s.glb" % name, skinned_glb(
        name, body.skeleton, body.mesh, coat_texture(look(coats[0]), fixed), body.clips()))
    # A model with several looks has a picture for each, its own included: the game switches
    # looks by switching a material's picture, and the first look is a material too.
    for coat in coats if len(coats) > 1 else ():
        write_bytes("models/skins/%s_%s.png" % (name, coat), coat_texture(look(coat), fixed))


def main():
    for name, params in SPECIES.items():
        skinned(name, Quadruped(params, name), params)
    for name, params in PEOPLE.items():
        skinned(name, Person(params), params)
    for name, (parts, clips) in PROPS.items():
        write_bytes("models/%s.glb" % name, rigid_glb(name, parts(), clips() if clips else ()))


if __name__ == "__main__":
    main()
