#!/usr/bin/env bash
# A level in a real window at 1440x1080 (4:3, where the head-up display
# keeps its bar across the stage), played with the mouse: the wheel
# zooms both pictures at the cursor and leaves the head-up display as it
# was, a drag with the button held pans them, a double click shows them
# whole again.
# Usage: zoom_test.sh GLIMMERLOT GLIMMERLOT_RENDER GLIMMERLOT_SCRIPT   (under an X server of 1440x1080)
set -euo pipefail
game=$1
render=$2
runner=$3
source "$(dirname "$0")/../game_under_test.sh"
W=1440 H=1080

# Past the tutorial first, so that level 1 plays as a level does.
"$runner" --data-dir "$work/data" - >/dev/null <<'SCRIPT' || fail "the runner could not play the tutorial"
wait 5000
tap start_btn
wait 1500
tap country_1
wait 1500
tap level_1
wait 20000
tap tutorial_mc/hint_btn
wait 3000
tap difference_2
wait 3000
tap continue_btn
wait 1000
SCRIPT

open_window "$W" "$H"

# Window pixels of a design point.
at() {
  python3 -c '
import sys
W, H, x, y = map(float, sys.argv[1:])
s = min(W / 1066, H / 800)
print(round((W - 1066 * s) / 2 + x * s), round((H - 800 * s) / 2 + y * s))' "$W" "$H" "$1" "$2"
}
click() {
  read -r x y w h < <("$render" "$1" --bounds | python3 -c '
import json, sys
print(*json.load(sys.stdin)[sys.argv[1]])' "$2")
  read -r cx cy < <(at "$(python3 -c "print($x + $w / 2)")" "$(python3 -c "print($y + $h / 2)")")
  xdotool mousemove --sync "$cx" "$cy" click 1
  sleep 1.5
}
shot() { import -window root "$work/$1.png"; convert "$work/$1.png" -depth 8 "rgb:$work/$1.rgb"; }
# The share of pixels that differ between two shots in a design rectangle.
differs() {
  python3 - "$work/$1.rgb" "$work/$2.rgb" "$3" "$4" "$5" "$6" <<'PY'
import sys
W, H = 1440, 1080
a, b = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
x, y, w, h = map(float, sys.argv[3:7])
s = min(W / 1066, H / 800)
ox, oy = (W - 1066 * s) / 2, (H - 800 * s) / 2
n = d = 0
for py in range(int(oy + y * s), int(oy + (y + h) * s), 3):
    for px in range(int(ox + x * s), int(ox + (x + w) * s), 3):
        i = 3 * (py * W + px)
        n += 1
        d += a[i:i + 3] != b[i:i + 3]
print(f"{d / n:.3f}")
PY
}
over() { python3 -c "import sys; sys.exit(0 if float('$1') > float('$2') else 1)"; }
# A shot once the pictures have stopped changing (a new zoom's pictures take
# a moment to draw, longer on a loaded machine or under the sanitizers).
settle() {
  local tries=0
  shot "$1"
  while :; do
    sleep 0.7
    shot settling
    [ "$(differs "$1" settling 20 100 1026 680)" = "0.000" ] && return
    mv "$work/settling.rgb" "$work/$1.rgb"
    tries=$((tries + 1))
    [ "$tries" -lt 30 ] || fail "the pictures never came to rest for $1"
  done
}

click introScreen start_btn
click CountrySelectScreen country_1
click LevelSelectScreen swap_mc/level_1
sleep 3.5  # the countdown
settle whole
read -r px py < <(at 250 450)
xdotool mousemove --sync "$px" "$py"
for _ in 1 2 3 4 5 6; do xdotool click 4; sleep 0.3; done
settle zoomed
left=$(differs whole zoomed 20 100 500 680)
right=$(differs whole zoomed 553 100 500 680)
over "$left" 0.5 || fail "the wheel did not zoom the left picture ($left of it changed)"
over "$right" 0.5 || fail "the wheel did not zoom the right picture ($right of it changed)"
for part in "hint_btn 984.5 6.5 57 58.5" "counter 439.5 7.5 187 55" "pause 16.5 6.5 57 58.5"; do
  set -- $part
  moved=$(differs whole zoomed "$2" "$3" "$4" "$5")
  [ "$moved" = "0.000" ] || fail "the head-up display's $1 changed with the zoom ($moved)"
done

read -r qx qy < <(at 300 450)
read -r rx ry < <(at 200 350)
xdotool mousemove --sync "$qx" "$qy" mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove --sync $((qx + (rx - qx) * i / 10)) $((qy + (ry - qy) * i / 10))
  sleep 0.05
done
xdotool mouseup 1
settle panned
panned=$(differs zoomed panned 20 100 500 680)
over "$panned" 0.3 || fail "the drag did not pan the pictures ($panned changed)"

xdotool mousemove --sync "$px" "$py" click --repeat 2 --delay 80 1
sleep 2.5  # the miss's sparkle of the first click is over
settle again
back=$(differs whole again 20 100 500 680)
over 0.05 "$back" || fail "a double click did not show the whole pictures again ($back unlike)"
kill -0 "$pid" 2>/dev/null || fail "the program exited: $(cat "$work/game.log")"
echo "zoom test passed: zoomed $left / $right, panned $panned, whole again but $back"
