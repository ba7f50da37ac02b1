#!/usr/bin/env bash
# Checks the format of every C++ file against .clang-format, then runs
# clang-tidy with the checks in .clang-tidy over the sources in src, in
# parallel, from the release build's compile database. Any finding fails.
# LEXIGROVE_JOBS sets the parallel runs (default: the processor count).
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format > /dev/null || ! command -v clang-tidy > /dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The lint needs clang-format and clang-tidy: sudo apt-get install -y clang-format clang-tidy" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends clang-format clang-tidy
fi

start=$(date +%s)
jobs=${LEXIGROVE_JOBS:-$(nproc)}

echo "lint: format of every C++ file"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror

echo "lint: clang-tidy over src ($jobs at a time)"
if [ ! -f build/release/compile_commands.json ]; then
  cmake --preset release > /dev/null
fi
# The desktop build's own sources (the browser-only ones need Emscripten's headers).
mapfile -t sources < <(python3 - << 'PY'
import json, os
root = os.getcwd() + "/src/"
for entry in json.load(open("build/release/compile_commands.json")):
    path = os.path.join(entry["directory"], entry["file"])
    if path.startswith(root):
        print(path)
PY
)
# GCC's own warning switches are unknown to clang.
printf '%s\0' "${sources[@]}" |
  xargs -0 -n 2 -P "$jobs" clang-tidy -p build/release --quiet --extra-arg=-Wno-unknown-warning-option 2> /dev/null ||
  { echo "lint: clang-tidy found the problems above" >&2; exit 1; }

echo "lint: clean in $(( $(date +%s) - start )) s (${#sources[@]} sources)"
