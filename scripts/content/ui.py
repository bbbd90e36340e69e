"""Building blocks for writing scene files: the objects a scene editor would place.

Each function returns the JSON object of one scene object. Generators in this folder use them
to write content/scenes/*.json and content/templates/*.json; the JSON files are what the game
loads, and they are committed alongside.
"""
import json
import os

SOURCE = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))
# Where the files go: the content folder, or another one (the test that checks the committed
# content against the generators writes into a temporary folder).
ROOT = os.environ.get("MENAGERIE_CONTENT_OUT", SOURCE)


def _read_counts():
    with open(os.path.join(SOURCE, "config", "counts.json")) as f:
        return {name: entry["value"] for name, entry in json.load(f)["counts"].items()}


# How many missions, ramps, goats, skins, story levels and characters the game has; the code
# reads the same file.
COUNTS = _read_counts()


def _read_mode_table():
    with open(os.path.join(SOURCE, "config", "modes.json")) as f:
        table = json.load(f)
    modes = table["modes"]
    values = sorted(m["value"] for m in modes)
    if values != list(range(len(modes))):
        raise SystemExit(f"config/modes.json: the mode values must be 0 to {len(modes) - 1}, "
                         f"one each, not {values}")
    names = [s["name"] for s in table["scenes"]]
    for m in modes:
        for scene in (m["scene"], m.get("sceneLoading", m["scene"])):
            if scene not in names:
                raise SystemExit(f"config/modes.json: the mode {m['name']} opens \"{scene}\", "
                                 f"which \"scenes\" lacks")
    return table


# The modes table: the mode folders, the scene build list and the goat menu's modes; the code's
# GameMode, scene names and layers are made of the same file.
MODE_TABLE = _read_mode_table()
# The goat menu's modes in card order (value, name, scene, tip, card).
MENU_MODES = MODE_TABLE["modes"]
# The same by their "Mode" value.
MENU_MODES_BY_VALUE = sorted(MENU_MODES, key=lambda m: m["value"])


# Palette shared by every screen.
PANEL = "#1d2b3a"        # dark blue panel
PANEL_LIGHT = "#2c4157"
OVERLAY = [0.05, 0.08, 0.12, 0.82]
ACCENT = "#f2b632"       # gold
GREEN = "#3fae5a"
RED = "#d9534f"
BLUE = "#3a8dde"
WHITE = "#ffffff"
TEXT_DIM = "#c9d6e3"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    if anchor_max is None:
        anchor_max = anchor_min
    return {"type": "UiRect", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(margin=0):
    return rect((0, 0), (1, 1), (0, 0), (-2 * margin, -2 * margin))


def obj(name, components=None, children=None, active=True, tag=None, **extra):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    o.update(extra)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def canvas(name="Canvas", children=None, sort=0, ref=(1280, 720), match=0.5, active=True):
    return obj(name, [{"type": "Canvas", "referenceWidth": ref[0], "referenceHeight": ref[1],
                       "sortOrder": sort, "match": match}], children, active)


def image(color, sprite="", fill=None, method=None, raycast=True):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if fill is not None:
        c["fillAmount"] = fill
    if method:
        c["fillMethod"] = method
    if not raycast:
        c["raycastTarget"] = False
    return c


def label(text, size=28, color=WHITE, align="middle-center", bold=False, wrap=True):
    return {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align,
            "bold": bold, "wrap": wrap}


def thumbstick():
    """The on-screen stick a thumb walks the animal with: it covers the screen behind the
    controls, and its ring and knob (hidden until a finger lands on the free left half) take no
    taps."""
    ring = obj("Ring", [rect((0, 0), size=(220, 220)), image([1, 1, 1, 0.22], "circle",
                                                            raycast=False)],
               [obj("Knob", [rect((0.5, 0.5), size=(96, 96)),
                             image([1, 1, 1, 0.6], "circle", raycast=False)])], active=False)
    return obj("Thumbstick", [stretch(), {"type": "Thumbstick", "base": "Ring",
                                          "knob": "Ring/Knob"}], [ring])


def panel(name, r, color=PANEL, children=None, active=True, sprite="rounded"):
    return obj(name, [r, image(color, sprite)], children, active)


def text(name, r, txt, size=28, color=WHITE, align="middle-center", bold=False, active=True):
    return obj(name, [r, label(txt, size, color, align, bold)], None, active)


def call(target, op, arg=None, component=None):
    c = {"target": target, "call": op}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def button(name, r, caption, calls, color=BLUE, size=28, icon=None, active=True,
           interactable=True, children=None):
    kids = []
    if icon:
        kids.append(obj("Icon", [rect((0, 0.5), (0, 0.5), (34, 0), (40, 40)),
                                 image(WHITE, icon, raycast=False)]))
    if caption:
        # Beside the icon, never under it: the caption keeps the part of the button right of it.
        inset = 60 if icon else 0
        kids.append(obj("Caption", [rect((0, 0), (1, 1), (inset / 2, 0), (-inset, 0)),
                                    label(caption.strip() if icon else caption, size, WHITE,
                                          "middle-center", True)]))
    kids += children or []
    comps = [r, image(color, "rounded"),
             {"type": "Button", "onClick": calls, "interactable": interactable}]
    return obj(name, comps, kids, active)


# The desktop player's help line: each scene names the controls it uses in a ControlHelp.
TAP_HELP = "Mouse taps buttons   Esc back"


def control_help(text):
    return obj("ControlHelp", [{"type": "ControlHelp", "text": text}])


# The eased turn of every animal the player steers with keys: 100 degrees a second, reached a
# quarter of a second into a held key, so a short tap of a turning key nudges the animal; a
# stick or a scripted axis turns at once.
KEY_STEERING = {"turnSpeed": 100, "turnEaseIn": 0.25}


def shortcut(o, key):
    """Lets a key tap the button, as a finger would (nothing while it is hidden or covered)."""
    o["components"].append({"type": "KeyShortcut", "key": key})
    return o


def shortcut_named(tree, name, key):
    """Gives the button of that name inside `tree` a key (see shortcut); returns the tree."""
    found = []

    def visit(o):
        if o.get("name") == name:
            found.append(o)
        for child in o.get("children", []):
            visit(child)
    visit(tree)
    assert len(found) == 1, f"{len(found)} objects named {name}"
    shortcut(found[0], key)
    return tree


def run_walk_state(animal, controls):
    """Lights whichever of the Run and Walk buttons under `controls` is on for `animal`."""
    return obj("RunWalkState", [{"type": "RunWalkButtons", "controller": animal,
                                 "runButton": f"{controls}/RunButton",
                                 "walkButton": f"{controls}/WalkButton",
                                 "onColor": GREEN, "offColor": PANEL_LIGHT}])


def fps_counter():
    """The frame-time readout, hidden until F3 shows it."""
    return obj("Diagnostics", [{"type": "KeyToggle", "key": "f3", "target": "FpsDisplay"}], [
        obj("FpsDisplay", [{"type": "fpsDisplay"}], active=False)])


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))
