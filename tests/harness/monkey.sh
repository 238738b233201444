#!/usr/bin/env bash
# The monkey over several seeds: EVENTS random events in all, shared out
# between SEEDS games (seeds 1..SEEDS), JOBS at a time, each on a fresh save.
# Any broken invariant, crash or sanitizer report fails it, with the seed and
# the event number to replay it:  printf 'monkey N\n' | glimmerlot-script --seed S -
#
#   tests/harness/monkey.sh build/asan/apps/script/glimmerlot-script 20000 4
set -euo pipefail
runner="$1" events="$2" seeds="${3:-4}" jobs="${4:-2}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# For a sanitizer build: fontconfig's and pango's caches live as long as the process.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
each=$(( (events + seeds - 1) / seeds ))
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
started=$SECONDS
one() {
  local seed="$1" status=0
  printf 'monkey %d\n' "$each" | "$runner" --seed "$seed" - >/dev/null 2>"$logs/$seed.err" || status=$?
  echo "$status" >"$logs/$seed.status"
}
export -f one
export runner each logs
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'one {}'
failed=0 broken=0
for seed in $(seq 1 "$seeds"); do
  status="$(cat "$logs/$seed.status")"
  if [ "$status" -ne 0 ]; then
    [ "$status" -eq 4 ] && broken=$((broken + 1)) || failed=$((failed + 1))
    echo "seed $seed: exit $status" >&2
    tail -n 20 "$logs/$seed.err" >&2
  fi
done
echo "monkey: $((each * seeds)) events over $seeds seeds, crashes $failed, broken invariants $broken ($((SECONDS - started)) s)"
[ "$failed" -eq 0 ] && [ "$broken" -eq 0 ]
