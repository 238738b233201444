#!/usr/bin/env bash
# The window program and the runner stop on the same faults with the same
# status and a one-line reason under their own name, and a runner that
# stops leaves nothing in the temporary directory.
# Usage: exit_status_test.sh GLIMMERLOT GLIMMERLOT-SCRIPT
set -euo pipefail
game="$1" runner="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$work/tmp" "$work/data"
echo '{"noSuchSetting": "x"}' >"$work/unknown.json"
: >"$work/file"

# status | arguments (word-split) | what stderr says
cases="
2|--settings $work/missing.json|$work/missing.json
2|--settings $work/unknown.json|noSuchSetting
2|--screen 12x|'12x'
2|--bogus|--bogus
2|--data-dir|--data-dir
1|--data-dir $work/no/such|$work/no does not exist
1|--data-dir $work/file|not a directory
"
while IFS='|' read -r want args says; do
  [ -n "$want" ] || continue
  for program in "$game" "$runner"; do
    name=$(basename "$program")
    # The runner reads its script from standard input, unless an option lacks its value.
    script=()
    [ "$program" = "$runner" ] && [[ $args != *--data-dir ]] && script=(-)
    status=0
    # shellcheck disable=SC2086  # the arguments are meant to split
    TMPDIR="$work/tmp" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      "$program" $args "${script[@]}" </dev/null >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq "$want" ] || fail "$name $args: status $status, not $want: $(cat "$work/err")"
    grep -qF -- "$says" "$work/err" || fail "$name $args: the message does not say '$says': $(cat "$work/err")"
    grep -q "^$name: " "$work/err" || fail "$name $args: no '$name:' line: $(cat "$work/err")"
    [ -z "$(ls -A "$work/tmp")" ] || fail "$name $args left $(ls "$work/tmp")"
  done
done <<<"$cases"
[ ! -e "$work/no" ] || fail "a refused --data-dir made a folder"

# The runner's own faults after its data directory was made: none leaves it behind.
for args in "$work/missing.script" "--seed 3 $work/missing.script"; do
  status=0
  # shellcheck disable=SC2086
  TMPDIR="$work/tmp" "$runner" $args >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 2 ] || fail "runner $args: status $status: $(cat "$work/err")"
  grep -q "cannot read $work/missing.script: No such file" "$work/err" || fail "runner $args: $(cat "$work/err")"
  [ -z "$(ls -A "$work/tmp")" ] || fail "runner $args left $(ls "$work/tmp")"
done
# A script line it cannot read, on a fresh temporary directory.
status=0
printf 'bogus\n' | TMPDIR="$work/tmp" "$runner" - >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a bad line gave $status: $(cat "$work/err")"
[ -z "$(ls -A "$work/tmp")" ] || fail "a bad line left $(ls "$work/tmp")"

# Both name themselves and the version.
for program in "$game" "$runner"; do
  name=$(basename "$program")
  "$program" --version | grep -qx "$name (Glimmerlot) [0-9][0-9.]*" ||
    fail "$name --version: $("$program" --version)"
  "$program" --help | grep -qF -- '--screen WxH[@DPI]' || fail "$name --help lacks --screen WxH[@DPI]"
done
echo "exit statuses agree"
