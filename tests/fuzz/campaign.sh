#!/usr/bin/env bash
# The long fuzz campaign: every harness runs until it has made its number of runs or the
# campaign's time is up, <cores> processes at a time, the slowest first; the slowest harness
# runs in two processes that share its corpus. A reader of files is to make <runs> runs
# (default 10^7), a reader of typed text a tenth of them. The corpus each
# harness grows, its log and any input that broke it stay in <output folder>; at the end one
# line per harness gives its runs, its rate, whether it made its runs, and its findings.
# Exits with 1 when a harness found something, 2 when a reader of files fell short of its runs.
# Usage: tests/fuzz/campaign.sh <build dir> [seconds, default 3600] [cores, default 4]
#                               [output folder, default <build dir>/fuzz-campaign] [runs]
set -euo pipefail
build=$(cd "$1" && pwd)
seconds=${2:-3600}
cores=${3:-4}
out=${4:-$build/fuzz-campaign}
runs=${5:-10000000}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/harnesses.sh"
mkdir -p "$out/corpus" "$out/logs" "$out/artifacts"
rm -f "$out"/logs/* "$out"/artifacts/*
"$build/tests/fuzz/fuzz_make_seeds" "$out/seeds" > /dev/null
deadline=$(( $(date +%s) + seconds ))

# The readers of files first, the slowest of them first, so that none of them starts late (the
# order of the rates in README.md); ":2" gives a harness two processes.
order="fuzz_language_file:2 fuzz_settings_file fuzz_bmp fuzz_csv fuzz_jpeg fuzz_file_lines fuzz_tga
       fuzz_http_answer fuzz_pdf_scene fuzz_scene_file fuzz_gif fuzz_ppm fuzz_wave fuzz_png fuzz_handover
       fuzz_text_to_real fuzz_version fuzz_tokenizer fuzz_msg_text fuzz_command_line fuzz_text_filter"
for harness in $(fuzz_harnesses | awk '{print $1}'); do
  case " $(echo $order) " in *" $harness "* | *" $harness:"*) ;; *) order="$order $harness" ;; esac
done

# harness_goal <kind>: the runs a harness of that kind is to make.
harness_goal() {
  if [ "$1" = file ]; then echo "$runs"; else echo $(( runs / 10 )); fi
}

# campaign_run <harness> <process> <processes> <kind> <max input length> <memory limit in MB> <seeds>
campaign_run() {
  local harness=$1 process=$2 processes=$3 kind=$4 max_len=$5 memory=$6 seeds=$7 goal left start
  goal=$(( $(harness_goal "$kind") / processes ))
  start=$(date +%s)
  left=$(( deadline - start ))
  [ "$left" -ge 1 ] || left=1
  mkdir -p "$out/corpus/$harness"
  "$build/tests/fuzz/$harness" -runs="$goal" -max_total_time="$left" -timeout=10 \
    -rss_limit_mb="$memory" -malloc_limit_mb="$memory" -max_len="$max_len" -print_funcs=0 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$harness-" \
    "$out/corpus/$harness" "$(fuzz_seed_folder "$here" "$seeds" "$harness" "$out/seeds")" \
    > "$out/logs/$harness.$process.log" 2>&1 < /dev/null || true
  echo $(( $(date +%s) - start )) > "$out/logs/$harness.$process.seconds"
}
export -f campaign_run harness_goal fuzz_seed_folder
export build out runs here deadline

for entry in $order; do
  harness=${entry%%:*} processes=1
  [ "$entry" = "$harness" ] || processes=${entry#*:}
  for process in $(seq "$processes"); do
    fuzz_harnesses | awk -v h="$harness" -v p="$process" -v n="$processes" '$1 == h { $1 = h " " p " " n; print }'
  done
done | xargs -P "$cores" -L 1 bash -c 'campaign_run "$@"' campaign_run

status=0
printf '%-20s %12s %8s %10s %6s %s\n' harness runs seconds "runs/s" made findings
while read -r harness kind _; do
  # The runs of all its processes; its time, the longest of theirs.
  done_runs=$(cat "$out/logs/$harness".*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
              awk '{ n += $1 } END { print n + 0 }')
  took=$(cat "$out/logs/$harness".*.seconds | sort -n | tail -n 1)
  rate=$(( done_runs / (took > 0 ? took : 1) ))
  goal=$(harness_goal "$kind")
  made=yes
  if [ "$done_runs" -lt "$goal" ]; then
    made=no
    [ "$kind" = file ] && [ "$status" -eq 0 ] && status=2
  fi
  findings=$(find "$out/artifacts" -name "$harness-*" | wc -l)
  [ "$findings" -eq 0 ] || status=1
  printf '%-20s %12s %8s %10s %6s %s\n' "$harness" "$done_runs" "$took" "$rate" "$made" "$findings"
done < <(fuzz_harnesses)
exit "$status"
