#!/usr/bin/env bash
# Runs each fuzz harness for a short bounded time over its committed seed corpus; fails when a
# harness finds a crash, a hang or a broken check. New inputs go to a scratch folder, so the
# committed corpus stays as it is; an input that breaks a harness is kept in
# <build dir>/fuzz-artifacts.
# The reader harnesses get a seed corpus of small valid files made by fuzz_make_seeds and run
# for a shorter time each.
# Usage: tests/fuzz/run.sh <build dir> [seconds per harness] [seconds per reader harness]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-20}
reader_seconds=${3:-6}
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$build/fuzz-artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"

# fuzz <harness> <seconds> <seed folder>
fuzz() {
  local harness=$1 time=$2 seeds=$3 status=0
  echo "Fuzzing $harness for ${time}s"
  mkdir -p "$scratch/$harness"
  "$build/tests/fuzz/$harness" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 \
    -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/$harness-" \
    "$scratch/$harness" "$seeds" > "$scratch/$harness.log" 2>&1 || status=$?
  tail -n 12 "$scratch/$harness.log"
  if [ "$status" -ne 0 ]; then
    echo "$harness failed (exit $status); the input that broke it is in $artifacts" >&2
    exit "$status"
  fi
}

for harness in fuzz_text_to_real fuzz_tokenizer fuzz_text_filter; do
  fuzz "$harness" "$seconds" "$here/corpus/$harness"
done

"$build/tests/fuzz/fuzz_make_seeds" "$scratch/seeds"
for harness in fuzz_bmp fuzz_ppm fuzz_tga fuzz_jpeg fuzz_png fuzz_gif fuzz_wave; do
  fuzz "$harness" "$reader_seconds" "$scratch/seeds/$harness"
done
