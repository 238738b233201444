# Sourced by the tests that start the game in a window: a scratch folder for the game they start
# (its data, its log), removed with the game when the test ends, and fail.
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
