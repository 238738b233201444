#!/usr/bin/env bash
# Installs what is missing, builds the game with the release preset and starts
# it. Arguments go to the game (try --windowed, or --help).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target glimmerlot
exec ./build/release/apps/glimmerlot/glimmerlot "$@"
