#!/usr/bin/env bash
# End to end: under Xvfb a grid of words is filtered through the find dialog (Ctrl+F) and
# shortened through the integer dialog (Enter); the screenshots must show what was asked.
set -euo pipefail
demo=$1

source "$(dirname "$0")/e2e_common.sh"

"$demo" > "$work/program.log" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Grid Demo$' | head -n 1)
[ -n "$window" ] || { echo "the grid window did not appear"; cat "$work/program.log"; exit 1; }
sleep 0.5
xdotool mousemove --window "$window" 300 200 click 1

expect_rows() {  # <label> <rows>: waits up to 10 s for the grid to show that many rows
  local file=$work/$1.png shown=""
  for _ in $(seq 20); do
    import -window "$window" "$file"
    shown=$("$demo" --rows "$file")
    [ "$shown" = "$2" ] && return 0
    sleep 0.5
  done
  echo "after '$1' the grid shows $shown rows, expected $2"; exit 1
}
find_window() {  # <title>
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

expect_rows start 6
xdotool key --clearmodifiers ctrl+f
find=$(find_window 'Find Text')
[ -n "$find" ] || { echo "the find dialog did not appear"; exit 1; }
# Away from the grid, whose screenshots would show the dialog's part over it as black. Without a
# window manager the keys go to the window under the mouse: click into the pattern box.
sleep 0.5
xdotool windowmove "$find" 700 500
sleep 0.3
xdotool mousemove --window "$find" 100 35 click 1
xdotool type --delay 40 zlut
expect_rows filtered 1
xdotool key --clearmodifiers Escape
expect_rows unfiltered 6

xdotool mousemove --window "$window" 60 30 click 1
xdotool key --clearmodifiers Return
dialog=$(find_window 'Rows')
[ -n "$dialog" ] || { echo "the integer dialog did not appear"; exit 1; }
sleep 0.5
import -window "$dialog" "$work/dialog.png"
"$demo" --frame "$work/dialog.png" || { echo "the dialog's default button shows no default frame"; exit 1; }
xdotool mousemove --window "$dialog" 60 34 click 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 40 3
xdotool key --clearmodifiers Return
expect_rows three 3
echo "end-to-end dialog test passed"
