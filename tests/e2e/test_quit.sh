#!/usr/bin/env bash
# End to end: the program ends in order, with exit status 0, its settings written and its log
# closed, however the end is asked for: "Close Program" on a warning shown before the main loop
# runs, "-Exit" on its own command line, "-Exit" handed over while the first run's options
# dialog is open, and the signals TERM, INT and HUP.
set -euo pipefail
program=$1 check=$2
first_run=1
. "$(dirname "$0")/e2e_common.sh"
data=$XDG_CONFIG_HOME/"Corvane Project"/Corvane
ini=$data/Corvane.ini
log=$data/Log/Corvane.log

# expect_orderly_end <what>: $app ends within 20 s with 0, its log closed and the main window's
# settings written.
expect_orderly_end() {
  local status=0
  wait_exit "$app" 20 || status=$?
  [ "$status" -ne 124 ] || { echo "$1: the program still runs"; exit 1; }
  app=""
  [ "$status" -eq 0 ] || { echo "$1: the program ended with $status"; exit 1; }
  [ "$(tr -d '\r' < "$log" | grep -v '^$' | tail -n 1 | cut -f 3)" = "Finished" ] || { echo "$1: the log was not closed"; tail -n 3 "$log"; exit 1; }
  grep -q '^\[fMain\]' "$ini" && grep -q '^Tau=' "$ini" ||
    { echo "$1: the main window's settings were not written"; cat "$ini"; exit 1; }
}
fresh_home() { rm -rf "$data" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME/autostart"; }

# A warning before the main loop runs, answered with a click in the middle of "Close Program":
# the windows that the start shows after it stay below it.
fresh_home
"$program" -Bogus > "$work/bogus.log" 2>&1 &
app=$!
warning=$(find_window '^Warning$')
[ -n "$warning" ] || { echo "no warning about the parameter"; exit 1; }
sleep 1
read -r x y < <("$check" --where-message ButtonExit)
xdotool mousemove --window "$warning" "$x" "$y" click 1
expect_orderly_end "Close Program"
grep -q "Illegal Bogus command line parameter." "$log"
if find "$HOME" -name '*.desktop' | grep -q .; then echo "a closed first run wrote desktop entries"; exit 1; fi

# "-Exit" on the program's own command line ends a first run before its options dialog.
fresh_home
"$program" -Exit > "$work/exit.log" 2>&1 &
app=$!
expect_orderly_end "-Exit"

# "-Exit" handed over while the first run's options dialog waits for an answer.
fresh_home
"$program" > "$work/dialog.log" 2>&1 &
app=$!
[ -n "$(find_window '^Global Options$')" ] || { echo "the first run showed no options dialog"; exit 1; }
status=0; "$program" -Exit > "$work/second.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "the second start ended with $status"; exit 1; }
expect_orderly_end "-Exit handed over"

# The signals of a session that ends and of kill.
for signal in TERM INT HUP; do
  fresh_home
  mkdir -p "$data"
  "$program" > "$work/$signal.log" 2>&1 &
  app=$!
  [ -n "$(find_window '^Corvane$')" ] || { echo "main window did not appear"; exit 1; }
  sleep 1
  kill -s "$signal" "$app"
  expect_orderly_end "SIG$signal"
  grep -q "Signal SIG$signal received: the program ends." "$log"
done
echo "quit end-to-end test passed"
