#!/usr/bin/env bash
# Runs the browser test against a built page: tests/web/run.sh [SITE] (default build-web/site).
# Installs the test's one npm package (playwright-core, which drives Debian's Chromium; it brings
# no browser of its own) on first use.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
# A relative SITE is the caller's, not this folder's.
SITE=$(cd "${1:-$HERE/../../build-web/site}" && pwd)
cd "$HERE"
if [ ! -d node_modules/playwright-core ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
PLINTOR_WEB_SITE=$SITE node --test browser.test.mjs
