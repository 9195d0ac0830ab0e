#!/usr/bin/env bash
# Draws the README's pictures again: docs/home.png (the home screen between runs) and
# docs/run.png (a run after six pieces were dragged, one line cleared), headless at 540 × 960.
# BUILD_DIR and LANG_CODE (en or zh) choose another build or language.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
LANG_CODE=${LANG_CODE:-en}
game="$BUILD_DIR/plintor"
[ -x "$game" ] || { echo "build the game first: $game is missing" >&2; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

printf '%s\n' '{"cmd":"frames","n":60}' "{\"cmd\":\"screenshot\",\"file\":\"$PWD/docs/home.png\"}" |
  "$game" --headless --seed 7 --lang "$LANG_CODE" --data-dir "$data/home" --script - >/dev/null 2>>"$data/log" || { cat "$data/log" >&2; exit 1; }

printf '%s\n' '{"cmd":"frames","n":30}' '{"cmd":"tap","name":"BtnPlayGame"}' '{"cmd":"wait","seconds":1.5}' \
  '{"cmd":"dragpiece","slot":0,"cell":[6,0]}' '{"cmd":"wait","seconds":0.6}' \
  '{"cmd":"dragpiece","slot":1,"cell":[7,3]}' '{"cmd":"wait","seconds":0.6}' \
  '{"cmd":"dragpiece","slot":2,"cell":[6,6]}' '{"cmd":"wait","seconds":0.6}' \
  '{"cmd":"dragpiece","slot":0,"cell":[6,7]}' '{"cmd":"wait","seconds":0.6}' \
  '{"cmd":"dragpiece","slot":1,"cell":[4,3]}' '{"cmd":"wait","seconds":0.6}' \
  '{"cmd":"dragpiece","slot":2,"cell":[3,5]}' '{"cmd":"wait","seconds":2.0}' \
  "{\"cmd\":\"screenshot\",\"file\":\"$PWD/docs/run.png\"}" |
  "$game" --headless --seed 7 --lang "$LANG_CODE" --data-dir "$data/run" --script - >/dev/null 2>>"$data/log" || { cat "$data/log" >&2; exit 1; }
echo "drew docs/home.png and docs/run.png"
