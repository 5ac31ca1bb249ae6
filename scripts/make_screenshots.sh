#!/usr/bin/env bash
# Takes the screenshots that the AppStream metadata shows, from the real program under a private
# Xvfb server with a private home: each scene below is written into a fresh settings file, the
# program starts on it, and the main window is captured beside its Results window once the
# picture holds still.
#   bash scripts/make_screenshots.sh [build folder, default build/release]
# The pictures go to resources/screenshots/; the project's web site serves them under
# screenshots/ (the addresses in the metainfo file).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
program=$build/Corvane
[ -x "$program" ] || { echo "no program at $program: build it first"; exit 1; }
out=resources/screenshots
mkdir -p "$out"

# The end-to-end tests' set-up: a private home, a private Xvfb server, and the clean-up at exit.
screen=1600x900x24
. tests/e2e/e2e_common.sh

# settings <lines>: a settings file with the main window and the Results window side by side, no
# splash, no update check and no first-run dialog, followed by the given lines with their sections.
settings() {
  local folder="$XDG_CONFIG_HOME/Corvane Project/Corvane"
  rm -rf "$work/home" && mkdir -p "$folder"
  {
    printf '[fMain]\nWindowState=wsNormal\nLeft=0\nTop=0\nWidth=1000\nHeight=700\n\n'
    printf '[fResults]\nLeft=1010\nTop=0\n\n'
    printf '[Global Options]\nShowSplashScreenWhenApplicationStarts=0\nAutomaticallyCheckForUpdate=0\n\n'
    printf '%s\n' "$@"
  } > "$folder/Corvane.ini"
}

# shot <name> <scene lines>: starts the program on the scene and saves the screen's part that its
# two windows cover as $out/<name>.png.
shot() {
  local name=$1; shift
  settings "$@"
  "$program" > "$work/program.log" 2>&1 &
  app=$!
  local main results
  main=$(find_window '^Corvane$')
  results=$(find_window '^Results$')
  [ -n "$main" ] && [ -n "$results" ] || { echo "the program showed no windows"; cat "$work/program.log"; exit 1; }
  local x0 y0 x1 y1
  read -r x0 y0 x1 y1 < <(bounds "$main" "$results")
  local previous="" current
  for _ in $(seq 40); do
    sleep 0.5
    import -window root -crop "$((x1 - x0))x$((y1 - y0))+$x0+$y0" +repage "$work/$name.png"
    current=$(md5sum < "$work/$name.png")
    [ "$current" = "$previous" ] && break
    previous=$current
  done
  [ "$current" = "$previous" ] || { echo "the picture of $name did not settle"; exit 1; }
  convert "$work/$name.png" -strip "$out/$name.png"
  kill "$app" && wait "$app" 2>/dev/null || true
  app=""
  echo "$out/$name.png"
}

# bounds <window...>: the left, top, right and bottom edges of the screen area the windows cover.
bounds() {
  local w
  for w in "$@"; do
    xdotool getwindowgeometry --shell "$w"
  done | awk -F= '
    /^X=/ { x = $2 } /^Y=/ { y = $2 } /^WIDTH=/ { w = $2 }
    /^HEIGHT=/ { h = $2
      if (!n || x < l) l = x; if (!n || y < t) t = y
      if (!n || x + w > r) r = x + w; if (!n || y + h > b) b = y + h
      n++ }
    END { print l, t, r, b }'
}

picture=('[PanelM.ScrollImageM]' Zoom=24 OffsetX=630 OffsetY=340 Center=0 DisplayMode=dmCustom)
shot potential "${picture[@]}" '[Options]' Results=1 View=1 Show=0 FinePicture=1
shot exact-lines "${picture[@]}" '[Options]' Results=1 Alpha=100 Exact=1 EquipotentialLines=1 FieldLines=1 View=1 Show=0 FinePicture=1
shot field-strength "${picture[@]}" '[Options]' Results=1 View=2 Show=4 FinePicture=1
