#!/usr/bin/env python3
"""Runs every content generator into a temporary folder and compares what it writes with the
committed content/.

    generated_content.py ROOT

A generator is a script in ROOT/scripts/content that writes when run: it has an
`if __name__ == "__main__":` block or calls write() outside any function. The others are the
generators' building blocks. Each generator runs on its own (MENAGERIE_CONTENT_OUT points it at
a fresh folder) so every file is traced to the script that writes it. One line names each file
that differs, is missing from content/, or is written by two generators, and each scene,
template or resource in content/ that no generator writes (materials, sounds and
config files are edited by hand); exits 1 if there is any.
"""
import ast
import filecmp
import os
import subprocess
import sys
import tempfile

# The folders of content/ that only generators write.
GENERATED_FOLDERS = ("scenes", "templates", "resources", "models")


def writes_when_run(path):
    """True for a script with a __main__ block or a write(...) call at its top level."""
    with open(path) as f:
        tree = ast.parse(f.read(), path)
    for statement in tree.body:
        if isinstance(statement, (ast.FunctionDef, ast.AsyncFunctionDef, ast.ClassDef)):
            continue
        if isinstance(statement, ast.If) and "__name__" in ast.dump(statement.test):
            return True
        for node in ast.walk(statement):
            if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) \
                    and node.func.id == "write":
                return True
    return False


def generators(folder):
    return sorted(name for name in os.listdir(folder)
                  if name.endswith(".py") and writes_when_run(os.path.join(folder, name)))


def written_files(folder):
    for top, _, files in os.walk(folder):
        for name in files:
            yield os.path.relpath(os.path.join(top, name), folder)


def main():
    if len(sys.argv) != 2:
        print("usage: generated_content.py ROOT", file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    scripts = os.path.join(root, "scripts", "content")
    content = os.path.join(root, "content")
    found = generators(scripts)
    if not found:
        print("no generators in " + scripts)
        return 1
    problems = []
    writer_of = {}
    with tempfile.TemporaryDirectory(prefix="menagerie-content-") as temp:
        for script in found:
            out = os.path.join(temp, script)
            env = dict(os.environ, MENAGERIE_CONTENT_OUT=out)
            run = subprocess.run([sys.executable, script], cwd=scripts, env=env,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                problems.append("scripts/content/%s failed:\n%s" % (script, run.stderr.strip()))
                continue
            if not os.path.isdir(out):
                problems.append("scripts/content/%s wrote nothing" % script)
                continue
            for rel in sorted(written_files(out)):
                if rel in writer_of:
                    problems.append("content/%s is written by both scripts/content/%s and "
                                    "scripts/content/%s" % (rel, writer_of[rel], script))
                    continue
                writer_of[rel] = script
                committed = os.path.join(content, rel)
                if not os.path.isfile(committed):
                    problems.append("content/%s is written by scripts/content/%s but not "
                                    "committed" % (rel, script))
                elif not filecmp.cmp(committed, os.path.join(out, rel), shallow=False):
                    problems.append("content/%s differs from what scripts/content/%s writes "
                                    "(run the generator and commit both)" % (rel, script))
    if not any(p.startswith("scripts/content/") for p in problems):  # every generator ran
        for rel in sorted(written_files(content)):
            if rel.split(os.sep)[0] in GENERATED_FOLDERS and rel not in writer_of:
                problems.append("content/%s is committed but no generator in scripts/content "
                                "writes it" % rel)
    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d generated files match content/ (%s)" % (len(writer_of), ", ".join(found)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
