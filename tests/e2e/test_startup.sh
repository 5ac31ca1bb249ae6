#!/usr/bin/env bash
# End to end: the first run makes the settings, the log and, once its options are confirmed, the
# menu entry; a second start hands its command line to the first and ends with 1; an error box
# shows the innermost message with its final stop; "-Exit" from a second start ends the first, which saves its settings.
set -euo pipefail
program=$1 check=$2
first_run=1
. "$(dirname "$0")/e2e_common.sh"
data=$XDG_CONFIG_HOME/"Corvane Project"/Corvane

"$program" > "$work/first.log" 2>&1 &
first=$!; app=$first
main=$(find_window '^Corvane$')
[ -n "$main" ] || { echo "main window did not appear"; cat "$work/first.log"; exit 1; }
confirm_options
wait_file "$XDG_DATA_HOME/applications/Corvane/Corvane.desktop" || { echo "no menu entry on the first run"; exit 1; }
grep -q "^Exec=.*Corvane" "$XDG_DATA_HOME/applications/Corvane/Corvane.desktop"
[ -f "$data/Log/Corvane.log" ] || { echo "no log"; find "$HOME"; exit 1; }

# A second start with -Help: it ends with 1 and the first shows the parameter list.
status=0; "$program" -Help > "$work/second.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "second start ended with $status"; exit 1; }
info=$(find_window '^Information$')
[ -n "$info" ] || { echo "the first instance did not act on the handed-over line"; exit 1; }
grep -q "Reading command line: .* -Help" "$data/Log/Corvane.log"
xdotool windowfocus --sync "$info" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Information$' > /dev/null || break; sleep 0.1; done

# A value that cannot be read, confirmed with Enter: the standard error box.
read -r x y <<< "$("$check" --where ComboBoxTau)"
xdotool mousemove --window "$main" "$x" "$y" click --clearmodifiers 1
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "2*("
xdotool key --clearmodifiers Return
box=""
for _ in $(seq 100); do
  box=$(xdotool search --onlyvisible --name '^Corvane$' | grep -vx "$main" | head -n 1 || true)
  [ -n "$box" ] && break; sleep 0.1
done
[ -n "$box" ] || { echo "no error box"; exit 1; }
# The box's text is the logged error line: the innermost message with its final stop.
message=$(grep -P '\tE\t' "$data/Log/Corvane.log" | tail -n 1 | cut -f 3- | tr -d '\r')
echo "error box: $message"
[ -n "$message" ] || { echo "the error was not logged"; exit 1; }
case "$message" in *.) ;; *) echo "the error text does not end with a stop: $message"; exit 1 ;; esac
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Corvane$' | grep -qvx "$main" || break; sleep 0.1; done

# -Exit from a second start ends the first, which writes its settings.
status=0; "$program" -Exit > "$work/third.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "exit start ended with $status"; exit 1; }
status=0; wait_exit "$first" 20 || status=$?
[ "$status" -eq 0 ] || { echo "first instance ended with $status"; cat "$work/first.log"; exit 1; }
app=""
[ -f "$data/Corvane.ini" ] || { echo "no settings file after the run"; find "$HOME"; exit 1; }
grep -q "Finished" "$data/Log/Corvane.log" || { echo "the log was not closed"; exit 1; }
echo "start-up end-to-end test passed"
