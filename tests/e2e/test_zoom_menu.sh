#!/usr/bin/env bash
# End to end: the real program under Xvfb starts at zoom 1 with only part of the model in view;
# "Fit Image" from the picture's pop-up menu shows the whole model, checked on a screenshot, and
# a restart in that mode shows it again at once.
set -euo pipefail
program=$1 check=$2 close=$3

source "$(dirname "$0")/e2e_common.sh"

start_main_window
move_results_away

expect_picture start
# The menu opens with its top left corner at the mouse; the item is clicked where the twin
# lays it out.
read -r px py <<< "$("$check" --where ScrollImageM)"
read -r ix iy <<< "$("$check" --where-item FitImage)"
mx=$((px - 100)) my=$((py - 100))
xdotool mousemove --window "$window" "$mx" "$my" click 3
sleep 0.7
xdotool mousemove --window "$window" $((mx + ix)) $((my + iy)) click 1
expect_picture fit ScrollImageM=FitImage

close_expecting_exit

"$program" > "$work/restart.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Corvane$' | head -n 1)
[ -n "$window" ] || { echo "main window did not appear after the restart"; cat "$work/restart.log"; exit 1; }
wait_splash_gone
xdotool windowmove "$(timeout 10 xdotool search --sync --onlyvisible --name '^Results$' | head -n 1)" 0 900
sleep 0.5
expect_picture restarted ScrollImageM=FitImage
close_expecting_exit
echo "end-to-end test passed"
