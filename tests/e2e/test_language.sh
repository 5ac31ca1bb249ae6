#!/usr/bin/env bash
# End to end: the real program under Xvfb switches its interface to German through the Options
# menu; after a restart the menu bar reads German, and after switching back and a restart it
# reads exactly as at first.
set -euo pipefail
program=$1 menu=$2 close=$3

source "$(dirname "$0")/e2e_common.sh"
# The system's language must not choose one for the program.
export LC_ALL=C.UTF-8 LANGUAGE=
languages=$(dirname "$program")/Languages
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"

window=""
start() {  # <log name>: starts the program and waits for its main window
  "$program" > "$work/$1.log" 2>&1 &
  app=$!
  window=$(find_window '^Corvane$')
  [ -n "$window" ] || { echo "main window did not appear"; cat "$work/$1.log"; exit 1; }
  sleep 1
}
stop() {  # closes the main window and waits for a clean end
  "$close" "$window"
  status=0; wait_exit "$app" 20 || status=$?
  app=""
  [ "$status" -eq 0 ] || { echo "program ended with status $status"; exit 1; }
}
bar_shot() {  # <name>: the menu bar of the main window, the mouse elsewhere
  local x y w h
  { read -r _ _; read -r x y w h; read -r _; } <<< "$("$menu" "$languages" English Options1)"
  xdotool mousemove --window "$window" 400 400
  sleep 0.5
  import -window "$window" -crop "${w}x${h}+${x}+${y}" +repage "$work/$1.png"
}
# choose <language the window shows now> <steps down in the language submenu>
choose() {
  local x y own
  { read -r x y; read -r _ _ _ _; read -r own; } <<< "$("$menu" "$languages" "$1" Options1)"
  xdotool mousemove --window "$window" "$x" "$y" click 1
  sleep 0.7
  # The Options menu: the window's own items, then the language submenu.
  for _ in $(seq $((own + 1))); do xdotool key Down; sleep 0.15; done
  xdotool key Right
  sleep 0.5
  for _ in $(seq "$2"); do xdotool key Down; sleep 0.15; done
  xdotool key Return
  sleep 0.5
}
stored_language() {
  sed -n 's/^Language=\(.*\)\r$/\1/p' "$ini"
}
differ() {  # <a> <b>: the number of pixels that differ
  compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}

start english
bar_shot english
# The submenu lists English, then the language files in name order.
german_steps=$(ls "$languages" | sed -n 's/\.csv$//p' | sort | grep -nx German | cut -d: -f1)
choose English "$german_steps"
stop
[ "$(stored_language)" = German ] || { echo "stored language: '$(stored_language)'"; cat "$ini"; exit 1; }

start german
bar_shot german
[ "$(differ english german)" != 0 ] || { echo "the menu bar did not change to German"; exit 1; }
choose German 0
stop
[ "$(stored_language)" = English ] || { echo "stored language after switching back: '$(stored_language)'"; exit 1; }

start english-again
bar_shot english-again
[ "$(differ english english-again)" = 0 ] ||
  { echo "the menu bar differs from the first start in $(differ english english-again) pixels"; exit 1; }
stop
echo "end-to-end language test passed"
