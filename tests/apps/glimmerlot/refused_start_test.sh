#!/usr/bin/env bash
# Usage: refused_start_test.sh GLIMMERLOT GLIMMERLOT-SCRIPT
# Starts that cannot go well stop at once with a message: --settings naming
# something that is not a file (a FIFO with no writer would block an open for
# ever), and the window program with no display to show it on.
set -euo pipefail
game="$1" runner="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkfifo "$dir/fifo"

for target in "$dir/fifo" /dev/zero "$dir"; do
  for prog in "$runner -" "$game --windowed --frames 1"; do
    status=0
    # shellcheck disable=SC2086 # the program and its last arguments
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
      timeout 20 $prog --settings "$target" --data-dir "$dir/data" </dev/null >/dev/null \
      2>"$dir/err" || status=$?
    [ "$status" -ne 124 ] || fail "${prog%% *} hung on --settings $target"
    [ "$status" -ne 0 ] || fail "${prog%% *} started with --settings $target"
    grep -q "cannot read $target" "$dir/err" || fail "${prog%% *} did not say why: $(cat "$dir/err")"
  done
done

# No X11, no Wayland (an empty runtime folder holds no Wayland socket).
mkdir "$dir/runtime"
status=0
env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$dir/runtime" \
  SDL_AUDIODRIVER=dummy timeout 20 "$game" --windowed --frames 1 --data-dir "$dir/data" \
  2>"$dir/err" || status=$?
[ "$status" -eq 1 ] || fail "with no display the game ended with status $status: $(cat "$dir/err")"
grep -q "no display to open a window on" "$dir/err" || fail "no display, no word: $(cat "$dir/err")"
# Asked for by name, the offscreen driver still runs the game. (Its GL
# libraries, loaded by SDL, leave allocations LeakSanitizer cannot name.)
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 60 "$game" --windowed --frames 1 \
  --data-dir "$dir/data" 2>"$dir/err" || fail "the offscreen driver asked for was refused: $(cat "$dir/err")"
echo "non-files refused at once by both programs; no display refused, offscreen by name allowed"
