#!/usr/bin/env bash
# End to end: the real program under Xvfb switches on the fine picture from its Options menu,
# which then shows every probed pixel's own colour; the mouse over the picture gives the
# read-out line of that point.
set -euo pipefail
program=$1 check=$2 close=$3

source "$(dirname "$0")/e2e_common.sh"

"$program" > "$work/program.log" 2>&1 &
app=$!
window=$(find_window '^Corvane$')
[ -n "$window" ] || { echo "main window did not appear"; cat "$work/program.log"; exit 1; }
sleep 1
results=$(find_window '^Results$' 10)
xdotool windowmove "$results" 0 900
sleep 0.5

expect_picture start
# Options, then its second item, "Fine Picture".
{ read -r ox oy; read -r _; read -r steps; } <<< "$("$check" --where-menu Options1 FinePicture1)"
xdotool mousemove --window "$window" "$ox" "$oy" click 1
sleep 0.7
for _ in $(seq "$steps"); do xdotool key --clearmodifiers Down; sleep 0.1; done
xdotool key --clearmodifiers Return
expect_picture fine FinePicture1=1

# The mouse rests over the picture, away from the menu.
read -r px py <<< "$("$check" --where ScrollImageM)"
mx=$((px - 37)) my=$((py + 21))
xdotool mousemove --window "$window" "$mx" "$my"
sleep 0.5
expect_picture readout FinePicture1=1 "ReadOut=$mx,$my"

close_expecting_exit
echo "end-to-end test passed"
