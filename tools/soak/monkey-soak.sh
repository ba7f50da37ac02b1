#!/usr/bin/env bash
# A long run of the random player under the address and undefined-behaviour
# sanitizers: builds the test preset, then sends EVENTS input events (default
# 1,000,000) in runs of RUN events with seeds from SEED on, headless, and
# prints each run's summary and the totals. Any crash, sanitizer report or
# stopped run ends the soak with a failure status.
#
#   tools/soak/monkey-soak.sh [EVENTS] [RUN] [SEED] [--window | --offscreen]
# --window plays in a window (under xvfb-run when there is no display), with
# window resizes; it paces real time, so it takes much longer. --offscreen
# draws every frame into an offscreen window, resizes included, unpaced.
set -euo pipefail
cd "$(dirname "$0")/../.."
events=${1:-1000000}
run=${2:-100000}
seed=${3:-1}
mode=--headless
launcher=()
if [[ "${4:-}" == "--offscreen" ]]; then mode=--offscreen; fi
if [[ "${4:-}" == "--window" ]]; then
  mode=""
  if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then launcher=(xvfb-run -a); fi
fi
cmake --preset test >/dev/null
cmake --build --preset test --target lexigrove -j "${JOBS:-4}" >/dev/null
leaks=1
# SDL's X11 video leaves a little D-Bus memory behind at exit (libdbus, not the
# game's); leak checks stay on for the headless and offscreen runs.
if [[ "${4:-}" == "--window" ]]; then leaks=0; fi
export ASAN_OPTIONS=detect_leaks=$leaks:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A copy of the program, so that a rebuild during the soak changes nothing.
cp build/test/src/lexigrove "$data/lexigrove"
sent=0
frames=0
start=$(date +%s)
while (( sent < events )); do
  n=$(( events - sent < run ? events - sent : run ))
  rm -rf "$data/run"
  line=$("${launcher[@]}" "$data/lexigrove" $mode --offline --monkey "$n" --seed "$seed" --data-dir "$data/run")
  echo "seed $seed: $line"
  got=$(sed -E 's/^monkey: ([0-9]+) events in ([0-9]+) frames.*/\1 \2/' <<<"$line")
  sent=$(( sent + ${got% *} ))
  frames=$(( frames + ${got#* } ))
  seed=$(( seed + 1 ))
done
echo "soak: $sent events in $frames frames under the sanitizers, $(( $(date +%s) - start )) s, no failure"
