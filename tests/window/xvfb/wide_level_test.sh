#!/usr/bin/env bash
# A level in a window of a 20:9 phone's shape (2400x1080) uses the width:
# the pictures stand as tall as the window with no bar across their top, the
# pause button and the clock in the left margin, the hint button and the
# counter in the right one; a click on the pause button where it shows
# pauses, and the paused level keeps to the stage with backdrop margins.
# Usage: wide_level_test.sh GLIMMERLOT GLIMMERLOT_RENDER GLIMMERLOT_SCRIPT   (under an X server of 2400x1080)
set -euo pipefail
game=$1
render=$2
runner=$3
source "$(dirname "$0")/../game_under_test.sh"
# The tutorial played through first, so level 1 is an ordinary level.
printf '%s\n' 'wait 5000' 'tap start_btn' 'wait 1500' 'tap country_1' 'wait 1500' 'tap level_1' \
  'wait 12000' 'tap tutorial_mc/hint_btn' 'wait 1000' 'tap difference_2' 'wait 2500' \
  'tap continue_btn' 'wait 1000' 'dump' | "$runner" --data-dir "$work/data" - >"$work/runner.log" ||
  fail "the runner could not play the tutorial: $(tail -c 400 "$work/runner.log")"

open_window 2400 1080

# Counts what a screenshot shows: the bar's purple along the pictures' top
# (the stage spans x 480 to 1919), and in each margin the pause button's
# teal and the hint button's yellow, drawn at full light (the backdrop art
# there is dimmed); prints the centre of the teal.
look() {
  import -window root "$work/$1.png"
  convert "$work/$1.png" -depth 8 "rgb:$work/$1.rgb"
  python3 - "$work/$1.rgb" <<'PY'
import sys
W, H = 2400, 1080
px = open(sys.argv[1], "rb").read()
def at(x, y):
    i = 3 * (y * W + x)
    return px[i], px[i + 1], px[i + 2]
def bar(p):
    r, g, b = p
    return 0x50 <= r <= 0x95 and 0x35 <= g <= 0x70 and 0xa0 <= b <= 0xdd and b > r > g
def teal(p):
    r, g, b = p
    return g >= 180 and b >= 120 and r <= 140
def yellow(p):
    r, g, b = p
    return r >= 230 and g >= 160 and b <= 150
top = [at(x, y) for y in range(8, 90, 8) for x in range(500, 1900, 4)]
tx = [(x, y) for y in range(0, H, 3) for x in range(0, 480, 3) if teal(at(x, y))]
yellows = sum(yellow(at(x, y)) for y in range(0, H, 3) for x in range(1920, W, 3))
cx = sum(x for x, _ in tx) // max(len(tx), 1)
cy = sum(y for _, y in tx) // max(len(tx), 1)
print(sum(map(bar, top)) * 100 // len(top), len(tx), yellows, cx, cy)
PY
}

click introScreen start_btn
click CountrySelectScreen country_1
click LevelSelectScreen swap_mc/level_1
sleep 4  # the countdown, then play
kill -0 "$pid" 2>/dev/null || fail "the program exited: $(cat "$work/game.log")"
read -r barShare teal yellow tx ty < <(look level)
echo "level: ${barShare}% of the pictures' top is the bar, ${teal} teal and ${yellow} yellow in the margins"
[ "$barShare" -lt 5 ] || fail "a bar covers the top of the pictures (${barShare}%)"
[ "$teal" -gt 50 ] || fail "no pause button in the left margin"
[ "$yellow" -gt 50 ] || fail "no hint button in the right margin"

xdotool mousemove --sync "$tx" "$ty" click 1
sleep 1.5
read -r barShare teal yellow tx ty < <(look paused)
echo "paused: ${teal} teal and ${yellow} yellow in the margins"
[ "$teal" -eq 0 ] && [ "$yellow" -eq 0 ] ||
  fail "the click at ${tx},${ty} did not pause, or the paused level still shows its margins"
kill -0 "$pid" 2>/dev/null || fail "the program exited: $(cat "$work/game.log")"
echo "wide level test passed"
