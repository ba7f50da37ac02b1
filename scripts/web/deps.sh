#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from Debian's source packages into a prefix:
#   scripts/web/deps.sh PREFIX
# SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype and pugixml are unpacked with
# `apt-get source` and built static with emcmake; GLM and nlohmann-json are headers and are
# copied from their Debian packages. A stamp in PREFIX records the source versions and this
# script's own text, so an unchanged prefix is kept between runs.
set -euo pipefail

PREFIX=$(realpath -m "$1")
WORK="$PREFIX.work"
JOBS=${LEXIGROVE_JOBS:-6}
SOURCES=(libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer pugixml)

versions=""
for src in "${SOURCES[@]}"; do
  v=$(apt-cache showsrc "$src" | sed -n 's/^Version: //p' | sort -V | tail -1)
  [ -n "$v" ] || { echo "web deps: no source package $src (is there a deb-src entry?)" >&2; exit 1; }
  versions+="$src=$v "
done
stamp="$versions $(emcc --version | head -1) $(sha256sum "$0" | cut -c1-16)"
if [ -f "$PREFIX/.stamp" ] && [ "$(cat "$PREFIX/.stamp")" = "$stamp" ]; then
  echo "web deps: up to date in $PREFIX"
  exit 0
fi

rm -rf "$PREFIX" "$WORK"
mkdir -p "$PREFIX" "$WORK"
export NODE_PATH=/usr/share/nodejs

unpack() {  # unpack SOURCE -> prints its directory
  (cd "$WORK" && apt-get source --download-only -q "$1" >/dev/null 2>&1 || apt-get source --download-only -q "$1" >&2)
  local dsc
  dsc=$(ls "$WORK"/"$1"_*.dsc | head -1)
  local dir="$WORK/src-$1"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

build() {  # build SOURCE [cmake options...]
  local src=$1
  shift
  local dir
  dir=$(unpack "$src")
  echo "web deps: building $src"
  local t0=$SECONDS
  emcmake cmake -S "$dir" -B "$WORK/build-$src" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$WORK/$src.configure.log" 2>&1 ||
    { tail -40 "$WORK/$src.configure.log" >&2; exit 1; }
  cmake --build "$WORK/build-$src" -j "$JOBS" >"$WORK/$src.build.log" 2>&1 ||
    { tail -40 "$WORK/$src.build.log" >&2; exit 1; }
  cmake --install "$WORK/build-$src" >"$WORK/$src.install.log" 2>&1 ||
    { tail -40 "$WORK/$src.install.log" >&2; exit 1; }
  echo "web deps: $src done in $((SECONDS - t0)) s"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF

# The image library's package configuration asks for the JPEG and PNG libraries whenever
# those formats are on, even when its stb backend decodes them: drop those lookups.
for f in "$PREFIX"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake; do
  [ -f "$f" ] && sed -i -E 's/^(\s*)(find_dependency\((JPEG|PNG)\b)/\1# \2/' "$f"
done

# Header-only libraries from their Debian packages.
mkdir -p "$PREFIX/include"
cp -r /usr/include/glm "$PREFIX/include/"
cp -r /usr/include/nlohmann "$PREFIX/include/"

echo "$stamp" >"$PREFIX/.stamp"
rm -rf "$WORK"
echo "web deps: installed into $PREFIX"
