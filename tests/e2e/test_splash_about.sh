#!/usr/bin/env bash
# End to end: the real program shows its splash window at start, a picture of its own size with
# the texts on it, and the splash is gone a few seconds after the main window is up; started
# with -Minimized it shows none; on a first run it is gone before the options dialog shows. The
# About window shows its animated picture and closes.
set -euo pipefail
program=$1 about=$2 close=$3
. "$(dirname "$0")/e2e_common.sh"

colours() { identify -format '%k' "$1"; }
size() { identify -format '%wx%h' "$1"; }

"$program" > "$work/program.log" 2>&1 &
app=$!
splash=$(find_window '^fSplash$' 10)
[ -n "$splash" ] || { echo "no splash window at start"; cat "$work/program.log"; exit 1; }
# The main window may cover it for a moment until the start-up raises it again.
for _ in $(seq 20); do
  import -window "$splash" "$work/splash.png"
  [ "$(colours "$work/splash.png")" -gt 100 ] && break
  sleep 0.1
done
[ "$(size "$work/splash.png")" = 512x384 ] || { echo "splash is $(size "$work/splash.png")"; exit 1; }
[ "$(colours "$work/splash.png")" -gt 100 ] || { echo "splash picture is nearly flat"; exit 1; }
window=$(find_window '^Corvane$')
[ -n "$window" ] || { echo "main window did not appear"; cat "$work/program.log"; exit 1; }
gone=""
for _ in $(seq 80); do
  if [ -z "$(xdotool search --onlyvisible --name '^fSplash$' 2>/dev/null)" ]; then gone=1; break; fi
  sleep 0.1
done
[ -n "$gone" ] || { echo "splash still there 8 s after the main window"; exit 1; }
"$close" "$window"
status=0; wait_exit "$app" 20 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "program ended with $status"; cat "$work/program.log"; exit 1; }

"$program" -Minimized > "$work/minimized.log" 2>&1 &
app=$!
for _ in $(seq 30); do
  [ -z "$(xdotool search --name '^fSplash$' 2>/dev/null)" ] || { echo "splash shown with -Minimized"; exit 1; }
  sleep 0.1
done
kill "$app"; wait "$app" 2>/dev/null || true
app=""

rm -rf "$XDG_CONFIG_HOME/Corvane Project"
"$program" > "$work/first.log" 2>&1 &
app=$!
[ -n "$(find_window '^Global Options$')" ] || { echo "the first run showed no options dialog"; exit 1; }
if xdotool search --onlyvisible --name '^fSplash$' > /dev/null 2>&1; then echo "the splash lies over the options dialog"; exit 1; fi
dismiss_options
"$close" "$(find_window '^Corvane$')"
status=0; wait_exit "$app" 20 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "first run ended with $status"; exit 1; }

"$about" > "$work/about.log" 2>&1 &
app=$!
window=$(find_window '^About$')
[ -n "$window" ] || { echo "About window did not appear"; cat "$work/about.log"; exit 1; }
sleep 0.5
import -window "$window" "$work/about1.png"
read -r designed picture < <("$about" --layout)
[ "$(size "$work/about1.png")" = "$designed" ] || { echo "About window is $(size "$work/about1.png"), not $designed"; exit 1; }
sleep 1
import -window "$window" "$work/about2.png"
# The picture at the top moves on: the two shots differ there and nowhere below it.
diff_top=$(compare -metric AE -extract "$picture" "$work/about1.png" "$work/about2.png" null: 2>&1 || true)
[ "${diff_top%% *}" -gt 1000 ] || { echo "About picture does not move ($diff_top pixels changed)"; exit 1; }
"$close" "$window"
status=0; wait_exit "$app" 20 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "About program ended with $status"; cat "$work/about.log"; exit 1; }
echo "splash and About end-to-end test passed"
