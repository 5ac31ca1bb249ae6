#!/usr/bin/env bash
# End to end: the real program under Xvfb starts with an empty home folder, shows the field
# picture, follows a value typed into a box, and ends cleanly when its window is closed.
set -euo pipefail
program=$1 check=$2 close=$3

source "$(dirname "$0")/e2e_common.sh"

start_main_window
move_results_away

expect_picture start
type_into ComboBoxZoom 4
expect_picture zoom4 ComboBoxZoom=4
type_into ComboBoxAlpha 90
expect_picture alpha90 ComboBoxZoom=4 ComboBoxAlpha=90

"$close" "$window"
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app" 2>/dev/null; then echo "program did not end after its window was closed"; exit 1; fi
wait "$app" && status=0 || status=$?
app=""
[ "$status" -eq 0 ] || { echo "program ended with status $status"; cat "$work/program.log"; exit 1; }
echo "end-to-end test passed"
