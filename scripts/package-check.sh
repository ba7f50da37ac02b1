#!/usr/bin/env bash
# CI's check of the Debian package: builds it (scripts/package.sh), validates
# its desktop entry and AppStream metainfo, runs lintian (no errors allowed),
# unpacks it into a throwaway root and plays two levels headless with the
# installed program, which must read its data from the unpacked tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh desktop-file-utils appstream lintian dpkg-dev
scripts/package.sh

deb=$(ls build/package/lexigrove_*.deb)
root=$(mktemp -d /tmp/lexigrove-package-XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

echo "package-check: desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/com.lexigrove.game.desktop"
echo "package-check: appstreamcli validate --no-net"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.lexigrove.game.metainfo.xml"
echo "package-check: lintian"
# lintian warns when run as root; its findings are what counts.
set +e
findings=$(lintian --fail-on error "$deb" 2>&1)
status=$?
set -e
echo "$findings" | grep -v 'running with root privileges' || true
if [ $status -ne 0 ]; then
  echo "package-check: lintian found errors" >&2
  exit 1
fi
echo "lintian: no errors"

program="$root/usr/games/lexigrove"
echo "package-check: the installed program's data folder"
help=$(env -u LEXIGROVE_DATA_DIR "$program" --help)
echo "$help" | tail -n 1
echo "$help" | grep -qF "Game data: $root/usr/share/lexigrove " ||
  { echo "package-check: the installed program does not read its data from $root/usr/share/lexigrove" >&2; exit 1; }
test -s "$root/usr/lib/lexigrove/liblexigrove_webkit.so"
test -s "$root/usr/share/lexigrove/sounds/win.wav"

echo "package-check: two levels played by the installed program"
out=$(env -u LEXIGROVE_DATA_DIR "$program" --headless --offline --autoplay 2 --data-dir "$root/saves")
echo "$out"
echo "$out" | grep -q 'autoplay: 2 of 2 levels played'
grep -q '"currentLevelNum":3' "$root/saves/sdata/state.txt"
echo "package-check: $(basename "$deb"), $(stat -c %s "$deb") bytes: all checks passed"
