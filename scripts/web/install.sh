#!/usr/bin/env bash
# Installs what the web build needs from Debian: Emscripten, Chromium, the tools that
# unpack source packages, librsvg (draws the home-screen icons), and a deb-src entry for
# the same mirror as the binary packages.
# As root it installs what is missing; otherwise it prints the commands and stops.
set -euo pipefail

PACKAGES=(emscripten chromium dpkg-dev cmake ninja-build python3 gzip g++ libglm-dev nlohmann-json3-dev librsvg2-bin fonts-quicksand fonts-league-spartan)
# Debian's npm conflicts with a node that brings its own; only ask for it when npm is missing.
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

SRC_LIST=/etc/apt/sources.list.d/lexigrove-deb-src.sources
need_src=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_src=1
fi

if [ ${#missing[@]} -eq 0 ] && [ $need_src -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "The web build needs Debian's source packages and these packages: ${missing[*]:-none}" >&2
  [ $need_src -eq 1 ] && echo "  add a deb-src entry for your Debian mirror (Types: deb-src)" >&2
  [ ${#missing[@]} -gt 0 ] && echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

if [ $need_src -eq 1 ]; then
  # The binary entries of the deb822 lists, with Types: deb-src.
  found=0
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    if grep -q '^URIs:.*debian' "$f"; then
      sed -n '/^Types:/s/^Types:.*/Types: deb-src/;p' "$f" >>"$SRC_LIST.tmp"
      echo >>"$SRC_LIST.tmp"
      found=1
    fi
  done
  if [ $found -eq 0 ] && [ -e /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/lexigrove-deb-src.list
  elif [ $found -eq 1 ]; then
    mv "$SRC_LIST.tmp" "$SRC_LIST"
  fi
  rm -f "$SRC_LIST.tmp"
fi

echo "Installing: ${missing[*]:-(source lists only)}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
