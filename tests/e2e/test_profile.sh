#!/usr/bin/env bash
# End to end: the real program under Xvfb; a profile is drawn on the picture with Shift and the
# mouse. The Profile window must appear, and the values its plot exports must be the field
# computed independently along the segment that the program stores when it closes.
set -euo pipefail
program=$1 check=$2 close=$3 reference=$4

source "$(dirname "$0")/e2e_common.sh"
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"

start_main_window
move_results_away

# Zoom 4 (four pixels a metre), and where the wires are painted once the picture shows it.
type_into ComboBoxZoom 4
where() {  # <wire>: its centre in window pixels
  local at=""
  for _ in $(seq 30); do
    import -window "$window" "$work/shot.png"
    at=$("$check" --wire "$1" "$work/shot.png" ComboBoxZoom=4) && break
    at=""
    sleep 0.5
  done
  [ -n "$at" ] || { echo "the picture at zoom 4 did not appear" >&2; return 1; }
  echo "${at% * * * *}"
}
read -r ax ay <<< "$(where A)"
read -r bx by <<< "$(where B)"

# From 2 m right of and above wire A to 3 m right of and 2 m below wire B, in ten steps: inside
# the wedge and clear of both wires.
x0=$((ax + 8)) y0=$((ay - 8)) x1=$((bx + 12)) y1=$((by + 8))
xdotool mousemove --window "$window" "$x0" "$y0"
xdotool keydown shift
xdotool mousedown 1
for step in $(seq 10); do
  xdotool mousemove --window "$window" $((x0 + (x1 - x0) * step / 10)) $((y0 + (y1 - y0) * step / 10))
done
xdotool mouseup 1
xdotool keyup shift

profile=$(find_window '^Profile$')
[ -n "$profile" ] || { echo "the Profile window did not appear"; cat "$work/program.log"; exit 1; }

# The plot's context menu, its third item "Export CSV...", and the file named in the dialog.
csv=$work/profile.csv
eval "$(xdotool getwindowgeometry --shell "$profile")"
dialog=""
for _ in $(seq 5); do
  xdotool mousemove --window "$profile" $((WIDTH / 2)) $((HEIGHT / 2)) click 3
  sleep 0.3
  xdotool key Down Down Down Return
  dialog=$(find_window '^Export Plot$' 5) && [ -n "$dialog" ] && break
  xdotool key Escape
done
[ -n "$dialog" ] || { echo "the plot's export dialog did not appear"; exit 1; }
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 "$csv"
xdotool key Return
wait_file "$csv" 10 || { echo "the profile was not exported"; exit 1; }

"$close" "$window"
wait_exit "$app" 10 && status=0 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "program ended with status $status"; cat "$work/program.log"; exit 1; }

python3 "$reference" "$ini" "$csv" || {
  echo "the profile does not match the field"; grep -A6 '^\[Profile\]' "$ini"; exit 1; }
echo "end-to-end profile test passed"
