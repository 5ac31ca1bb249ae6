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
# Short inputs, a small quarantine and no allocation stacks keep each run fast and its memory
# small (run a kept input directly to see the full stacks); every finding of the sanitizers
# stops the run.
export ASAN_OPTIONS="quarantine_size_mb=16:malloc_context_size=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
here=$(cd "$(dirname "$0")" && pwd)
artifacts="$build/fuzz-artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"

# fuzz <harness> <seconds> <max input length> <memory limit in MB> <seed folder>
fuzz() {
  local harness=$1 time=$2 max_len=$3 memory=$4 seeds=$5 status=0
  echo "Fuzzing $harness for ${time}s"
  mkdir -p "$scratch/$harness"
  "$build/tests/fuzz/$harness" -max_total_time="$time" -timeout=10 -rss_limit_mb="$memory" \
    -malloc_limit_mb="$memory" -max_len="$max_len" -print_funcs=0 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$harness-" \
    "$scratch/$harness" "$seeds" > "$scratch/$harness.log" 2>&1 || status=$?
  tail -n 12 "$scratch/$harness.log"
  if [ "$status" -ne 0 ]; then
    echo "$harness failed (exit $status); the input that broke it is in $artifacts" >&2
    exit "$status"
  fi
}

# Typed text: short inputs.
for harness in fuzz_text_to_real fuzz_tokenizer fuzz_text_filter fuzz_version; do
  fuzz "$harness" "$seconds" 256 512 "$here/corpus/$harness"
done

# Files, the settings file, the command line, message texts, the hand-over between starts and
# the language files: room for a header and some data.
for harness in fuzz_file_lines fuzz_csv fuzz_settings_file fuzz_command_line fuzz_msg_text fuzz_handover \
               fuzz_language_file fuzz_scene_file; do
  fuzz "$harness" "$file_seconds" 4096 512 "$here/corpus/$harness"
done

# Pictures and waves: small valid files of every format, written by code at each run. The
# harnesses' pixel cap needs a few megabytes; a limit of 256 MB (a run stays under 100 MB) makes
# a reader that allocates what a header declares before checking it fail the run.
"$build/tests/fuzz/fuzz_make_seeds" "$scratch/seeds"
for harness in fuzz_bmp fuzz_ppm fuzz_tga fuzz_jpeg fuzz_png fuzz_gif fuzz_wave; do
  fuzz "$harness" "$file_seconds" 4096 256 "$scratch/seeds/$harness"
done
