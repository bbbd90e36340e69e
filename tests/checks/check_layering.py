#!/usr/bin/env python3
"""Checks that includes point down the layers: app -> game -> engine.

    check_layering.py ROOT

Reads every C++ file under ROOT/engine, ROOT/game and ROOT/app and prints one line per include
that goes the wrong way, naming the file, the line and the rule; exits 1 if there is any.

  - engine/ includes nothing of game/ or app/;
  - game/ includes nothing of app/, and app/ includes nothing of game/ but game/register.h,
    through which it reaches the game;
  - the game's common layer, its services (ads, analytics), packages, shared classes and shell
    include no mode;
  - a mode includes no other mode.

A mode is any folder of game/ that is not one of the layers below the modes, so a new mode is
checked as soon as its folder exists.
"""
import os
import re
import sys

BELOW_MODES = {"common", "ads", "analytics", "packages", "shared", "shell"}
APP_SEAM = "game/register.h"  # the one game header app/ includes
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".in")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def app_include_roots(root):
    """The folders app/ code includes from: app/ itself and every include/ and src/ below it."""
    app = os.path.join(root, "app")
    roots = [app]
    for folder, dirs, _ in os.walk(app):
        for d in dirs:
            if d in ("include", "src"):
                roots.append(os.path.join(folder, d))
    return roots


def owner(root, path):
    """The layer a repository file belongs to: ("engine",), ("app",), ("game", folder) or None."""
    rel = os.path.relpath(path, root).split(os.sep)
    if rel[0] == "engine":
        return ("engine",)
    if rel[0] == "app":
        return ("app",)
    if rel[0] == "game":
        return ("game", rel[1] if len(rel) > 2 else "")  # "" for game/register.* at the top
    return None


def resolve(root, including, text, app_roots):
    """The layer of an included file: found beside the including file, under an app include root,
    or named by its game/<folder>/ or engine/ prefix."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), text))
    if os.path.isfile(beside):
        return owner(root, beside)
    parts = text.split("/")
    if parts[0] == "game" and len(parts) > 2:
        return ("game", parts[1])
    if parts[0] == "engine":
        return ("engine",)
    for app_root in app_roots:
        if os.path.isfile(os.path.join(app_root, text)):
            return ("app",)
    return None


def rule_broken(source, target, text):
    if source is None or target is None:
        return None
    if source[0] == "engine" and target[0] in ("game", "app"):
        return "engine/ includes " + ("game/" if target[0] == "game" else "app/")
    if source[0] == "game" and target[0] == "app":
        return "game/ includes app/"
    if source[0] == "app" and target[0] == "game" and target[1] not in BELOW_MODES | {""}:
        return "app/ includes the mode " + target[1]
    if source[0] == "app" and target[0] == "game" and text != APP_SEAM:
        return "app/ includes game/ other than " + APP_SEAM
    if source[0] == "game" and target[0] == "game":
        here, there = source[1], target[1]
        if there in BELOW_MODES or there == "" or here == "":
            return None  # the layers below the modes, or game/register.* which registers them all
        if here in BELOW_MODES:
            return "game/%s includes the mode %s" % (here, there)
        if here != there:
            return "the mode %s includes the mode %s" % (here, there)
    return None


def violations(root):
    root = os.path.abspath(root)
    app_roots = app_include_roots(root)
    found = []
    for top in ("engine", "game", "app"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                source = owner(root, path)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        rule = rule_broken(source, resolve(root, path, m.group(1), app_roots),
                                           m.group(1))
                        if rule:
                            found.append("%s:%d: %s (\"%s\")" % (
                                os.path.relpath(path, root), number, rule, m.group(1)))
    return found


def main():
    if len(sys.argv) != 2:
        print("usage: check_layering.py ROOT", file=sys.stderr)
        return 2
    if not os.path.isdir(os.path.join(sys.argv[1], "game")):
        print("check_layering.py: %s has no game/ folder" % sys.argv[1], file=sys.stderr)
        return 2
    found = violations(sys.argv[1])
    for v in found:
        print(v)
    if found:
        print("%d include(s) against the layering" % len(found))
        return 1
    print("layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
