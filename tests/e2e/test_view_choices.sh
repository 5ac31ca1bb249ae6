#!/usr/bin/env bash
# End to end: every choice of the View menu on (the legend, the rulers, the automatic colour
# range, the conductor with its image charges, the field arrows) with both kinds of lines at 100
# degrees. The real program under Xvfb shows the picture of its twin, tile for tile wherever no
# mark covers it; the choices outlive a restart and the program ends cleanly.
set -euo pipefail
program=$1 check=$2 close=$3

source "$(dirname "$0")/e2e_common.sh"
ini="$XDG_CONFIG_HOME/Corvane Project/Corvane/Corvane.ini"
choices="Legend=1 Rulers=1 ColorRange=Automatic ShowConductor=1 ShowImageCharges=1 FieldArrows=1"
{
  printf '\xEF\xBB\xBF\r\n[Options]\r\n'
  for setting in $choices EquipotentialLines=1 FieldLines=1 Alpha=100; do printf '%s\r\n' "$setting"; done
} > "$ini"
twin="ColorRangeAutomatic1=1 ShowConductor1=1 ShowImageCharges1=1 FieldArrows1=1 EquipotentialLines1=1 FieldLines1=1
      ComboBoxAlpha=100"

for run in first again; do
  start_main_window "$run"
  move_results_away
  # shellcheck disable=SC2086
  expect_picture "$run" $twin
  close_expecting_exit
  for setting in $choices; do
    grep -q "^$setting"$'\r'"\$" "$ini" || { echo "$run: the settings lost $setting"; cat "$ini"; exit 1; }
  done
done
