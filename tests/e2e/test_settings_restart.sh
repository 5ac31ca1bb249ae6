#!/usr/bin/env bash
# End to end: the real program under Xvfb, with a private settings folder, remembers the angle,
# the zoom and the Results window's place across a restart and counts its runs; started once on
# a settings file full of absurd values, it still shows its window.
set -euo pipefail
program=$1 check=$2 close=$3

screen=2560x1440x24
source "$(dirname "$0")/e2e_common.sh"
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"

window=""
stop() {  # closes the main window and waits for a clean end
  "$close" "$window"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then echo "program did not end after its window was closed"; exit 1; fi
  wait "$app" && status=0 || status=$?
  app=""
  [ "$status" -eq 0 ] || { echo "program ended with status $status"; exit 1; }
}
results_place() {
  xdotool getwindowgeometry "$(timeout 10 xdotool search --sync --onlyvisible --name '^Results$' | head -n 1)" |
    sed -n 's/.*Position: \([0-9-]*,[0-9-]*\).*/\1/p'
}
run_count() {
  sed -n 's/^RunCount=\([0-9]*\)\r$/\1/p' "$ini"
}

start_main_window first
# The Results window opens over the picture; the user moves it out of the way.
xdotool windowmove "$(timeout 10 xdotool search --sync --onlyvisible --name '^Results$' | head -n 1)" 20 20
sleep 0.5
moved=$(results_place)
type_into ComboBoxZoom 8
type_into ComboBoxAlpha 45
expect_picture changed ComboBoxZoom=8 ComboBoxAlpha=45
stop
[ "$(run_count)" = 1 ] || { echo "run count after the first run: $(run_count)"; cat "$ini"; exit 1; }

start_main_window second
expect_picture restarted ComboBoxZoom=8 ComboBoxAlpha=45
again=$(results_place)
[ "$again" = "$moved" ] || { echo "Results window at $again, was moved to $moved"; exit 1; }
stop
[ "$(run_count)" = 2 ] || { echo "run count after the second run: $(run_count)"; cat "$ini"; exit 1; }

# The worst settings file: absurd numbers, a zoom that is no number, enumerations out of range.
printf '\xEF\xBB\xBF\r\n[fMain]\r\nWindowState=7\r\nWidth=99999999999\r\nHeight=-5\r\nLeft=-2147483648\r\nTop=2147483647\r\n\r\n[PanelM.ScrollImageM]\r\nZoom=abc\r\nOffsetX=1e999\r\nDisplayMode=99\r\n\r\n[Options]\r\nAlpha=\r\nView=99\r\nShow=-5\r\n\r\n[fResults]\r\nLeft=99999999999\r\nTop=-99999999999\r\n' > "$ini"
start_main_window worst
stop
echo "end-to-end settings test passed"
