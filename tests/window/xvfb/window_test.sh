#!/usr/bin/env bash
# The real program in a real X window: the intro is drawn, its start button
# sits where its symbol says, and a click on it brings the chapter screen.
# Usage: window_test.sh GLIMMERLOT GLIMMERLOT_RENDER   (run under an X server)
set -euo pipefail
game=$1
render=$2
source "$(dirname "$0")/../game_under_test.sh"

# The colour at a screen pixel as "r g b" (0..255).
pixel() {
  convert "$1" -crop "1x1+$2+$3" +repage -depth 8 -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]\n' info:
}

"$game" --windowed --data-dir "$work/data" >"$work/game.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Glimmerlot$' | head -n1) || fail "no window appeared: $(cat "$work/game.log")"

# The teaser lasts five seconds; wait for the intro.
sleep 6
kill -0 "$pid" 2>/dev/null || fail "the program exited: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$wid")"   # X, Y, WIDTH, HEIGHT
[ "$WIDTH" -eq 1066 ] && [ "$HEIGHT" -eq 800 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1066x800"

import -window root "$work/intro.png"
colours=$(convert "$work/intro.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format '%k' info:)
[ "$colours" -gt 200 ] || fail "the intro looks blank ($colours colours)"

# Where the symbol puts the button, in design-stage pixels (the window is at scale 1).
read -r bx by bw bh < <("$render" introScreen --bounds | python3 -c '
import json, sys
x, y, w, h = json.load(sys.stdin)["start_btn"]
print(round(x), round(y), round(w), round(h))')
cx=$((X + bx + bw / 2)); cy=$((Y + by + bh / 2))
# The face is orange just inside its left end (the label is white in the middle).
read -r r g b < <(pixel "$work/intro.png" $((X + bx + 24)) "$cy")
[ "$r" -gt 200 ] && [ "$g" -gt 120 ] && [ "$b" -lt 100 ] || fail "no orange button at ($((X + bx + 24)),$cy): $r $g $b"
read -r r g b < <(pixel "$work/intro.png" $((X + bx - 20)) "$cy")
[ "$r" -lt 200 ] || [ "$b" -gt 100 ] || fail "the button reaches past its bounds"

# Where the chapter screen's first chapter card lies, and how it looks drawn offscreen.
read -r kx ky < <("$render" CountrySelectScreen "$work/chapters.png" --bounds | python3 -c '
import json, sys
x, y, w, h = json.load(sys.stdin)["country_1"]
print(round(x + w / 2), round(y + h / 3))')
read -r er eg eb < <(pixel "$work/chapters.png" "$kx" "$ky")
read -r r g b < <(pixel "$work/intro.png" $((X + kx)) $((Y + ky)))
close() { local d=$(( $1 - $2 )); [ "${d#-}" -le 40 ]; }
if close "$r" "$er" && close "$g" "$eg" && close "$b" "$eb"; then
  fail "the intro already looks like the chapter screen at ($kx,$ky)"
fi

xdotool mousemove --sync "$cx" "$cy"
xdotool click 1
sleep 1
import -window root "$work/next.png"
read -r r g b < <(pixel "$work/next.png" $((X + kx)) $((Y + ky)))
close "$r" "$er" && close "$g" "$eg" && close "$b" "$eb" ||
  fail "no chapter screen after the click: $r $g $b where $er $eg $eb was expected"
kill -0 "$pid" 2>/dev/null || fail "the program exited after the click"
echo "window test passed: start_btn at ($cx,$cy), chapter screen shown"
