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

# The file readers, the settings file, the command line, the message texts and the hand-over
# run for at most 8 seconds each.
file_seconds=$(( seconds < 8 ? seconds : 8 ))
for harness in fuzz_text_to_real fuzz_tokenizer fuzz_file_lines fuzz_csv fuzz_settings_file fuzz_command_line fuzz_msg_text fuzz_handover; do
  case $harness in
    fuzz_file_lines|fuzz_csv|fuzz_settings_file|fuzz_command_line|fuzz_msg_text|fuzz_handover) limit=$file_seconds ;;
    *) limit=$seconds ;;
  esac
  echo "Fuzzing $harness for ${limit}s"
  mkdir -p "$scratch/$harness"
  status=0
  "$build/tests/fuzz/$harness" -max_total_time="$limit" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/$harness-" \
    "$scratch/$harness" "$here/corpus/$harness" > "$scratch/$harness.log" 2>&1 || status=$?
  tail -n 12 "$scratch/$harness.log"
  if [ "$status" -ne 0 ]; then
    echo "$harness failed (exit $status); the input that broke it is in $artifacts" >&2
    exit "$status"
  fi
done
