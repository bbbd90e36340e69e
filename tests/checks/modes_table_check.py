#!/usr/bin/env python3
"""Holds the modes table, the build and the generators together, and tries the table with one
mode more, the way docs/modes.md adds one.

    modes_table_check.py ROOT

For the committed table: every mode folder it lists is a folder of game/ with its register
function, and game/register.cpp calls each once. Then, in a scratch copy of the table and the
generators, a throwaway mode "Trial" is added to the table alone (its folder, its scene and its
card): CMake's reading of the table must give it a GameMode value, scene names and the loader's
route, the build list must list its scene, and the goat menu must lay its card out on screen,
wired to store its value, with the loader opening its scene. One line names each fault; exits 1
if there is any.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The goat menu's canvas, as ui.canvas() writes it.
REFERENCE_WIDTH = 1280


def register_name(folder):
    return "register" + folder[0].upper() + folder[1:] + "Types"


def check_tree(root, table, problems):
    game = os.path.join(root, "game")
    with open(os.path.join(game, "register.cpp")) as f:
        register_cpp = f.read()
    for folder in table["folders"]:
        where = os.path.join(game, folder)
        if not os.path.isdir(where):
            problems.append(f"modes.json lists the folder \"{folder}\", which game/ lacks")
            continue
        name = register_name(folder)
        defined = False
        for top, _, files in os.walk(where):
            for f in files:
                if f.endswith(".cpp"):
                    with open(os.path.join(top, f)) as source:
                        if re.search(r"\bvoid\s+%s\s*\(\s*\)\s*\{" % name, source.read()):
                            defined = True
        if not defined:
            problems.append(f"game/{folder}/ defines no void {name}()")
        calls = len(re.findall(r"^\s*%s\(\);" % name, register_cpp, re.M))
        if calls != 1:
            problems.append(f"game/register.cpp calls {name}() {calls} times, not once")


def with_trial_mode(table):
    trial = json.loads(json.dumps(table))
    value = len(trial["modes"])
    trial["folders"].append("trial")
    trial["scenes"].append({"name": "Trial", "file": "scenes/trial.json"})
    trial["modes"].append({"value": value, "name": "Trial", "scene": "Trial",
                           "tip": "Tip: a mode to try the table",
                           "card": {"title": "Trial", "note": "a throwaway mode",
                                    "color": "#444444", "icon": "play"}})
    return trial, value


def check_cmake(root, table_path, out, value, problems):
    run = subprocess.run(["cmake", f"-DMODES_JSON={table_path}", f"-DOUT={out}", "-P",
                          os.path.join(root, "game", "modes_table.cmake")],
                         capture_output=True, text=True)
    if run.returncode != 0:
        problems.append("CMake refuses the table with a mode more:\n" + run.stderr.strip())
        return
    with open(os.path.join(out, "game", "common", "game_modes.h")) as f:
        modes_h = f.read()
    with open(os.path.join(out, "game", "mode_registers.h")) as f:
        registers_h = f.read()
    index = len(json.load(open(table_path))["scenes"]) - 1
    for wanted, text in ((f"Trial = {value},", modes_h),
                         (f"inline constexpr int kTrialIndex = {index};", modes_h),
                         ('inline constexpr const char* Trial = "Trial";', modes_h),
                         (f"case {value}: return sceneIds::kTrialIndex;", modes_h),
                         ("void registerTrialTypes();", registers_h)):
        if wanted not in text:
            problems.append(f"the generated headers lack \"{wanted}\"")


def find(node, name):
    if node.get("name") == name:
        return node
    for child in node.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def component(node, type_name):
    return next((c for c in node.get("components", []) if c.get("type") == type_name), None)


def check_generators(root, scratch, table, value, problems):
    scripts = os.path.join(scratch, "scripts", "content")
    shutil.copytree(os.path.join(root, "scripts", "content"), scripts)
    config = os.path.join(scratch, "content", "config")
    shutil.copytree(os.path.join(root, "content", "config"), config)
    # The generators read the rest of the content (models, materials) but write only below
    # MENAGERIE_CONTENT_OUT, so the real folders can stand in.
    for entry in os.listdir(os.path.join(root, "content")):
        if entry != "config":
            os.symlink(os.path.join(root, "content", entry), os.path.join(scratch, "content", entry))
    with open(os.path.join(config, "modes.json"), "w") as f:
        json.dump(table, f, indent=1)
    out = os.path.join(scratch, "out")
    for script in ("build_list.py", "goat_menu_scene.py"):
        run = subprocess.run([sys.executable, script], cwd=scripts, capture_output=True,
                             text=True, env=dict(os.environ, MENAGERIE_CONTENT_OUT=out))
        if run.returncode != 0:
            problems.append(f"{script} fails with a mode more:\n{run.stderr.strip()}")
            return
    with open(os.path.join(out, "build.json")) as f:
        scenes = json.load(f)["scenes"]
    if scenes[-1] != {"name": "Trial", "file": "scenes/trial.json"}:
        problems.append(f"build.json does not end with the trial scene: {scenes[-1]}")
    with open(os.path.join(out, "scenes", "goat_main_menu.json")) as f:
        menu = json.load(f)
    roots = menu["objects"] if isinstance(menu, dict) and "objects" in menu else menu
    panel = next((p for r in roots for p in [find(r, "ModePanel")] if p), None)
    card = find(panel, f"Mode{value}Button") if panel else None
    if not card:
        problems.append(f"the goat menu has no card Mode{value}Button")
    else:
        rect = component(card, "UiRect")
        x, width = rect["anchoredPosition"][0], rect["sizeDelta"][0]
        if abs(x) + width / 2 > REFERENCE_WIDTH / 2:
            problems.append(f"the trial card spans {x - width / 2} to {x + width / 2}, off the "
                            f"{REFERENCE_WIDTH} wide screen")
        clicks = json.dumps(component(card, "Button"))
        if '"Mode"' not in clicks or str(value) not in clicks:
            problems.append(f"the trial card does not call Mode with {value}: {clicks}")
    loaders = [c for r in roots for c in walk_components(r) if c.get("type") == "Loading_AdsSDK"]
    if not loaders or any(len(l["sceneToLoad"]) <= value or l["sceneToLoad"][value] != "Trial"
                          for l in loaders):
        problems.append("the menu's loader does not open \"Trial\" for the trial mode")


def walk_components(node):
    yield from node.get("components", [])
    for child in node.get("children", []):
        yield from walk_components(child)


def main():
    if len(sys.argv) != 2:
        print("usage: modes_table_check.py ROOT", file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    with open(os.path.join(root, "content", "config", "modes.json")) as f:
        table = json.load(f)
    problems = []
    check_tree(root, table, problems)
    trial, value = with_trial_mode(table)
    with tempfile.TemporaryDirectory(prefix="menagerie-modes-") as scratch:
        table_path = os.path.join(scratch, "modes.json")
        with open(table_path, "w") as f:
            json.dump(trial, f)
        check_cmake(root, table_path, os.path.join(scratch, "headers"), value, problems)
        check_generators(root, scratch, trial, value, problems)
    for p in problems:
        print(p)
    if problems:
        return 1
    print(f"{len(table['folders'])} mode folders registered; a mode more takes the table alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
