#!/usr/bin/env bash
# Installs what is missing, builds with the dev preset and runs every test.
# The tests run with a temporary directory of their own, which must be empty
# again afterwards: a test that leaves a file behind fails the run.
# Usage: scripts/test.sh [PRESET]   (dev by default; asan for the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
./scripts/deps.sh test
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
TMPDIR="$scratch" ctest --preset "$preset" -j "$(nproc)"
left=$(ls -A "$scratch")
if [ -n "$left" ]; then
  echo "FAIL: the tests left these in their temporary directory: $left" >&2
  exit 1
fi
