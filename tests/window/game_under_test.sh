# Sourced by the tests that start the game in a window: a scratch folder for the game they start
# (its data, its log), removed with the game when the test ends, and fail.
work=$(mktemp -d)
pid=
cleanup() {
  # The game writes its window's state and closes its save as it stops: the
  # folder goes once it has (or after 5 s, by force).
  if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts "$game" on "$work/data" in a window of W x H at the screen's corner
# and waits for its intro (the teaser first).
open_window() {
  W=$1 H=$2
  "$game" --windowed --data-dir "$work/data" >"$work/game.log" 2>&1 &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --name '^Glimmerlot$' | head -n1) ||
    fail "no window appeared: $(cat "$work/game.log")"
  xdotool windowmove --sync "$wid" 0 0
  xdotool windowsize --sync "$wid" "$W" "$H"
  sleep 6
  kill -0 "$pid" 2>/dev/null || fail "the program exited: $(cat "$work/game.log")"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  [ "$WIDTH" -eq "$W" ] && [ "$HEIGHT" -eq "$H" ] || fail "window is ${WIDTH}x${HEIGHT}, not ${W}x${H}"
}

# A click at the centre of a menu symbol's child, through the letterbox of
# the W x H window ("$render" measures it).
click() {
  read -r cx cy < <("$render" "$1" --bounds | python3 -c '
import json, sys
x, y, w, h = json.load(sys.stdin)[sys.argv[1]]
W, H = int(sys.argv[2]), int(sys.argv[3])
s = min(W / 1066, H / 800)
print(round((W - 1066 * s) / 2 + (x + w / 2) * s), round((H - 800 * s) / 2 + (y + h / 2) * s))' "$2" "$W" "$H")
  xdotool mousemove --sync "$cx" "$cy" click 1
  sleep 1.5
}
