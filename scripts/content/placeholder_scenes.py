"""Scenes of game modes still being built: each shows its name and offers the way home."""
from ui import *

# Each with the scene its Home button returns to: the hunting button's scene goes home to the
# family menu that opens it.
PLACEHOLDERS = {
    "scenes/hunting_menu.json": ("Hunting", "main_menu_animated"),
}

for path, (title, home) in PLACEHOLDERS.items():
    write(path, {"objects": [
        obj("Switch", [{"type": "SceneSwitch", "scene": home}, {"type": "Quit"}]),
        obj("MainCamera", [{"type": "Camera", "clearColor": "#223344"}], tag="MainCamera"),
        canvas("Canvas", [
            panel("Background", stretch(), "#223344", [
                text("Title", rect((0.5, 0.5), pos=(0, 80), size=(1000, 100)), title, 64, ACCENT,
                     bold=True),
                text("Note", rect((0.5, 0.5), pos=(0, -10), size=(1000, 60)),
                     "This mode is on its way.", 30, TEXT_DIM),
                button("HomeButton", rect((0.5, 0.5), pos=(0, -120), size=(300, 80)), "Home",
                       [call("/Switch", "LoadScene", component="SceneSwitch")], GREEN, 30),
            ]),
        ]),
        control_help(TAP_HELP),
        fps_counter(),
    ]})
