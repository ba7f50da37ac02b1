#!/usr/bin/env bash
# The installed game as a player starts it: unpacks the Debian package
# (scripts/package.sh) into a throwaway root, starts it from its desktop entry
# with gtk-launch on a virtual X server, and writes the screen after SECONDS
# (default 7: past the splash, on the home screen) to OUT.png. It prints the
# program's path, its data folder and the files it mapped from the unpacked tree.
#
#   tools/shots/desktop-entry-shot.sh OUT.png [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
out=$(realpath -m "${1:?usage: tools/shots/desktop-entry-shot.sh OUT.png [SECONDS]}")
seconds=${2:-7}
scripts/deps.sh libgtk-3-bin x11-apps x11-utils xdotool imagemagick
deb=$(ls build/package/lexigrove_*.deb 2> /dev/null | head -n 1 || true)
if [ -z "$deb" ]; then
  echo "no package yet: run scripts/package.sh first" >&2
  exit 1
fi

root=$(mktemp -d /tmp/lexigrove-entry-XXXXXX)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
mkdir -p "$root/home"

cat > "$root/session.sh" << SESSION
#!/bin/sh
# A player's session: the unpacked tree's menu entries and programs, a home of its own.
export XDG_DATA_DIRS="$root/usr/share:/usr/share" PATH="$root/usr/games:\$PATH"
export HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share"
unset LEXIGROVE_DATA_DIR
gtk-launch com.lexigrove.game
sleep $seconds
win=\$(xdotool search --class lexigrove | head -n 1)
pid=\$(xdotool getwindowpid "\$win")
echo "started from the desktop entry: \$(readlink "/proc/\$pid/exe")"
echo "  \$(lexigrove --help | tail -n 1)"
grep -o "$root/[^ ]*" "/proc/\$pid/maps" | sort -u | sed 's/^/  mapped: /'
xwd -root -silent > "$root/screen.xwd"
kill "\$pid"
SESSION
chmod +x "$root/session.sh"
xvfb-run -a -s '-screen 0 800x1000x24' "$root/session.sh" 2> "$root/session.log" ||
  { cat "$root/session.log" >&2; exit 1; }
/usr/bin/convert "$root/screen.xwd" "$out"
echo "screen: $out"
