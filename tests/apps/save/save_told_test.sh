#!/usr/bin/env bash
# Usage: save_told_test.sh GLIMMERLOT-SCRIPT
# A read-only data directory, a full one whose space then returns, and a save
# directory removed while the runner plays: each through the runner's dump.
# The small file systems are tmpfs mounts in a mount namespace of our own.
set -euo pipefail
runner="$1"

if [ "${SAVE_TOLD_INNER:-}" != 1 ]; then
  for wrap in "unshare -m" "unshare -rm"; do
    if $wrap true 2>/dev/null && $wrap sh -c 'd=$(mktemp -d); mount -t tmpfs -o size=64k tmpfs "$d" && umount "$d"; rmdir "$d"' 2>/dev/null; then
      SAVE_TOLD_INNER=1 exec $wrap bash "$0" "$@"
    fi
  done
  echo "SKIP: no small file system can be mounted here (neither 'unshare -m' nor 'unshare -rm' with a tmpfs works)"
  exit 77
fi

work="$(mktemp -d)"
trap 'exec 3>&- 2>/dev/null || true; kill "${pid:-}" 2>/dev/null || true; umount "$work/fs" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir "$work/fs"
# One dump's key, printed as JSON.
key() { python3 -c 'import json,sys; d=json.loads(sys.stdin.readlines()[-1]); print(json.dumps(d'"$1"'))'; }

# A player's way to a flush: the sign-in that fails from the settings screen.
to_flush='net on
signin fail
tap settings_btn
wait 500
tap achi_btn
wait 500'

echo "-- a read-only data directory"
mount -t tmpfs -o size=1m tmpfs "$work/fs"
mkdir "$work/fs/data"
mount -o remount,ro "$work/fs"
printf 'dump\n' | "$runner" --data-dir "$work/fs/data" - >"$work/out" 2>"$work/err" || true
[ "$(key '["save"]["durable"]' <"$work/out")" = false ] || fail "durable on a read-only disk: $(cat "$work/out")"
[ "$(key '["save"]["error"]' <"$work/out")" != null ] || fail "no error on a read-only disk"
key '["panels"]' <"$work/out" | grep -q '"no-save"' || fail "the player was not told: $(key '["panels"]' <"$work/out")"
[ "$(key '["store"]' <"$work/out")" = '{}' ] || fail "a read-only disk shown as holding a save"
umount "$work/fs"

echo "-- a full data directory, then space returns"
mount -t tmpfs -o size=512k tmpfs "$work/fs"
mkdir "$work/fs/data"
dd if=/dev/zero of="$work/fs/filler" bs=4k 2>/dev/null || true
mkfifo "$work/script"
"$runner" --data-dir "$work/fs/data" "$work/script" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/script"
echo dump >&3
for _ in $(seq 100); do [ -s "$work/out" ] && break; sleep 0.1; done
[ "$(key '["save"]["durable"]' <"$work/out")" = false ] || fail "durable on a full disk: $(tail -1 "$work/out")"
key '["save"]["error"]' <"$work/out" | grep -qi full || fail "the error does not say the disk is full: $(key '["save"]' <"$work/out")"
key '["panels"]' <"$work/out" | grep -q '"no-save"' || fail "the player was not told of the full disk"
[ "$(key '["store"]' <"$work/out")" = '{}' ] || fail "a full disk shown as holding a save: $(key '["store"]' <"$work/out")"
rm "$work/fs/filler"
printf 'tap saveAlert/okBtn\nwait 5000\ntap start_btn\nwait 1000\n%s\ndump\n' "$to_flush" >&3
exec 3>&-
wait "$pid" || fail "the runner failed: $(cat "$work/err")"
pid=
[ "$(key '["save"]' <"$work/out")" = '{"durable": true, "error": null}' ] ||
  fail "not durable once space returned: $(key '["save"]' <"$work/out")"
key '["panels"]' <"$work/out" | grep -q '"saved"' || fail "the player was not told it saves again: $(tail -1 "$work/out" | head -c 600) $(cat "$work/err")"
[ "$(key '["store"]["previouslyViewed"]' <"$work/out")" = true ] || fail "the save was not written whole"
umount "$work/fs"

echo "-- the save's directory removed while the runner plays"
mkfifo "$work/script2"
"$runner" --data-dir "$work/data" "$work/script2" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/script2"
echo dump >&3
for _ in $(seq 100); do [ -s "$work/out" ] && break; sleep 0.1; done
rm -rf "$work/data"
echo dump >&3
for _ in $(seq 100); do [ "$(wc -l <"$work/out")" -ge 2 ] && break; sleep 0.1; done
[ "$(key '["save"]["durable"]' <"$work/out")" = false ] || fail "durable with the save's folder gone"
printf 'tap saveAlert/okBtn\nwait 5000\ntap start_btn\nwait 1000\n%s\ndump\n' "$to_flush" >&3
exec 3>&-
wait "$pid" || fail "the runner failed: $(cat "$work/err")"
pid=
grep -q "removed or replaced while the game ran" "$work/err" || fail "the loss was not said: $(cat "$work/err")"
[ "$(key '["save"]["durable"]' <"$work/out")" = true ] || fail "not durable after the new save"
[ -f "$work/data/Pairsight.db" ] || fail "no new save file"
printf 'dump\n' | "$runner" --data-dir "$work/data" - >"$work/again" 2>/dev/null
[ "$(key '["store"]' <"$work/again")" = "$(key '["store"]' <"$work/out")" ] ||
  fail "the new save does not hold what the game held"
echo "unsaved progress told, saved-again told, a removed save written anew"
