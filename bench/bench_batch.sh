#!/usr/bin/env bash
# The command line from start to exit beside a plotting script of the same picture, in one run:
# the median wall time of five runs of each, in a scratch folder of its own. The script runs on
# Debian's own Python, where python3-numpy and python3-matplotlib are installed.
set -euo pipefail
build=${1:-build/release}
program=$(realpath "$build/Corvane")
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

median() {
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null || exit 1
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

printf '%-48s %s\n' case "median wall time (s)"
printf '%-48s %.3f\n' "Corvane, 1920 x 1080 tile PNG" "$(median "$program" --export tiles.png)"
printf '%-48s %.3f\n' "Corvane, 3840 x 2160 fine PNG" \
  "$(median "$program" --export fine.png --size 3840x2160 --set FinePicture=1)"
printf '%-48s %.3f\n' "Python, NumPy and Matplotlib, 1920 x 1080" "$(median /usr/bin/python3 "$here/plot_field.py" 1920 1080 plot.png)"
printf '%-48s %.3f\n' "Python, NumPy and Matplotlib, 3840 x 2160" "$(median /usr/bin/python3 "$here/plot_field.py" 3840 2160 plot4k.png)"
