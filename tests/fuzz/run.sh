#!/usr/bin/env bash
# Runs each fuzz harness for a short bounded time over its committed seed corpus; fails when a
# harness finds a crash, a hang or a broken check. New inputs go to a scratch folder, so the
# committed corpus stays as it is; an input that breaks a harness is kept in
# <build dir>/fuzz-artifacts.
# Usage: tests/fuzz/run.sh <build dir> [seconds per harness]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$build/fuzz-artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"

for harness in fuzz_text_to_real fuzz_tokenizer fuzz_msg_text fuzz_handover; do
  # The message-text and hand-over readers are small: a few seconds cover them.
  time=$seconds
  case $harness in fuzz_msg_text|fuzz_handover) time=$((seconds < 6 ? seconds : 6)) ;; esac
  echo "Fuzzing $harness for ${time}s"
  mkdir -p "$scratch/$harness"
  status=0
  "$build/tests/fuzz/$harness" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/$harness-" \
    "$scratch/$harness" "$here/corpus/$harness" > "$scratch/$harness.log" 2>&1 || status=$?
  tail -n 12 "$scratch/$harness.log"
  if [ "$status" -ne 0 ]; then
    echo "$harness failed (exit $status); the input that broke it is in $artifacts" >&2
    exit "$status"
  fi
done
