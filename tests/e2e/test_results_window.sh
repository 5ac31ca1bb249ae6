#!/usr/bin/env bash
# End to end: the Results window is a tool window of the main window (transient for it, of the
# utility type, so that a window manager keeps it above its owner), opens beside the main window
# when no place is stored, lies above it at start and again whenever the main window comes to the
# front, and "View Results" hides and shows it with the check mark in step. The plain X server
# has no window manager: the stacking is read from the server's own order.
set -euo pipefail
program=$1 check=$2 close=$3
screen=2560x1440x24
. "$(dirname "$0")/e2e_common.sh"
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"

# above <upper> <lower>: true when the first window lies above the second.
above() {
  local order
  order=$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p')
  local upper lower
  upper=$(printf '0x%x' "$1") lower=$(printf '0x%x' "$2")
  [ "$(printf '%s\n' "$order" | grep -n -x "$upper" | cut -d: -f1)" -lt \
    "$(printf '%s\n' "$order" | grep -n -x "$lower" | cut -d: -f1)" ]
}
left_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Position: \([0-9-]*\),.*/\1/p'; }
width_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
toggle_results() {
  local ox oy steps
  { read -r ox oy; read -r _; read -r steps; } <<< "$("$check" --where-menu Options1 Results1)"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool mousemove --window "$window" "$ox" "$oy" click 1
  sleep 0.7
  for _ in $(seq "$steps"); do xdotool key --clearmodifiers Down; sleep 0.1; done
  xdotool key --clearmodifiers Return
  sleep 0.7
}

"$program" > "$work/program.log" 2>&1 &
app=$!
window=$(find_window '^Corvane$')
results=$(find_window '^Results$')
[ -n "$window" ] && [ -n "$results" ] || { echo "the windows did not appear"; cat "$work/program.log"; exit 1; }
wait_splash_gone
sleep 0.5
xprop -id "$results" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$window")$" ||
  { echo "the Results window is not transient for the main window"; xprop -id "$results" WM_TRANSIENT_FOR; exit 1; }
xprop -id "$results" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_UTILITY" ||
  { echo "the Results window is no tool window"; exit 1; }
above "$results" "$window" || { echo "the Results window opened behind the main window"; exit 1; }
[ "$(left_of "$results")" -ge $(( $(left_of "$window") + $(width_of "$window") )) ] ||
  { echo "the Results window does not open beside the main window"; xdotool getwindowgeometry "$window" "$results"; exit 1; }

# The main window comes to the front, as a click on it does with a window manager.
xdotool windowmove "$results" 1000 500
xdotool windowraise "$window"
above "$window" "$results" || { echo "the test could not raise the main window"; exit 1; }
xdotool windowfocus --sync "$results"; sleep 0.3; xdotool windowfocus --sync "$window"
sleep 0.5
above "$results" "$window" || { echo "the Results window stays covered by the main window"; exit 1; }
# Out of the way of the menu bar again.
xdotool windowmove "$results" 1900 400

toggle_results
if xdotool search --onlyvisible --name '^Results$' > /dev/null; then echo "View Results did not hide the window"; exit 1; fi
toggle_results
results=$(find_window '^Results$' 5)
[ -n "$results" ] || { echo "View Results did not show the window again"; exit 1; }
above "$results" "$window" || { echo "the Results window came back behind the main window"; exit 1; }
toggle_results
close_expecting_exit
grep -q '^Results=0' "$ini" || { echo "the check mark of a hidden Results window was stored as set"; exit 1; }
echo "Results window end-to-end test passed"
