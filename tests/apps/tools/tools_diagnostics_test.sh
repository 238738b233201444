#!/usr/bin/env bash
# The art tools say a fault (not a usage error) on lines that each start with
# the tool's own name, as the game and the runner do, and end with status 1.
# Usage: tools_diagnostics_test.sh GLIMMERLOT-RENDER GLIMMERLOT-LEVELCHECK GLIMMERLOT-LEVELGEN
set -euo pipefail
render="$1" levelcheck="$2" levelgen="$3"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

check() {
  local program="$1" says="$2"
  shift 2
  local name status=0
  name=$(basename "$program")
  "$program" "$@" >"$dir/out" 2>"$dir/err" || status=$?
  [ "$status" -eq 1 ] || fail "$name $*: status $status: $(cat "$dir/err")"
  grep -qF -- "$says" "$dir/err" || fail "$name $*: does not say '$says': $(cat "$dir/err")"
  if grep -v "^$name: " "$dir/err"; then fail "$name $*: a line without '$name: ' (above)"; fi
  echo "$name: $(head -1 "$dir/err")"
}

check "$render" "Missing" --dir "$dir" Missing "$dir/missing.png"
check "$levelgen" "$dir/hud.svg" --hud "$dir/hud.svg" --out "$dir/levels"
check "$levelcheck" "$dir/no/such/one.png" --chapter 2 --level 1 --picture "2:1:$dir/no/such/one.png"
