#!/usr/bin/env bash
# Builds the release game and starts it. Arguments go to the game (try --help).
# The build is quiet: its output goes to build/play-build.log, and only the
# end of that log is shown when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
mkdir -p build
log=build/play-build.log
if [ ! -x build/release/src/lexigrove ]; then
  echo "play: building the game for the first time (a few minutes; the output goes to $log)" >&2
fi
if ! { cmake --preset release && cmake --build --preset release --target lexigrove; } > "$log" 2>&1; then
  echo "play: the build failed; the end of $log:" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
exec build/release/src/lexigrove "$@"
