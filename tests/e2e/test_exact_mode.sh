#!/usr/bin/env bash
# End to end: the real program under Xvfb at an angle whose image charges stop at the cap shows
# the notice; "Exact (conformal)" from the Options menu takes it away, and at 100 degrees the
# picture's tiles have the colours of a computation of the exact field of its own.
set -euo pipefail
program=$1 check=$2 close=$3 reference=$4

source "$(dirname "$0")/e2e_common.sh"

start_main_window
move_results_away

shot() {  # <label>: the main window's pixels as a plain PPM file
  import -window "$window" "$work/$1.png"
  convert "$work/$1.png" -depth 8 "$work/$1.ppm"
}
read -r nx ny nw nh <<< "$("$check" --rect LabelNotice)"

type_into ComboBoxAlpha 61.2345
notice=""
for _ in $(seq 30); do
  shot capped
  if python3 "$reference" --notice "$work/capped.ppm" "$nx" "$ny" "$nw" "$nh"; then notice=yes; break; fi
  sleep 0.5
done
[ -n "$notice" ] || { echo "no notice for the capped image charges"; exit 1; }

# Options, then its second item.
read -r mx my <<< "$("$check" --where Options1)"
xdotool mousemove --window "$window" "$mx" "$my" click 1
sleep 0.7
xdotool key Down Down Return
sleep 0.5
type_into ComboBoxAlpha 100

"$check" --points ComboBoxAlpha=100 Exact1=1 > "$work/points.txt"
for _ in $(seq 30); do
  shot exact
  python3 "$reference" "$work/exact.ppm" "$work/points.txt" "$nx" "$ny" "$nw" "$nh" && break
  sleep 0.5
  false
done || { echo "the picture in exact mode does not match the exact field"; exit 1; }

"$close" "$window"
status=0
wait_exit "$app" 10 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "program ended with status $status"; cat "$work/program.log"; exit 1; }
echo "end-to-end test passed"
