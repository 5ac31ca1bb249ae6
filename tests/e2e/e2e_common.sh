# Set-up shared by the end-to-end tests, sourced by them: a private home and settings folder, a
# free display of a private Xvfb server (screen size from $screen, default 1280x1024x24), and
# the clean-up at exit, which also ends the program whose process id is in $app.
work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

display=""
for n in $(seq 90 190); do
  if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb "$display" -screen 0 "${screen:-1280x1024x24}" -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done

# wait_exit <pid> <seconds>: the exit status of a started process, or 124 when it still runs.
wait_exit() {
  local n
  for n in $(seq $(($2 * 10))); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then return 124; fi
  wait "$1"
}
# find_window <title regex> [seconds]: the id of the first visible window with that title.
find_window() {
  timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$1" | head -n 1
}
# wait_splash_gone: waits up to 8 s until the start-up's splash window, which lies on top of the
# main window and takes the clicks meant for it, has faded out.
wait_splash_gone() {
  local n
  for n in $(seq 80); do
    [ -z "$(xdotool search --onlyvisible --name '^fSplash$' 2>/dev/null)" ] && return 0
    sleep 0.1
  done
  return 1
}
