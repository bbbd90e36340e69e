#!/usr/bin/env python3
"""The layering check fails on the fixture tree, naming each wrong include and nothing else."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "layering_fixture")

run = subprocess.run([sys.executable, os.path.join(HERE, "check_layering.py"), FIXTURE],
                     capture_output=True, text=True)
with open(os.path.join(FIXTURE, "expected.txt")) as f:
    expected = f.read()
if run.returncode != 1:
    print("expected the check to fail on the fixture (exit 1), it exited %d" % run.returncode)
    print(run.stdout + run.stderr)
    sys.exit(1)
if run.stdout != expected:
    print("the check's report on the fixture differs from expected.txt:")
    print("--- found\n" + run.stdout + "--- expected\n" + expected)
    sys.exit(1)
print("the layering check fails on the fixture as expected")
