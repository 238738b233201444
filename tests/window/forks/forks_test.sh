#!/usr/bin/env bash
# The game forks only while it has a single thread. SDL's D-Bus start forks
# dbus-launch when no session bus is known; started beside the threads that
# draw the first screen and open the save, that child could hang on a lock
# one of them held, and the window never came.
# Usage: forks_test.sh GLIMMERLOT FORK_CENSUS_SO   (run under an X server)
set -euo pipefail
game=$1
census=$2
source "$(dirname "$0")/../game_under_test.sh"

# No session bus in the environment: D-Bus then looks for one by forking.
env -u DBUS_SESSION_BUS_ADDRESS SDL_AUDIODRIVER=dummy FORK_CENSUS_LOG="$work/forks" \
  LD_PRELOAD="$census" "$game" --windowed --data-dir "$work/data" >"$work/game.log" 2>&1 &
pid=$!
timeout 30 xdotool search --sync --name '^Glimmerlot$' >/dev/null ||
  fail "no window appeared: $(cat "$work/game.log")"
sleep 2  # into the teaser, with the renderer's threads at work
kill -0 "$pid" 2>/dev/null || fail "the game exited: $(cat "$work/game.log")"
[ -s "$work/forks" ] || fail "the game forked nothing: nothing here proves the rule any more"
if grep -qv '^1$' "$work/forks"; then
  fail "forked with more than one thread (threads at each fork: $(tr '\n' ' ' <"$work/forks"))"
fi
echo "forks test passed: $(wc -l <"$work/forks") forks, each with one thread"
