#!/usr/bin/env bash
# A window of a 20:9 phone's shape (2400x1080): the stage stands in the middle
# at 1.35 and the margins beside it show blurred backdrop art, on the intro,
# the chapter screen and a level. A margin that stretched the stage's edge
# column would make every pixel of a margin row the edge pixel of that row.
# Usage: margins_test.sh GLIMMERLOT GLIMMERLOT_RENDER   (under an X server of 2400x1080)
set -euo pipefail
game=$1
render=$2
source "$(dirname "$0")/../game_under_test.sh"
open_window 2400 1080

# Fails unless both margins (x < 480 and x >= 1920) are drawn, unlike the
# stage's edge columns beside them, and not stretched. The window makes the
# margin art's pixels on its worker threads, so on a loaded machine a first
# look may come before them: it looks again, for up to 15 s.
check() {
  local tries=0
  until margins "$1"; do
    tries=$((tries + 1))
    [ "$tries" -lt 15 ] || fail "$1: the margins repeat the stage's edge"
    sleep 1
  done
}
margins() {
  import -window root "$work/$1.png"
  convert "$work/$1.png" -depth 8 "rgb:$work/$1.rgb"
  python3 - "$work/$1.rgb" "$1" <<'PY'
import sys
W, H = 2400, 1080
px = open(sys.argv[1], "rb").read()
def at(x, y):
    i = 3 * (y * W + x)
    return px[i:i + 3]
for name, cols, edge in (("left", range(0, 479), 481), ("right", range(1921, 2400), 1918)):
    rows = flat = copies = dark = 0
    for y in range(2, H - 2, 5):
        rows += 1
        line = [at(x, y) for x in cols]
        flat += len(set(line)) == 1
        copies += sum(p == at(edge, y) for p in line) > len(line) // 2
        dark += all(max(p) < 16 for p in line)
    print(f"{sys.argv[2]} {name}: {rows} rows, {flat} of one colour, {copies} like the edge, {dark} black")
    assert dark == 0 and copies == 0 and flat < rows * 3 // 4, name
PY
}

check intro
click introScreen start_btn
check chapters
click CountrySelectScreen country_1
click LevelSelectScreen swap_mc/level_1
sleep 3  # the countdown
check level
kill -0 "$pid" 2>/dev/null || fail "the program exited: $(cat "$work/game.log")"
echo "margins test passed"
