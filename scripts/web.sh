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
SRC=$OUT/src # the unpacked Debian source packages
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

# The libraries built for the browser are kept between builds and checkouts (CI builds in a fresh
# clone), under a name that changes with their recipe (scripts/web-libs.sh) and the compiler:
# PLINTOR_WEB_CACHE, by default ~/.cache/plintor-web. They are built again when either changes, or
# when the folder goes.
CACHE_ROOT=${PLINTOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/plintor-web}
KEY=$( (cat "$ROOT/scripts/web-libs.sh" && emcc --version 2>/dev/null | sed -n 1p) | sha256sum | cut -c1-16)
PREFIX=$CACHE_ROOT/sysroot-$KEY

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

# --- the libraries ---------------------------------------------------------------------------
# shellcheck source=scripts/web-libs.sh
source "$ROOT/scripts/web-libs.sh"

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

# The font, cut down to the characters the game draws: a twentieth of the whole font's download.
# fontTools is Debian's python3-fonttools, which Debian's own python3 sees.
FONT_PY=python3
for py in /usr/bin/python3 python3; do
  if "$py" -c 'import fontTools' 2>/dev/null; then
    FONT_PY=$py
    break
  fi
done
SHIPPED=$OUT/data/shipped
"$FONT_PY" "$ROOT/scripts/web-font.py" /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
  /usr/share/doc/fonts-wqy-microhei/copyright "$ROOT" "$SHIPPED"

# --- the game (the cross build looks for files in its own root: the font is named) ------------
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
  -DPLINTOR_WEB_GENERATED="$DATA" -DPLINTOR_WEB_SHIPPED="$SHIPPED" -DPLINTOR_WEB_SITE="$OUT/site" \
  -DPLINTOR_CJK_FONT=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
  -DPLINTOR_CJK_FONT_LICENCE=/usr/share/doc/fonts-wqy-microhei/copyright
run_logged "$OUT/game.log" offline cmake --build "$OUT/game" -j "$JOBS"
# Compressed copies beside the big files, for servers that send them as they are.
for f in "$OUT"/site/plintor.{js,wasm,data}; do gzip -9 -k -f "$f"; done
echo "web: the page is in $OUT/site"

case "$MODE" in
build) ;;
test) exec bash "$ROOT/tests/web/run.sh" "$OUT/site" ;;
serve) serve ;;
esac
