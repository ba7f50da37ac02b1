#!/usr/bin/env bash
# Builds the Debian package into build/package (lexigrove_<version>_<arch>.deb):
# a release build of the game for /usr (the program in /usr/games), installed by its own install rules and
# packed by CPack, its dependencies worked out from the binaries.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh dpkg-dev

jobs=${LEXIGROVE_JOBS:-4}
build=build/package
# Debian's hardening flags (stack protector, fortified functions, read-only
# relocations bound at start).
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# Only what the package holds is built; installing does not build the rest.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DLEXIGROVE_INSTALL_BINDIR=games \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
  -DLEXIGROVE_BUILD_TESTS=OFF -DLEXIGROVE_BUILD_BENCHMARKS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
cmake --build "$build" -j "$jobs" --target lexigrove lexigrove_webkit lexigrove_sounds lexigrove_desktop_files
rm -f "$build"/lexigrove_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log" >&2; exit 1; }
grep -E 'Depends:|Recommends:' "$build/cpack.log" | sed 's/^-- /package: /'
deb=$(ls "$build"/lexigrove_*.deb)
echo "package: $deb ($(stat -c %s "$deb") bytes)"
