#!/usr/bin/env bash
# Installs what is missing, builds the game with the release preset (all that
# an install or the package needs, without the benchmarks) and starts it.
# Arguments go to the game (try --windowed, or --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset release -DGLIMMERLOT_BENCH=OFF
cmake --build --preset release -j "$(nproc)"
exec ./build/release/apps/glimmerlot/glimmerlot "$@"
