#!/usr/bin/env bash
# Fuzzes the libFuzzer targets of the sanitizer build side by side, each for DURATION seconds.
#   scripts/fuzz.sh [DURATION] [TARGET...]     targets: prefs automation csv format location
# A target's dictionary (tests/fuzz/<target>.dict) is given when there is one. New inputs found go to a
# scratch corpus in the build folder (the seeds in tests/fuzz/ stay as they
# are); an input that crashes, hangs or breaks a target's check is written to
# $BUILD_DIR/fuzz-findings/<target>-crash-… with the target's log beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
DURATION=${1:-60}
shift || true
BUILD_DIR=${BUILD_DIR:-build-sanitize}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(prefs automation csv format location); fi

findings="$BUILD_DIR/fuzz-findings"
mkdir -p "$findings"
pids=()
for t in "${targets[@]}"; do
  binary="$BUILD_DIR/tests/fuzz/fuzz_$t"
  if [ ! -x "$binary" ]; then
    echo "fuzz: $binary is missing; build the sanitizer build with clang first" >&2
    exit 2
  fi
  work="$BUILD_DIR/fuzz-corpus/$t"
  mkdir -p "$work"
  dict=()
  if [ -f "tests/fuzz/$t.dict" ]; then dict=(-dict="tests/fuzz/$t.dict"); fi
  "$binary" -max_total_time="$DURATION" -timeout=10 -rss_limit_mb=2048 -max_len=65536 "${dict[@]}" \
    -artifact_prefix="$findings/$t-" -print_final_stats=1 "$work" "tests/fuzz/$t" \
    > "$findings/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!pids[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $t: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$findings/$t.log" || echo done)"
  else
    echo "fuzz: $t FAILED; the input and the log are in $findings/" >&2
    tail -40 "$findings/$t.log" >&2
    failed=1
  fi
done
exit $failed
