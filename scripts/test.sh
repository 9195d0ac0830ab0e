#!/usr/bin/env bash
# Sets up, builds and runs every test.
# BUILD_DIR, PLINTOR_SANITIZE=ON, PLINTOR_WERROR=ON and CXX choose other builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja \
  -DPLINTOR_SANITIZE="${PLINTOR_SANITIZE:-OFF}" -DPLINTOR_WERROR="${PLINTOR_WERROR:-OFF}"
cmake --build "$BUILD_DIR"
cd "$BUILD_DIR"
ctest --output-on-failure -j "$(nproc)" --timeout 600
