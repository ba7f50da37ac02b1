#!/usr/bin/env bash
# Builds the release game and starts it. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lexigrove
exec build/release/src/lexigrove "$@"
