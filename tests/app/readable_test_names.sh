#!/usr/bin/env bash
# Every test case can be picked by a readable, stable name with ctest -R: no parameterised case
# is named by its index or by a dump of its value's bytes (which changes between builds).
set -u
build="$1"
names="$(cd "$build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')"
bad="$(grep -E '/[0-9]+$|byte object|GetParam\(\)' <<<"$names")"
if [ -n "$bad" ]; then
    echo "FAIL these tests have no readable name (give their suite a name generator):"
    echo "$bad" | head -20
    exit 1
fi
echo "ok   every test has a readable name"
