#!/usr/bin/env bash
# End to end: the first run shows the global options dialog and a second run does not; File >
# Exit ends the program, which keeps its global options in the settings file.
set -euo pipefail
program=$1 check=$2
first_run=1
. "$(dirname "$0")/e2e_common.sh"
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"

start() {  # <log name>: starts the program and waits for its main window
  "$program" > "$work/$1.log" 2>&1 &
  app=$!
  main=$(find_window '^Corvane$')
  [ -n "$main" ] || { echo "main window did not appear"; cat "$work/$1.log"; exit 1; }
}

# Opens File with a click on its title and chooses Exit, the first item after the window's own.
file_exit() {
  local x y own
  { read -r x y; read -r own; } <<< "$("$check" --where-menu File1)"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool mousemove --window "$main" "$x" "$y" click 1
  sleep 0.7
  for _ in $(seq $((own + 1))); do xdotool key --clearmodifiers Down; sleep 0.1; done
  xdotool key --clearmodifiers Return
  local status=0
  wait_exit "$app" 20 || status=$?
  [ "$status" -eq 0 ] || { echo "File > Exit did not end the program (status $status)"; exit 1; }
  app=""
}

start first
dismiss_options
file_exit
grep -q "^\[Global Options\]" "$ini" || { echo "no global options in the settings file"; cat "$ini"; exit 1; }
grep -q "^CheckForUpdateDaysPeriod=14" "$ini" || { echo "the period was not stored"; cat "$ini"; exit 1; }

start second
sleep 2
if xdotool search --onlyvisible --name '^Global Options$' > /dev/null; then
  echo "a second run showed the options dialog"; exit 1
fi
file_exit
echo "options and menu end-to-end test passed"
