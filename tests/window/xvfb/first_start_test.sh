#!/usr/bin/env bash
# A first start on a dense display, as a new player's: the window is sized
# for the display's density, it carries the game's icon, and standard error
# holds at most one line, the one saying there is no sound device (the
# virtual X server's machine may have none), and never ALSA's own lines.
# Usage: first_start_test.sh GLIMMERLOT   (under an X server of 3840x2160 at 192 dpi)
set -euo pipefail
game=$1
source "$(dirname "$0")/../game_under_test.sh"
unset SDL_AUDIODRIVER

"$game" --windowed --data-dir "$work/data" >"$work/game.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Glimmerlot$' | head -n1) ||
  fail "no window appeared: $(cat "$work/game.log")"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "the program exited: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # WIDTH, HEIGHT
[ "$WIDTH" -eq 2132 ] && [ "$HEIGHT" -eq 1600 ] ||
  fail "the first window is ${WIDTH}x${HEIGHT} on a 192-dpi display, not 2132x1600"

# The icon: 64x64 ARGB words after the size, mostly the tile's opaque purple.
icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON) || fail "no icon property"
python3 - "$icon" <<'PY' || fail "the window icon is not the game's"
import sys
words = [int(w) for w in sys.argv[1].split("=", 1)[1].replace(",", " ").split()]
assert words[:2] == [64, 64], words[:2]
pixels = words[2:2 + 64 * 64]
assert len(pixels) == 64 * 64, len(pixels)
def rgba(p):
    return (p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24
purple = sum(1 for p in pixels if rgba(p)[3] == 255 and rgba(p)[2] > rgba(p)[1] + 40)
assert purple > 64 * 64 // 4, purple
PY

kill -TERM "$pid"
wait "$pid" || fail "the game quit with $?: $(cat "$work/game.log")"
pid=
log=$(cat "$work/game.log")
if [ -n "$log" ]; then
  [ "$(wc -l <<<"$log")" -eq 1 ] && grep -qE '^glimmerlot: no sound device; playing without sound \(.+\)$' <<<"$log" ||
    fail "a start said more than a missing sound device: $log"
fi
echo "first start: ${WIDTH}x${HEIGHT}, icon set, said: ${log:-nothing}"
