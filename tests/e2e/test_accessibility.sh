#!/usr/bin/env bash
# End to end: a screen reader's view of the real program under Xvfb through AT-SPI on a private
# session bus: the first run's Global Options, the main window, the Results window, a message
# and the About window's grid; then Ctrl+Q ends the program.
set -euo pipefail
program=$1
if [ -z "${CORVANE_PRIVATE_BUS:-}" ]; then
  exec env CORVANE_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
first_run=1
source "$(dirname "$0")/e2e_common.sh"
# The accessibility client is the system's Python with its AT-SPI bindings.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
checker="$(dirname "$0")/e2e_accessibility.py"

/usr/libexec/at-spi-bus-launcher --launch-immediately > "$work/atspi.log" 2>&1 &
atspi=$!
trap 'kill "$atspi" 2>/dev/null || true; cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$program" > "$work/program.log" 2>&1 &
app=$!
for step in options main results message about; do
  "$python" "$checker" "$step" || { echo "accessibility step '$step' failed"; cat "$work/program.log"; exit 1; }
done
# Ctrl+Q quits from the main window, whichever box has the focus.
xdotool windowfocus --sync "$(find_window '^Corvane$')" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+q
status=0
wait_exit "$app" 20 || status=$?
[ "$status" -eq 0 ] || { echo "Ctrl+Q did not end the program (status $status)"; cat "$work/program.log"; exit 1; }
app=""
echo "accessibility end-to-end test passed"
