#!/usr/bin/env bash
# Installs what is missing, builds with the dev preset and runs every test.
# Usage: scripts/test.sh [PRESET]   (dev by default; asan for the sanitizer build)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
./scripts/deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
