#!/usr/bin/env bash
# The exit question ends the real program: Escape on the intro asks, its yes
# closes the window, the process ends with status 0 and the save is whole.
# Usage: exit_test.sh GLIMMERLOT GLIMMERLOT_RENDER   (run under an X server)
set -euo pipefail
game=$1
render=$2
source "$(dirname "$0")/../game_under_test.sh"

SDL_AUDIODRIVER=dummy "$game" --windowed --data-dir "$work/data" >"$work/game.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Glimmerlot$' | head -n1) || fail "no window appeared: $(cat "$work/game.log")"
sleep 6
eval "$(xdotool getwindowgeometry --shell "$wid")"   # X, Y, WIDTH, HEIGHT

read -r yx yy < <("$render" exitPopUp --bounds | python3 -c '
import json, sys
x, y, w, h = json.load(sys.stdin)["yesBtn"]
print(round(x + w / 2), round(y + h / 2))')

# Escape twice: asked, then the question closes and the game keeps running.
xdotool windowfocus --sync "$wid" key Escape
sleep 0.5
xdotool key Escape
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "the back key closed the program"
xdotool key Escape
sleep 0.5
xdotool mousemove --sync $((X + yx)) $((Y + yy)) click 1
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the yes button did not end the program"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/game.log")"
python3 - "$work/data/Pairsight.db" <<'PY' || fail "the save is not whole"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
assert db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
keys = {row[0] for row in db.execute("SELECT key FROM entries")}
assert "previouslyViewed" in keys and "Hints" in keys, keys
PY
echo "exit test passed: status 0, save whole"
