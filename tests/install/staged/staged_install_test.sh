#!/usr/bin/env bash
# An installed copy plays on its own: `cmake --install` into a staging
# directory, the prefix moved elsewhere, the source and build trees hidden
# (where a private mount namespace is allowed), then the menu entry's command
# shows the intro and the installed runner wins a level.
# Usage: staged_install_test.sh CMAKE BUILD_DIR SOURCE_DIR GLIMMERLOT_RENDER   (under an X server)
set -euo pipefail
cmake=$1
build=$2
source=$3
render=$4
source "$(dirname "$0")/../../window/game_under_test.sh"

DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr >"$work/install.log"

# What the default component holds, and what it leaves to the tools component.
expected=(
  games/glimmerlot
  games/glimmerlot-script
  share/applications/org.glimmerlot.glimmerlot.desktop
  share/icons/hicolor/scalable/apps/org.glimmerlot.glimmerlot.svg
  share/metainfo/org.glimmerlot.glimmerlot.metainfo.xml
  share/man/man6/glimmerlot.6.gz
  share/man/man6/glimmerlot-script.6.gz
  share/glimmerlot/symbols/introScreen.svg
  share/glimmerlot/levels/backgroundimg1.svg
  share/glimmerlot/sounds/inGame.wav
)
for f in "${expected[@]}"; do
  [ -s "$work/stage/usr/$f" ] || fail "the install lacks $f"
done
[ "$(ls "$work/stage/usr/games")" = "$(printf 'glimmerlot\nglimmerlot-script')" ] ||
  fail "games holds more than the two programs: $(ls "$work/stage/usr/games")"
[ ! -e "$work/stage/usr/bin" ] || fail "an install made bin/: $(ls "$work/stage/usr/bin")"
# Every picture and sound of the trees, and nothing else.
tree_files() {
  case $1 in
    symbols) ls "$source/art/symbols" | grep '\.svg$' ;;
    levels) ls "$build/art/levels" | grep '\.svg$' ;;
    sounds) ls "$source/art/sounds" | grep '\.wav$' ;;
  esac
}
for d in symbols levels sounds; do
  diff <(ls "$work/stage/usr/share/glimmerlot/$d") <(tree_files "$d") >/dev/null ||
    fail "share/glimmerlot/$d differs from the tree's"
done

# Where the start button lies on the design stage, measured before the trees go.
read -r bx by bw bh < <("$render" introScreen --bounds | python3 -c '
import json, sys
x, y, w, h = json.load(sys.stdin)["start_btn"]
print(round(x), round(y), round(w), round(h))')

# A prefix the build never knew.
prefix="$work/elsewhere/games"
mkdir -p "$work/elsewhere"
mv "$work/stage/usr" "$prefix"
mkdir -p "$work/lonely/bin" "$work/home"
cp "$prefix/games/glimmerlot" "$work/lonely/bin/"

# The command line that runs the arguments with a clean environment and,
# where allowed, with the source and build trees covered by empty folders,
# in `cmd` (a simple command, so that `"${cmd[@]}" &` gives the program's pid).
hidden=no
# A sanitizer build's leak suppressions live in the source tree: take a copy along.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$work/lsan.supp}
fi
if unshare -rm --propagation private true 2>/dev/null; then hidden=yes; fi
isolate() {
  cmd=(env -i PATH="$prefix/games:/usr/bin:/bin" HOME="$work/home")
  for v in DISPLAY XAUTHORITY ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!v:-}" ] && cmd+=("$v=${!v}")
  done
  if [ "$hidden" = yes ]; then
    cmd+=(unshare -rm --propagation private /bin/sh -c '
      mount -t tmpfs none "$1"; [ -d "$2" ] && [ -n "$(ls -A "$2")" ] && mount -t tmpfs none "$2"
      shift 2; cd /; exec "$@"' sh "$source" "$build" "$@")
  else
    cmd+=(/bin/sh -c 'cd /; exec "$@"' sh "$@")
  fi
}
run() {
  isolate "$@"
  "${cmd[@]}"
}
echo "source and build trees hidden: $hidden"
[ "$hidden" = no ] || [ -z "$(run ls -A "$source")" ] || fail "the source tree is still visible"

# Without its data beside it, the program says where it looked and opens no window.
status=0
run "$work/lonely/bin/glimmerlot" >"$work/lonely.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a program without data exited with $status: $(cat "$work/lonely.log")"
grep -q "looked in" "$work/lonely.log" && grep -qF "$work/lonely/share/glimmerlot" "$work/lonely.log" ||
  fail "the message names no place: $(cat "$work/lonely.log")"

# The menu entry's command, as a desktop would start it, after a run that
# left a smaller window (a virtual X server has no window manager to make a
# window full screen).
data="$work/home/.local/share/Glimmerlot/glimmerlot"
mkdir -p "$data"
echo '{"width": 900, "height": 675, "fullScreen": false}' >"$data/window.json"
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.glimmerlot.glimmerlot.desktop")
read -r -a command <<<"$exec_line"
# Under the sanitizers, SDL's X11 and GL drivers keep allocations past their
# unloading, where LeakSanitizer can no longer name them: no leak check for
# the window (the runner below keeps it).
asan_options=${ASAN_OPTIONS:-}
[ -z "$asan_options" ] || ASAN_OPTIONS="$asan_options:detect_leaks=0"
isolate "${command[@]}"
ASAN_OPTIONS=$asan_options
"${cmd[@]}" >"$work/game.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^Glimmerlot$' | head -n1) ||
  fail "no window appeared: $(cat "$work/game.log")"
sleep 6  # the teaser lasts five seconds
kill -0 "$pid" 2>/dev/null || fail "the game exited: $(cat "$work/game.log")"
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X, Y, WIDTH, HEIGHT
[ "$WIDTH" -eq 900 ] && [ "$HEIGHT" -eq 675 ] || fail "the window is ${WIDTH}x${HEIGHT}, not as left"
import -window root "$work/intro.png"
colours=$(convert "$work/intro.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format '%k' info:)
[ "$colours" -gt 200 ] || fail "the intro looks blank ($colours colours)"
# The button's orange face, through the window's letterbox.
read -r px py < <(python3 -c "
w, h = $WIDTH, $HEIGHT
s = min(w / 1066, h / 800)
print(round($X + (w - 1066 * s) / 2 + ($bx + 24) * s), round($Y + (h - 800 * s) / 2 + ($by + $bh / 2) * s))")
read -r r g b < <(convert "$work/intro.png" -crop "1x1+$px+$py" +repage -depth 8 \
  -format '%[fx:int(255*r+.5)] %[fx:int(255*g+.5)] %[fx:int(255*b+.5)]\n' info:)
[ "$r" -gt 200 ] && [ "$g" -gt 120 ] && [ "$b" -lt 100 ] || fail "no start button at ($px,$py): $r $g $b"

# Alt+Enter asks for full screen; the choice and the window's size are kept
# in the data directory as the game quits.
xdotool key --window "$wid" alt+Return
sleep 0.5
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the game quit with $status: $(cat "$work/game.log")"
[ -s "$data/Pairsight.db" ] || fail "no saved game in $data"
python3 -c '
import json, sys
s = json.load(open(sys.argv[1]))
assert s == {"width": 900, "height": 675, "fullScreen": True, "fullWidth": 1280, "fullHeight": 1024}, s' "$data/window.json" ||
  fail "window.json: $(cat "$data/window.json" 2>&1)"

# The installed runner plays the tutorial, then the first level to its end: which differences
# this seed withholds, then a tap on each of the others.
opening='wait 5000
tap start_btn
wait 2000
tap country_1
wait 2000
tap swap_mc/level_1
wait 9500
tap tutorial_mc/hint_btn
tap difference_2
wait 1100
tap continue_btn
wait 4000'
withheld=$(printf '%s\ndump\n' "$opening" | run glimmerlot-script --seed 3 - |
  python3 -c 'import json, sys; print(" ".join(map(str, json.loads(sys.stdin.readlines()[-1])["withheld"])))') ||
  fail "the runner did not reach the level"
{
  printf '%s\n' "$opening"
  for k in 1 2 3 4 5 6 7 8 9 10; do
    case " $withheld " in *" $k "*) continue ;; esac
    printf 'tap difference_1_%d\nwait 500\n' "$k"
  done
  printf 'wait 3000\ndump\n'
} >"$work/level.script"
run glimmerlot-script --seed 3 "$work/level.script" >"$work/level.out" 2>&1 ||
  fail "the runner stopped: $(cat "$work/level.out")"
python3 -c '
import json, sys
d = json.loads(open(sys.argv[1]).read().splitlines()[-1])
assert d["state"] == "LEVELWIN_SCREEN" and d["found"] == 7 and d["screens"] == ["lvlwin"], d' \
  "$work/level.out" || fail "the level was not won: $(tail -n1 "$work/level.out")"
echo "staged install passed: intro at ${WIDTH}x${HEIGHT}, level won, withheld $withheld"
