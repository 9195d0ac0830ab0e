#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) and serves it on a local port.
#
#   scripts/web.sh            build, then serve build-web/site on http://localhost:8080/
#   scripts/web.sh --build    build only
#   scripts/web.sh --test     build, then run the browser test (tests/web) against it
#   scripts/web.sh --serve    serve what was built last
#
# Everything comes from Debian: the compiler is Debian's emscripten package, and each library the
# game needs in the browser (SDL2 with its picture, text and sound libraries, and FreeType) is
# built by this script from Debian's own source package (apt-get source) into build-web/. The
# header-only libraries (JSON, the command line, the log and its formatting) are copied from
# Debian's -dev packages. Emscripten's "ports" are never asked for, its library cache is Debian's
# frozen one, and when the system allows it the build itself runs with no network at all.
#
# WEB_BUILD_DIR (default build-web) and PLINTOR_WEB_PORT (default 8080) choose other places.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
MODE=serve
case "${1:-}" in
"") ;;
--build) MODE=build ;;
--test) MODE=test ;;
--serve) MODE=serve-only ;;
*)
  echo "usage: scripts/web.sh [--build|--test|--serve]" >&2
  exit 2
  ;;
esac
OUT=${WEB_BUILD_DIR:-$ROOT/build-web}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
PORT=${PLINTOR_WEB_PORT:-8080}
SRC=$OUT/src       # the unpacked Debian source packages
PREFIX=$OUT/sysroot # the libraries built for the browser
JOBS=${WEB_JOBS:-8}

serve() {
  echo "web: serving $OUT/site on http://localhost:$PORT/ (Ctrl-C stops)"
  exec python3 "$ROOT/tests/web/serve.py" --port "$PORT" "$OUT/site"
}
if [ "$MODE" = serve-only ]; then serve; fi

bash scripts/install-deps.sh --web

# Emscripten keeps its settings and caches where it can write; the system libraries come from
# Debian's prebuilt cache, which stays frozen so nothing is built or fetched behind our back.
export EM_CONFIG=$OUT/emscripten.config
{
  grep -v -e '^FROZEN_CACHE' -e '^#' -e '^$' /usr/share/emscripten/.emscripten
  echo
  echo "FROZEN_CACHE = True"
  echo "CACHE = '/usr/share/emscripten/cache'"
  echo "PORTS = '$OUT/no-ports'"
} >"$EM_CONFIG"
export EM_FROZEN_CACHE=1
# Emscripten's JavaScript tools use Debian's node modules (node-acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# --- the Debian source packages -------------------------------------------------------------
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype)
have_deb_src() { apt-get source --print-uris -q libsdl2 >/dev/null 2>&1; }
fetch_sources() {
  local need=()
  for p in "${SOURCES[@]}"; do
    compgen -G "$SRC/$p-[0-9]*/" >/dev/null || need+=("$p")
  done
  [ ${#need[@]} -eq 0 ] && return
  if ! have_deb_src; then
    # apt-get source needs the source lists beside the binary ones: the same archive, deb-src.
    local SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO=sudo
    echo "web: adding Debian's source lists (deb-src) for apt-get source"
    $SUDO tee /etc/apt/sources.list.d/plintor-web-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    $SUDO apt-get update -q
  fi
  mkdir -p "$SRC"
  (cd "$SRC" && apt-get source -q --only-source "${need[@]}")
}
fetch_sources
srcdir() { compgen -G "$SRC/$1-[0-9]*/" | head -n1; }

# Runs the rest of a build step with no network when the system can (a network namespace of its
# own), so that nothing at build time reaches outside; plainly otherwise.
offline() {
  if unshare --net true 2>/dev/null; then
    unshare --net -- "$@"
  elif [ "$(id -u)" -ne 0 ] && unshare --user --map-root-user --net true 2>/dev/null; then
    unshare --user --map-root-user --net -- "$@"
  else
    "$@"
  fi
}

COMMON_FLAGS="-O2"
cmake_lib() { # name, source dir, cmake options...
  local name=$1 dir=$2
  shift 2
  local stamp=$PREFIX/.built-$name
  [ -f "$stamp" ] && return
  echo "web: building $name from $(basename "$dir")"
  rm -rf "$OUT/lib-build/$name"
  offline emcmake cmake -S "$dir" -B "$OUT/lib-build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_C_FLAGS="$COMMON_FLAGS" -DBUILD_SHARED_LIBS=OFF "$@" >"$OUT/lib-build-$name.log" 2>&1 ||
    {
      tail -30 "$OUT/lib-build-$name.log"
      exit 1
    }
  offline cmake --build "$OUT/lib-build/$name" -j "$JOBS" >>"$OUT/lib-build-$name.log" 2>&1 &&
    offline cmake --install "$OUT/lib-build/$name" >>"$OUT/lib-build-$name.log" 2>&1 ||
    {
      tail -30 "$OUT/lib-build-$name.log"
      exit 1
    }
  touch "$stamp"
}
mkdir -p "$PREFIX"

# SDL2 without threads: the browser build has none.
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
# FreeType for the text library: only TrueType outlines, none of its optional compressors.
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Pictures: PNG through the built-in decoder (and its encoder for screenshots), nothing else.
IMG_OFF=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do IMG_OFF+=("-DSDL2IMAGE_$f=OFF"); done
cmake_lib sdl2-image "$(srcdir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${IMG_OFF[@]}"
cmake_lib sdl2-ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Sound: WAV, and Ogg Vorbis through the decoder the mixer carries (the page ships its sounds as
# Ogg Vorbis, a tenth of the download).
MIX_OFF=()
for f in CMD FLAC MOD MIDI MP3 OPUS; do MIX_OFF+=("-DSDL2MIXER_$f=OFF"); done
cmake_lib sdl2-mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB "${MIX_OFF[@]}"

# The header-only libraries, from Debian's -dev packages (the compiler must not see the rest of
# /usr/include, which is for this machine, not the browser).
HEADERS=$PREFIX/include
for d in nlohmann CLI spdlog fmt; do
  rm -rf "${HEADERS:?}/$d"
  cp -r "/usr/include/$d" "$HEADERS/$d"
done

# --- the generated assets: drawn by the native asset generator ------------------------------
cmake -S . -B "$OUT/host" -G Ninja -DPLINTOR_TESTS=OFF -DPLINTOR_BENCH=OFF >"$OUT/host.log" 2>&1 ||
  {
    tail -30 "$OUT/host.log"
    exit 1
  }
cmake --build "$OUT/host" --target plintor_assets >>"$OUT/host.log" 2>&1 || {
  tail -30 "$OUT/host.log"
  exit 1
}

# The page carries the sounds as Ogg Vorbis (the game reads either): a tenth of the download.
DATA=$OUT/data/generated
if [ ! -f "$DATA/.from" ] || [ "$OUT/host/tools/assetgen/assetgen.stamp" -nt "$DATA/.from" ]; then
  echo "web: packing the generated assets"
  rm -rf "$DATA"
  mkdir -p "$DATA"
  (cd "$OUT/host/generated" && find . -type f ! -name '*.wav' -exec cp --parents {} "$DATA" \;)
  (cd "$OUT/host/generated" && find . -type f -name '*.wav') | while read -r wav; do
    mkdir -p "$DATA/$(dirname "$wav")"
    oggenc -Q -q 3 -o "$DATA/${wav%.wav}.ogg" "$OUT/host/generated/$wav"
  done
  touch "$DATA/.from"
fi

# --- the game ---------------------------------------------------------------------------------
run_logged() { # log, command...: quiet unless it fails
  local log=$1
  shift
  "$@" >>"$log" 2>&1 || {
    tail -40 "$log"
    exit 1
  }
}
: >"$OUT/game.log"
PKG_CONFIG_LIBDIR=$PREFIX/lib/pkgconfig run_logged "$OUT/game.log" offline emcmake cmake -S . -B "$OUT/game" \
  -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLINTOR_TESTS=OFF -DPLINTOR_BENCH=OFF -DPLINTOR_WEB_SYSROOT="$PREFIX" \
  -DPLINTOR_WEB_GENERATED="$DATA" -DPLINTOR_WEB_SITE="$OUT/site"
run_logged "$OUT/game.log" offline cmake --build "$OUT/game" -j "$JOBS"
# Compressed copies beside the big files, for servers that send them as they are.
for f in "$OUT"/site/plintor.{js,wasm,data}; do gzip -9 -k -f "$f"; done
echo "web: the page is in $OUT/site"

case "$MODE" in
build) ;;
test) exec bash "$ROOT/tests/web/run.sh" "$OUT/site" ;;
serve) serve ;;
esac
