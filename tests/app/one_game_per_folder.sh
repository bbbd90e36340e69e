#!/usr/bin/env bash
# One game per data folder: while one game runs on a folder, a second one started on it says so
# in one line and exits, and the first plays on; a game on a folder of its own starts as usual.
set -u
menagerie="$1"
content="$2"
work="$(mktemp -d)"
first=""
trap '[ -n "$first" ] && kill "$first" 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

"$menagerie" --headless --content "$content" --data-dir "$work/shared" --seconds 1000000 \
    >/dev/null 2>&1 &
first=$!
# The lock file appears as the first game takes the folder, before it writes anything there.
for _ in $(seq 100); do
    [ -e "$work/shared/menagerie.lock" ] && break
    sleep 0.1
done
sleep 0.5
[ -e "$work/shared/menagerie.lock" ] || fail "the first game did not start"

"$menagerie" --headless --content "$content" --data-dir "$work/shared" --seconds 1 \
    >"$work/out" 2>"$work/err"
code=$?
lines="$(cat "$work/out" "$work/err" | wc -l)"
if [ "$code" -eq 0 ] || [ "$lines" -ne 1 ] || ! grep -q "already running on the data folder" "$work/err"; then
    fail "a second game on the folder: exit $code, $lines lines:"
    cat "$work/out" "$work/err" | head -5
else
    echo "ok   a second game on the folder says so in one line: $(cat "$work/err")"
fi
kill -0 "$first" 2>/dev/null || fail "the first game did not play on"

"$menagerie" --headless --content "$content" --data-dir "$work/own" --seconds 1 >/dev/null 2>&1 ||
    fail "a game on a folder of its own did not run"

kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
first=""
"$menagerie" --headless --content "$content" --data-dir "$work/shared" --seconds 1 >/dev/null 2>&1 ||
    fail "the folder was not free once the first game ended"
[ "$failures" -eq 0 ] && echo "ok   one game per data folder"
[ "$failures" -eq 0 ] || exit 1
