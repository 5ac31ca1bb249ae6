# Sourced by the end-to-end scripts. e2e_start_xvfb <first> <last> gives the test an empty home
# and runtime folder in $work, starts Xvfb (screen size from $screen, default 1280x1024x24) on a
# free display between the two numbers and exports it; on exit the program in $app (when set) and the display end, and $work goes unless E2E_KEEP
# is set.
e2e_cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}

e2e_start_xvfb() {
  work=$(mktemp -d)
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
  export XDG_RUNTIME_DIR=$work/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  local display="" n
  for n in $(seq "$1" "$2"); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then display=:$n; break; fi
  done
  [ -n "$display" ] || { echo "no free display"; exit 1; }
  Xvfb "$display" -screen 0 "${screen:-1280x1024x24}" -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xvfb=$!
  app=""
  trap e2e_cleanup EXIT
  export DISPLAY=$display
  for _ in $(seq 50); do xdotool getdisplaygeometry > /dev/null 2>&1 && break; sleep 0.1; done
}
