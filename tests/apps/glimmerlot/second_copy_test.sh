#!/usr/bin/env bash
# Usage: second_copy_test.sh GLIMMERLOT GLIMMERLOT-SCRIPT
set -euo pipefail
game="$1" runner="$2"
dir="$(mktemp -d)"
trap 'kill "${first:-}" 2>/dev/null || true; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The first copy: a runner that has started the game and waits on its script.
mkfifo "$dir/script"
"$runner" --data-dir "$dir/data" "$dir/script" >"$dir/first.out" 2>"$dir/first.err" &
first=$!
exec 3>"$dir/script"  # holds the script open, so the first copy waits for lines
# A first dump answered means its start-up, and every file it writes then, is done.
echo 'dump' >&3
for _ in $(seq 100); do [ -s "$dir/first.out" ] && break; sleep 0.1; done
[ -f "$dir/data/Pairsight.db" ] || fail "the first copy never opened its save"
snapshot() { (cd "$dir/data" && find . -type f -printf '%p %s %T@\n' | sort); }
before="$(snapshot)"

status=0
printf 'dump\n' | "$runner" --data-dir "$dir/data" - >"$dir/out" 2>"$dir/err" || status=$?
[ "$status" -ne 0 ] || fail "a second runner started"
grep -q "another copy of the program (process $first) is using $dir/data" "$dir/err" ||
  fail "the second runner did not say why: $(cat "$dir/err")"
[ ! -s "$dir/out" ] || fail "the second runner played: $(cat "$dir/out")"

status=0
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$game" --windowed --frames 5 --data-dir "$dir/data" 2>"$dir/err" || status=$?
[ "$status" -ne 0 ] || fail "a second game started"
grep -q "another copy of the program (process $first)" "$dir/err" ||
  fail "the second game did not say why: $(cat "$dir/err")"
[ "$(snapshot)" = "$before" ] || fail "a refused copy changed the data directory: $before ;; $(snapshot)"

# The first copy plays on; once it ends, the directory is free again.
echo 'dump' >&3
exec 3>&-
wait "$first" || fail "the first copy failed: $(cat "$dir/first.err")"
first=
printf 'dump\n' | "$runner" --data-dir "$dir/data" - >/dev/null || fail "the freed directory was refused"
echo "second copies refused; the directory is free after the first ends"
