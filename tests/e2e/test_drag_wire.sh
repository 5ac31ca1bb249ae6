#!/usr/bin/env bash
# End to end: the real program under Xvfb; wire B is dragged with the mouse. The boxes' values
# that the program stores when it closes must be where the mouse took the wire, and the picture
# on the screen must be the field computed independently for them.
set -euo pipefail
program=$1 check=$2 close=$3 drag_check=$4

source "$(dirname "$0")/e2e_common.sh"
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"

start_main_window
move_results_away

type_into ComboBoxZoom 4

# Where wire B is painted, once the picture shows zoom 4.
where=""
for _ in $(seq 30); do
  import -window "$window" "$work/before.png"
  where=$("$check" --wire B "$work/before.png" ComboBoxZoom=4) && break
  where=""
  sleep 0.5
done
[ -n "$where" ] || { echo "the picture at zoom 4 did not appear"; exit 1; }
read -r bx by left top width height <<< "$where"

# 40 pixels right and 24 up at 4 pixels per metre: 10 m right and 6 m up.
xdotool mousemove --window "$window" "$bx" "$by"
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove --window "$window" $((bx + 5 * step)) $((by - 3 * step))
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
sleep 1
import -window "$window" "$work/after.png"

"$close" "$window"
wait_exit "$app" 10 && status=0 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "program ended with status $status"; cat "$work/program.log"; exit 1; }

# One pixel is a quarter metre; the boxes round to a tenth.
"$drag_check" "$work/after.png" "$ini" "$left" "$top" "$width" "$height" \
  XB=35.845:0.2 YB=16.9576:0.2 XA=15.628:0 || {
  echo "the dragged wire or its picture does not match"; grep -A12 '^\[Options\]' "$ini"; exit 1; }
echo "end-to-end drag test passed"
