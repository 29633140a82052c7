#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game,
# for example: ./run.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target cannonhill_app
exec ./build/cannonhill "$@"
