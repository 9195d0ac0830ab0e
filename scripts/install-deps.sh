#!/usr/bin/env bash
# Installs every Debian package Plintor needs to build, run and test.
# Does nothing when everything is already present.
# --web adds what the browser build and its test need (scripts/web.sh passes it).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev libspdlog-dev libfmt-dev
  fonts-wqy-microhei
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 xvfb xauth ccache
  xdotool x11-utils x11-apps imagemagick
)
if [ "${1:-}" = "--web" ]; then
  # The compiler to WebAssembly, apt-get source's unpacker and patch for the library sources, the
  # Ogg Vorbis encoder for the page's sounds, fontTools to cut the font down to the glyphs the game
  # uses, and headless Chromium with Node.js for the browser test.
  PACKAGES+=(emscripten node-acorn dpkg-dev patch chromium nodejs vorbis-tools python3-fonttools)
  command -v npm >/dev/null || PACKAGES+=(npm) # some Node.js builds carry their own
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
