#!/usr/bin/env bash
# The app's tests and a content check write nothing into the player's own data folder: run them
# with HOME and XDG_DATA_HOME pointing at an empty folder and check it is still empty afterwards.
set -u
menagerie="$1"
content="$2"
bad_input="$3"
scenario="$4"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/xdg"
failures=0

run_clean() {  # the command with only the empty folder as a home
    env -u MENAGERIE_DATA_DIR HOME="$home" XDG_DATA_HOME="$home/xdg" "$@"
}

run_clean "$menagerie" --check-content --content "$content" >/dev/null 2>&1 ||
    { echo "FAIL --check-content did not pass on the shipped content"; failures=$((failures + 1)); }
run_clean "$menagerie" --headless --content "$content" --scenario "$scenario" >/dev/null 2>&1 ||
    { echo "FAIL the scenario $scenario did not pass"; failures=$((failures + 1)); }
run_clean bash "$bad_input" "$menagerie" "$content" >/dev/null 2>&1 ||
    { echo "FAIL the bad-input checks did not pass"; failures=$((failures + 1)); }

left="$(find "$home" -mindepth 1 ! -path "$home/xdg")"
if [ -n "$left" ]; then
    echo "FAIL these were written into the home folder:"
    echo "$left" | head -20
    failures=$((failures + 1))
else
    echo "ok   nothing was written into the home folder"
fi
[ "$failures" -eq 0 ] || exit 1
