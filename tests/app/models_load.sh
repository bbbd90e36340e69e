#!/usr/bin/env bash
# Every committed model loads in the game's own loader: `menagerie --check-model` accepts each
# file in content/models and has no note on how it stands (on the ground, centred).
#     models_load.sh MENAGERIE CONTENT
set -uo pipefail
exe="$1"
models="$2/models"
failed=0
count=0
for file in "$models"/*.glb; do
  [ -e "$file" ] || { echo "no models in $models"; exit 1; }
  count=$((count + 1))
  if ! out="$("$exe" --check-model "$file" 2>&1)"; then
    echo "refused: $out"
    failed=1
  elif grep -q "note:" <<<"$out"; then
    echo "$out" | grep -B0 "note:" | sed "s|^|$(basename "$file"): |"
    failed=1
  fi
done
[ "$failed" = 0 ] && echo "$count models load"
exit "$failed"
