#!/usr/bin/env bash
# Installs the Debian packages that building and testing Lexigrove needs.
# As root it installs what is missing; otherwise it prints the apt-get line and stops.
# Usage: scripts/deps.sh [MORE-PACKAGES...]
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev libglm-dev libcurl4-openssl-dev
  libgtest-dev libbenchmark-dev libcpp-httplib-dev
  libwebkit2gtk-4.1-dev xvfb xauth
  fonts-quicksand fonts-league-spartan
  librsvg2-bin
)
# Arguments name further packages that one script needs (the packaging tools).
PACKAGES+=("$@")

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Lexigrove needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
