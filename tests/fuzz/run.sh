#!/usr/bin/env bash
# Runs each fuzz harness for a short bounded time over its seed corpus; fails when a harness finds
# a crash, a hang or a broken check. New inputs go to a scratch folder, so the committed corpus
# stays as it is; an input that breaks a harness is kept in <build dir>/fuzz-artifacts.
# Usage: tests/fuzz/run.sh <build dir> [seconds per harness]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-10}
# The readers of files get a little less time each: there are many of them.
file_seconds=$(( seconds < 8 ? seconds : 8 ))
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harnesses.sh"
artifacts="$build/fuzz-artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"
"$build/tests/fuzz/fuzz_make_seeds" "$scratch/seeds"

while read -r harness kind max_len memory seeds; do
  time=$seconds
  [ "$kind" = file ] && time=$file_seconds
  echo "Fuzzing $harness for ${time}s"
  mkdir -p "$scratch/$harness"
  status=0
  "$build/tests/fuzz/$harness" -max_total_time="$time" -timeout=10 -rss_limit_mb="$memory" \
    -malloc_limit_mb="$memory" -max_len="$max_len" -print_funcs=0 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$harness-" \
    "$scratch/$harness" "$(fuzz_seed_folder "$here" "$seeds" "$harness" "$scratch/seeds")" \
    > "$scratch/$harness.log" 2>&1 < /dev/null || status=$?
  tail -n 12 "$scratch/$harness.log"
  if [ "$status" -ne 0 ]; then
    echo "$harness failed (exit $status); the input that broke it is in $artifacts" >&2
    exit "$status"
  fi
done < <(fuzz_harnesses)
