"""Scenes of game modes still being built: each shows its name and offers the way home."""
from ui import *

PLACEHOLDERS = {
    "scenes/family_menu.json": "Tiger family",
    "scenes/family_story.json": "Tiger family story",
    "scenes/hunting_menu.json": "Hunting",
}

# The family menu's stand-in offers the hunting world as its open-world button will: "Mode" 0,
# then the world.
EXTRA_BUTTONS = {
    "scenes/family_menu.json": [
        ("OpenWorldButton", "Hunting world",
         [call("/Switch", "Load", component="ModeSwitch")]),
    ],
}
EXTRA_SWITCHES = {
    "scenes/family_menu.json": [{"type": "ModeSwitch", "mode": 0, "scene": "Gameplay_openworld"}],
}

for path, title in PLACEHOLDERS.items():
    extra = [button(name, rect((0.5, 0.5), pos=(0, -220 - 100 * k), size=(360, 80)), caption,
                    calls, BLUE, 30)
             for k, (name, caption, calls) in enumerate(EXTRA_BUTTONS.get(path, []))]
    write(path, {"objects": [
        obj("Switch", [{"type": "SceneSwitch", "scene": "GoatMainMenu"}, {"type": "Quit"}]
            + EXTRA_SWITCHES.get(path, [])),
        obj("MainCamera", [{"type": "Camera", "clearColor": "#223344"}], tag="MainCamera"),
        canvas("Canvas", [
            panel("Background", stretch(), "#223344", [
                text("Title", rect((0.5, 0.5), pos=(0, 80), size=(1000, 100)), title, 64, ACCENT,
                     bold=True),
                text("Note", rect((0.5, 0.5), pos=(0, -10), size=(1000, 60)),
                     "This mode is on its way.", 30, TEXT_DIM),
                button("HomeButton", rect((0.5, 0.5), pos=(0, -120), size=(300, 80)), "Home",
                       [call("/Switch", "LoadScene", component="SceneSwitch")], GREEN, 30),
            ] + extra),
        ]),
        control_help(TAP_HELP),
    ]})
