#!/usr/bin/env bash
# End to end: a scene file named on the command line opens with its name in the title; a drag of
# wire B marks it unsaved and Ctrl+Z takes the drag back, so it closes without a question and
# stores the scene's values; a second start hands its scene over to the running program.
set -euo pipefail
program=$1 check=$2 close=$3

source "$(dirname "$0")/e2e_common.sh"
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"

write_scene() {  # <file> <XA>
  printf '[Scene]\nFormatVersion=1\nXA=%s\nZoom=4\n' "$2" > "$1"
}
write_scene "$work/lesson.corvane" 10
write_scene "$work/other.corvane" 12

"$program" "$work/lesson.corvane" > "$work/program.log" 2>&1 &
app=$!
window=$(find_window '^lesson - Corvane$')
[ -n "$window" ] || { echo "the scene did not open"; cat "$work/program.log"; exit 1; }
sleep 1
xdotool windowmove "$(find_window '^Results$' 10)" 0 900
sleep 0.5

where=""
for _ in $(seq 30); do
  import -window "$window" "$work/before.png"
  where=$("$check" --wire B "$work/before.png" ComboBoxZoom=4 ComboBoxXA=10) && break
  where=""
  sleep 0.5
done
[ -n "$where" ] || { echo "the picture of the scene did not appear"; exit 1; }
read -r bx by _ <<< "$where"

xdotool mousemove --window "$window" "$bx" "$by"
sleep 0.3
xdotool mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove --window "$window" $((bx + 5 * step)) $((by - 3 * step))
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
find_window '^\*lesson - Corvane$' 10 > /dev/null || { echo "the drag did not mark the scene unsaved"; exit 1; }
xdotool key --clearmodifiers ctrl+z
find_window '^lesson - Corvane$' 10 > /dev/null || { echo "Ctrl+Z did not take the drag back"; exit 1; }

"$close" "$window"
wait_exit "$app" 10 && status=0 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "program ended with status $status"; cat "$work/program.log"; exit 1; }
grep -q '^XA=10' "$ini" && grep -q '^XB=25.845' "$ini" || {
  echo "the settings do not hold the scene"; grep -A12 '^\[Options\]' "$ini"; exit 1; }

# A second start hands its scene over and ends; the running program opens it.
"$program" > "$work/first.log" 2>&1 &
app=$!
window=$(find_window '^Corvane$')
[ -n "$window" ] || { echo "main window did not appear"; cat "$work/first.log"; exit 1; }
"$program" "$work/other.corvane" > "$work/second.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 1 ] || [ "$status" -eq 0 ] || { echo "the second start ended with status $status"; exit 1; }
find_window '^other - Corvane$' 10 > /dev/null || { echo "the handed-over scene did not open"; cat "$work/first.log"; exit 1; }
"$close" "$window"
wait_exit "$app" 10 || true
app=""
echo "end-to-end scene test passed"
