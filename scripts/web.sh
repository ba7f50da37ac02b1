#!/usr/bin/env bash
# The game in a browser (WebAssembly, Debian's Emscripten).
#   scripts/web.sh              installs what it needs, builds the libraries from Debian's
#                               source packages into build/web-deps (kept between runs) and
#                               the game into build/web/site; prints the download sizes
#   scripts/web.sh serve [PORT] builds, then serves build/web/site on 127.0.0.1 (default 8080)
#   scripts/web.sh test         builds, then runs the smoke test in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build}
case "$command" in
  build | serve | test) ;;
  *)
    echo "usage: scripts/web.sh [serve [PORT] | test]" >&2
    exit 2
    ;;
esac

scripts/web/install.sh
# Debian's Emscripten finds its JavaScript modules (acorn) in Debian's folder.
export NODE_PATH=/usr/share/nodejs
jobs=${LEXIGROVE_JOBS:-6}
LEXIGROVE_JOBS=$jobs scripts/web/deps.sh build/web-deps
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

site=build/web/site
# A first visit downloads every file of the site once: the page and its files,
# then the service worker, which finds the same files in the browser's cache.
budget=$((2 * 1024 * 1024))
total=0
rest=0
others=0
echo "web build in $site (gzipped sizes are what a first visit downloads):"
while IFS= read -r f; do
  raw=$(stat -c %s "$site/$f")
  gz=$(gzip -9 -c "$site/$f" | wc -c)
  total=$((total + gz))
  case "$f" in
    index.html | lexigrove.js | lexigrove.wasm | lexigrove.data | sw.js)
      printf '  %-16s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz"
      ;;
    *)
      rest=$((rest + gz))
      others=$((others + 1))
      ;;
  esac
done < <(cd "$site" && find . -type f | sed 's|^\./||' | sort)
printf '  %-16s %9s        %9d gzipped (%d files: icons, manifest, pages)\n' "the rest" "" "$rest" "$others"
printf '  first visit      %9d bytes gzipped (budget %d)\n' "$total" "$budget"
if [ "$total" -gt "$budget" ]; then
  echo "web build: over the size budget" >&2
  exit 1
fi

case "$command" in
  serve)
    exec node scripts/web/server.mjs "$site" "${2:-8080}"
    ;;
  test)
    # playwright-core drives Debian's Chromium; it is kept in build/web-node.
    mkdir -p build/web-node
    if ! cmp -s tests/web/package.json build/web-node/package.json || [ ! -d build/web-node/node_modules/playwright-core ]; then
      cp tests/web/package.json build/web-node/package.json
      (cd build/web-node && npm install --no-audit --no-fund --loglevel=error)
    fi
    desktop=build/release/src/lexigrove
    node tests/web/smoke.mjs "$site" build/web-node build/web/screenshots "$desktop"
    ;;
esac
