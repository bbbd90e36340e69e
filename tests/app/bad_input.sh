#!/usr/bin/env bash
# Each kind of bad input gets one clear message naming what is wrong, and nothing crashes.
set -u
menagerie="$1"
content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

check() {  # name, expected exit code, pattern the message must contain, command...
    local name="$1" code="$2" pattern="$3"
    shift 3
    local out rc
    out="$(timeout 60 "$@" 2>&1)"  # a hang fails the check (exit 124) instead of the run
    rc=$?
    if [ "$rc" -ne "$code" ] || ! grep -qF -- "$pattern" <<<"$out"; then
        echo "FAIL $name: exit $rc (wanted $code); output:"
        echo "$out" | head -5
        failures=$((failures + 1))
    elif [ "$rc" -ge 128 ]; then
        echo "FAIL $name: crashed"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

check_once() {  # as check, and the pattern is on exactly one line of the output
    local name="$1" code="$2" pattern="$3"
    shift 3
    local out rc lines
    out="$(timeout 120 "$@" 2>&1)"
    rc=$?
    lines="$(grep -cF -- "$pattern" <<<"$out")"
    if [ "$rc" -ne "$code" ] || [ "$lines" -ne 1 ]; then
        echo "FAIL $name: exit $rc (wanted $code), \"$pattern\" on $lines lines (wanted 1); output:"
        echo "$out" | head -8
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# A content file that is malformed, names an unknown component or field, or points nowhere.
cp -r "$content" "$work/content"
printf '{"objects": [ {"name": "x",, }]}' >"$work/content/scenes/runner.json"
check "malformed JSON names the file" 2 "scenes/runner.json: malformed JSON, line 1, column" \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/scenes/runner.json" "$work/content/scenes/runner.json"

# Replaces the text of one content file (python writes it: some are too large for the shell).
with_file() {  # relative file, python expression for its text
    python3 - "$work/content/$1" "$2" <<'PY'
import sys
text = eval(sys.argv[2])
open(sys.argv[1], "w").write(text)
PY
}
# A number no double holds, nesting far beyond any real scene, a file too large.
with_file scenes/runner.json '"{\n  \"comment\": 1e400,\n  \"objects\": []\n}"'
check "a number out of range names file and line" 2 "scenes/runner.json: line 2, column" \
    "$menagerie" --headless --check-content --content "$work/content"
with_file scenes/runner.json '"{\"objects\": [{\"name\": \"V\", \"components\": [{\"type\": \"Label\", \"text\": " + "[" * 50000 + "]" * 50000 + "}]}]}"'
check "a field value nested 50000 deep" 2 "nest deeper than 1024 levels" \
    "$menagerie" --headless --check-content --content "$work/content"
with_file scenes/runner.json '"{\"objects\": [" + "{\"name\": \"n\", \"children\": [" * 20000 + "]}" * 20000 + "]}"'
check "objects nested 20000 deep" 2 "nest deeper than 1024 levels" \
    "$menagerie" --headless --check-content --content "$work/content"
with_file scenes/runner.json '"{\"objects\": [" + "{\"name\": \"n\", \"children\": [" * 300 + "]}" * 300 + "]}"'
check "objects nested 300 deep" 2 "objects nest deeper than 256 levels" \
    "$menagerie" --headless --check-content --content "$work/content"
with_file scenes/runner.json '"{\"objects\": [], \"comment\": \"" + "x" * (17 << 20) + "\"}"'
check "a file beyond the size limit" 2 "more than the limit of 16777216" \
    "$menagerie" --headless --check-content --content "$work/content"
with_file scenes/runner.json '"{\"objects\": [{\"name\": \"L\", \"components\": [{\"type\": \"Label\", \"text\": [\"" + "y" * 100000 + "\"]}]}]}"'
out="$("$menagerie" --headless --check-content --content "$work/content" 2>&1)"
if [ "${#out}" -gt 600 ] || ! grep -qF "(100004 characters)" <<<"$out"; then
    echo "FAIL a long bad value is quoted short, with its length: ${#out} characters"
    failures=$((failures + 1))
else
    echo "ok   a long bad value is quoted short, with its length"
fi
cp "$content/scenes/runner.json" "$work/content/scenes/runner.json"
# The deployment settings and the clip library are read as strictly.
cp "$work/content/config/deployment.json" "$work/deployment.json"
with_file config/deployment.json 'open(sys.argv[1]).read().rstrip().rstrip("}") + ", \"extra\": 1e400}"'
check "a deployment setting out of range names the file" 2 "config/deployment.json: line" \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$work/deployment.json" "$work/content/config/deployment.json"
with_file audio.json 'open(sys.argv[1]).read() + " trailing"'
check "bytes after the clip library's value" 2 "content/audio.json: malformed JSON, line" \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/audio.json" "$work/content/audio.json"

# Adds objects (JSON, one per argument) to a fresh copy of the runner scene.
with_objects() {
    cp "$content/scenes/runner.json" "$work/content/scenes/runner.json"
    python3 - "$work/content/scenes/runner.json" "$@" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
d["objects"] += [json.loads(o) for o in sys.argv[2:]]
json.dump(d, open(p, "w"))
PY
}
# Sets one deployment setting in a fresh copy of the settings file.
with_setting() {
    cp "$content/config/deployment.json" "$work/content/config/deployment.json"
    python3 - "$work/content/config/deployment.json" "$1" "$2" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p))
d[sys.argv[2]] = sys.argv[3]
json.dump(d, open(p, "w"))
PY
}

with_objects '{"name": "Broken", "components": [{"type": "NoSuchBehaviour"}]}'
check "unknown component names file, object and type" 2 "scenes/runner.json: /Broken: NoSuchBehaviour: unknown component type" \
    "$menagerie" --headless --check-content --content "$work/content"

with_objects '{"name": "Broken", "components": [{"type": "Label", "fontSise": 3}]}'
check "unknown field names the field" 2 "/Broken: Label.fontSise: unknown field" \
    "$menagerie" --headless --check-content --content "$work/content"

with_objects '{"name": "Dangling", "components": [{"type": "SceneSwitch"}, {"type": "Button", "onClick": [{"target": "/Nowhere", "call": "LoadScene"}]}]}'
check "a reference that points nowhere" 2 "reference \"/Nowhere\" points nowhere" \
    "$menagerie" --headless --check-content --content "$work/content"
# Every name is followed: scenes, clips, wired calls; each miss is named once, and the game
# refuses at start what the check refuses.
with_objects '{"name": "Names", "components": [{"type": "SceneSwitch", "scene": "Nowhere"}, {"type": "AudioSource", "clip": "no_such_clip"}, {"type": "Button", "onClick": [{"target": ".", "call": "LoadNamed", "arg": "Elsewhere"}, {"target": ".", "call": "LoadNamed", "arg": "Elsewhere"}]}]}'
out="$("$menagerie" --headless --check-content --content "$work/content" 2>&1)"
rc=$?
if [ "$rc" -ne 2 ] ||
   ! grep -qF 'scenes/runner.json: /Names: SceneSwitch.scene: no scene named "Nowhere" in build.json' <<<"$out" ||
   ! grep -qF '/Names: AudioSource.clip: no sound clip named "no_such_clip"' <<<"$out" ||
   [ "$(grep -cF 'no scene named "Elsewhere"' <<<"$out")" -ne 1 ]; then
    echo "FAIL every missing name is reported once: exit $rc; output:"
    echo "$out" | head -6
    failures=$((failures + 1))
else
    echo "ok   every missing name is reported once"
fi
check "the game refuses at start what the check refuses" 2 'no scene named "Nowhere"' \
    "$menagerie" --headless --seconds 1 --data-dir "$work/refused-data" --content "$work/content"
cp "$content/scenes/runner.json" "$work/content/scenes/runner.json"
python3 - "$work/content/build.json" <<'PY'
import json, sys
p = sys.argv[1]; d = json.load(open(p)); d["scenes"] = d["scenes"][:1]; json.dump(d, open(p, "w"))
PY
check "a build list cut to its first scene" 2 "scenes/goat_main_menu.json: no scene of build.json names this file" \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/build.json" "$work/content/build.json"

# A malformed deployment setting is named (and the account key is never printed).
with_setting adInterstitialUnit NOT-HEX
check "malformed ad unit is named" 2 "adInterstitialUnit" \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/config/deployment.json" "$work/content/config/deployment.json"
key="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["adSdkKey"])' "$content/config/deployment.json")"
if "$menagerie" --headless --seconds 3 --verbose --content "$content" --data-dir "$work/keycheck" 2>&1 | grep -qF "$key" ||
   grep -rqF "$key" "$work/keycheck"; then
    echo "FAIL the ad SDK account key appeared in the output, log or data files"
    failures=$((failures + 1))
else
    echo "ok   the account key stays out of every log and file"
fi

# A damaged settings file is moved aside (kept) and the game starts fresh.
mkdir -p "$work/data"
head -c 4096 /dev/urandom >"$work/data/settings.db"
check "damaged settings are moved aside" 0 "moved it aside" \
    "$menagerie" --headless --seconds 0.5 --verbose --content "$content" --data-dir "$work/data"
if ! ls "$work/data"/settings.db.corrupt-* >/dev/null 2>&1; then
    echo "FAIL the damaged settings file was not kept"
    failures=$((failures + 1))
fi

# The family story's scene with one component's field changed (JSON path: object path, type,
# field, value as JSON; null removes the field).
with_story_field() {
    cp "$content/scenes/family_story.json" "$work/content/scenes/family_story.json"
    python3 - "$work/content/scenes/family_story.json" "$@" <<'PY'
import json, sys
p, path, kind, field, value = sys.argv[1:6]
d = json.load(open(p))
objects = d["objects"]
node = None
for name in path.strip("/").split("/"):
    node = next(o for o in objects if o.get("name") == name)
    objects = node.get("children", [])
comp = next(c for c in node["components"] if c["type"] == kind)
v = json.loads(value)
if v is None:
    comp.pop(field, None)
else:
    comp[field] = v
json.dump(d, open(p, "w"))
PY
}
with_story_field /Manager gamemanager_porani points '["/StartPoints/Point0", "/StartPoints/Point1"]'
check "a story with too few start points" 2 "scenes/family_story.json: /Manager: gamemanager_porani.points: needs at least 10 entries, has 2" \
    "$menagerie" --headless --check-content --content "$work/content"
with_story_field /Manager gamemanager_porani waypoints_horse '["/HorsePaths/HorsePath0"]'
check "too few horse paths" 2 "gamemanager_porani.waypoints_horse: needs at least 3 entries" \
    "$menagerie" --headless --check-content --content "$work/content"
with_story_field /Hud/Countdown image_counter_controller images '["3", "2", "1"]'
check "a countdown with three pictures" 2 "image_counter_controller.images: needs at least 4 entries" \
    "$menagerie" --headless --check-content --content "$work/content"
with_story_field /Manager gamemanager_porani cutscene_script 'null'
check "a missing required reference" 2 "/Manager: gamemanager_porani.cutscene_script: missing: the field is required" \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/scenes/family_story.json" "$work/content/scenes/family_story.json"
python3 - "$content/scenes/family_menu.json" "$work/content/scenes/family_menu.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
m = next(o for o in d["objects"] if o["name"] == "Manager")
c = next(c for c in m["components"] if c["type"] == "main_manager")
c["allParticles"] = c["allParticles"] + [c["allParticles"][0]]
json.dump(d, open(sys.argv[2], "w"))
PY
printf 'set-int ConsentAd 1\nframes 2\nload main_menu_animated\nframes 2\n' >"$work/menu_lists.scn"
check "showcase lists of unequal length" 0 "/Manager: main_manager: the character lists differ in length: totalMaterials 6, allParticles 7" \
    "$menagerie" --headless --content "$work/content" --scenario "$work/menu_lists.scn"
cp "$content/scenes/family_menu.json" "$work/content/scenes/family_menu.json"

# Stored values out of range in the family modes: one line naming the key and the value.
printf 'set-int ConsentAd 1\nframes 2\nset-int nowlevel 12\nset-int Player 9\nload Gameplay_porana\nframes 3\n' >"$work/story.scn"
check "a stored story level out of range" 0 "stored \"nowlevel\" = 12 is not a story level" \
    "$menagerie" --headless --content "$content" --scenario "$work/story.scn"
check "a stored character out of range" 0 "stored \"Player\" = 9 is not a character" \
    "$menagerie" --headless --content "$content" --scenario "$work/story.scn"
printf 'set-int ConsentAd 1\nframes 2\nset-int nowlevel -4\nset-int All_Unlocked_Levels 40\nload main_menu_animated\nframes 3\nexpect-int nowlevel == 9\n' >"$work/menu.scn"
check "menu levels out of range are brought into it" 0 "stored \"All_Unlocked_Levels\" = 40 is not a story level; using 9" \
    "$menagerie" --headless --content "$content" --scenario "$work/menu.scn"

# The player is told on screen, at that start only, and the notice names the kept copy.
mkdir -p "$work/data2"
head -c 4096 /dev/urandom >"$work/data2/settings.db"
cat >"$work/notice.scn" <<'SCN'
frames 2
expect-active /Canvas/SavedProgressNotice true
expect-text /Canvas/SavedProgressNotice/Text "Saved progress could not be read; a copy was kept as settings.db.corrupt-1"
wait 9
expect-active /Canvas/SavedProgressNotice false
relaunch
frames 2
expect-active /Canvas/SavedProgressNotice false
SCN
check "a damaged settings file is told about on screen, once" 0 "4 passed, 0 failed" \
    "$menagerie" --headless --content "$content" --data-dir "$work/data2" --scenario "$work/notice.scn"

# Ad network settings are read exactly.
ads_case() {  # name, pattern, python expression for the file's bytes
    python3 -c "import sys; open(sys.argv[1], 'wb').write(eval(sys.argv[2]))" "$work/ads.json" "$3"
    check "ads settings: $1" 2 "$2" \
        "$menagerie" --headless --seconds 0.1 --data-dir "$work/ads-data" --content "$content" --ads-config "$work/ads.json"
}
ads_case "bytes after a NUL" "a NUL byte" "b'{}\\x00garbage'"
ads_case "bytes after the value" "line 1, column 4" "b'{} garbage'"
ads_case "an unknown key is named" 'unknown key "fillrate"' "b'{\"fillrate\": 0.5}'"
ads_case "a value of the wrong type" '"fillRate" must be a number' "b'{\"fillRate\": \"half\"}'"
ads_case "a key written twice" 'the key "fillRate" appears twice' "b'{\"fillRate\": 0.5, \"fillRate\": 1}'"
ads_case "a value nested 200000 deep" "nest deeper than" "b'{\"networkName\": ' + b'[' * 200000 + b']' * 200000 + b'}'"
ads_case "a number out of range" "number overflow" "b'{\"fillRate\": -1e999}'"

# Bad options and scenario scripts.
check "unknown option" 2 "unknown option \"--fly\"" "$menagerie" --fly
check "bad seed" 2 "--seed takes a whole number" "$menagerie" --headless --seed many
printf 'frames 1\njump high\n' >"$work/bad.scn"
check "unknown scenario command names the line" 2 "line 2: jump high" \
    "$menagerie" --headless --content "$content" --scenario "$work/bad.scn"
printf 'expect-active NoSuchType true\n' >"$work/bad2.scn"
check "unknown scenario target" 2 "unknown type or target \"NoSuchType\"" \
    "$menagerie" --headless --content "$content" --scenario "$work/bad2.scn"
printf 'frames 1\ncall AnalyticsHub.MissionOrLevelStartedEventLog 5\n' >"$work/bad3.scn"
check "a call short of arguments says which it takes" 2 \
    "MissionOrLevelStartedEventLog takes 2 argument(s) (a whole number, a text), found 1" \
    "$menagerie" --headless --content "$content" --scenario "$work/bad3.scn"
printf 'frames 1\ncall AnalyticsHub.MissionOrLevelStartedEventLog five Ramp\n' >"$work/bad4.scn"
check "a call argument of the wrong kind is named" 2 \
    "MissionOrLevelStartedEventLog argument 1: \"five\" is not a whole number" \
    "$menagerie" --headless --content "$content" --scenario "$work/bad4.scn"
printf 'frames 1\ncall AnalyticsHub.LogEvent "Unpinned"\nexpect-digest 0123456789abcdef\n' >"$work/digest.scn"
check "a digest that differs fails and lists the run" 1 "    event Unpinned" \
    "$menagerie" --headless --content "$content" --scenario "$work/digest.scn"
printf 'expect-digest 12345\n' >"$work/digest2.scn"
check "a digest that is not 16 hex digits is refused" 2 "expect-digest takes 16 hex digits" \
    "$menagerie" --headless --content "$content" --scenario "$work/digest2.scn"

# Scenario numbers: nothing non-finite or negative, and no wait past a day of game time.
scenario_case() {  # line, pattern
    printf 'frames 1\n%s\n' "$1" >"$work/numbers.scn"
    check "scenario: $1" 2 "$2" "$menagerie" --headless --content "$content" --scenario "$work/numbers.scn"
}
scenario_case "wait inf" "line 2: wait inf"
scenario_case "wait nan" "wait takes seconds"
scenario_case "wait 1e308" "wait takes seconds"
scenario_case "wait -1" "wait takes seconds"
scenario_case "wait 2147483648" "waits at most 86400 s"
scenario_case "frames nan" "frames takes a count"
scenario_case "frames 9e18" "frames takes a count"
scenario_case "frames 6000000" "runs at most 5184000 frames"
scenario_case "frames 1.5" "frames takes a count"
scenario_case "wait-until scene Start 1e9" "wait-until ends with a timeout: it waits at most"
scenario_case "wait-until scene Start nan" "wait-until ends with a timeout"
scenario_case "set-int Coins 1e400" "set-int takes a 32-bit whole number"

# A model file checked on its own: a sound one is described, a broken or missing one named.
models="$(cd "$(dirname "$0")/../fuzz/corpus/model_file" && pwd)"
check "a sound model lists its clips" 0 'clip "walk" 0.500 s' \
    "$menagerie" --check-model "$models/skinned_column.glb"
check "a cut-short model is named" 1 "model $models/cut_short.glb: " \
    "$menagerie" --check-model "$models/cut_short.glb"
check "a missing model is named" 1 "model $work/none.glb: the file cannot be read" \
    "$menagerie" --check-model "$work/none.glb"
check "a file that is no model is named" 1 "not a glTF binary file" \
    "$menagerie" --check-model "$content/build.json"

# A scene's model is read by the content check: a missing or broken file is refused naming the
# file, once however many objects show it; a clip the model lacks names the object and field.
mkdir -p "$work/content/models"
cp "$models/skinned_column.glb" "$work/content/models/column.glb"
cp "$models/cut_short.glb" "$work/content/models/broken.glb"
model_scene() {  # ModelRenderer fields as JSON text
    with_file scenes/runner.json '"{\"objects\": [{\"name\": \"M\", \"components\": [{\"type\": \"ModelRenderer\", '"$1"'}]}]}"'
}
model_scene '\"model\": \"models/none.glb\"'
check "a missing model file is refused" 2 "model models/none.glb: the file cannot be read" \
    "$menagerie" --headless --check-content --content "$work/content"
with_file scenes/runner.json '"{\"objects\": [" + ", ".join("{\"name\": \"M%d\", \"components\": [{\"type\": \"ModelRenderer\", \"model\": \"models/broken.glb\"}]}" % i for i in range(3)) + "]}"'
check_once "a broken model file shown three times is refused once" 2 "models/broken.glb" \
    "$menagerie" --headless --check-content --content "$work/content"
model_scene '\"model\": \"models/column.glb\", \"clips\": [{\"state\": \"attack\", \"clip\": \"bite\"}]'
check "a clip the model lacks is refused" 2 'maps to clip "bite", which models/column.glb does not have' \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/scenes/runner.json" "$work/content/scenes/runner.json"
rm "$work/content/models/column.glb" "$work/content/models/broken.glb"

# The goat's own model damaged: the content check refuses it naming the file once, and the game
# plays on, with one warning naming it, the goat drawn as a stand-in.
head -c 4000 "$content/models/goat.glb" >"$work/content/models/goat.glb"
check_once "a damaged goat model is refused by the content check" 2 "model models/goat.glb: " \
    "$menagerie" --headless --check-content --content "$work/content"
check_once "a damaged goat model: mission 0 is still played to the finish" 0 \
    "model models/goat.glb: " "$menagerie" --content "$work/content" \
    --scenario "$(dirname "$0")/../scenarios/goat/gameplay_run_to_finish.scn"
rm "$work/content/models/goat.glb"
check_once "a missing goat model is refused by the content check" 2 \
    "model models/goat.glb: the file cannot be read" \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/models/goat.glb" "$work/content/models/goat.glb"

# A coat picture cut short: its header is sound, so only decoding it finds the fault.
coat="$work/content/models/skins/goat_GoatCoat1.png"
head -c "$(($(stat -c %s "$content/models/skins/goat_GoatCoat1.png") - 40))" \
    "$content/models/skins/goat_GoatCoat1.png" >"$coat"
check "a coat picture cut short is refused naming it" 2 \
    'image "models/skins/goat_GoatCoat1.png" cannot be decoded' \
    "$menagerie" --headless --check-content --content "$work/content"
cp "$content/models/skins/goat_GoatCoat1.png" "$coat"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all bad-input checks passed"
