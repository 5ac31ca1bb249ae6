# Set-up shared by the end-to-end tests, sourced by them: a private home and settings folder, a
# free display of a private Xvfb server (screen size from $screen, default 1280x1024x24), and
# the clean-up at exit, which also ends the program whose process id is in $app.
work=$(mktemp -d)
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# An existing data folder makes a start no first run, so no options dialog waits for an answer;
# a test of the first run sets first_run=1 before sourcing this.
[ -n "${first_run:-}" ] || mkdir -p "$XDG_CONFIG_HOME/Corvane Project/Corvane"
unset QT_QPA_PLATFORM
# The program's update check goes through a proxy on a closed local port: no test leaves the machine.
export https_proxy=http://127.0.0.1:9 HTTPS_PROXY=http://127.0.0.1:9

# The server takes a free display number itself and writes it when it is ready: two tests that
# looked for a free number at the same moment would otherwise share a display.
Xvfb -displayfd 3 -screen 0 "${screen:-1280x1024x24}" -nolisten tcp > "$work/xvfb.log" 2>&1 3> "$work/display" &
xvfb=$!
app=""
servers=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  for server in $servers; do kill "$server" 2>/dev/null || true; done
  kill "$xvfb" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -n 1 "$work/display")
[ "$display" != : ] || { echo "no display"; cat "$work/xvfb.log"; exit 1; }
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
# answer_options <key>: waits for the global options dialog of a first run and answers it with
# a key: Escape cancels it, Return confirms it.
answer_options() {
  local dialog
  dialog=$(find_window '^Global Options$')
  [ -n "$dialog" ] || { echo "the first run showed no options dialog"; return 1; }
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key --clearmodifiers "$1"
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^Global Options$' > /dev/null || return 0; sleep 0.1; done
  echo "the options dialog did not close"; return 1
}
dismiss_options() { answer_options Escape; }
confirm_options() { answer_options Return; }
# serve_locally <name> <python code>: runs a server of the test that prints its port on its
# first line and then one line per event into $work/<name>.out; sets $port. It ends with the test.
serve_locally() {
  python3 -c "$2" > "$work/$1.out" &
  servers="$servers $!"
  for _ in $(seq 50); do [ -s "$work/$1.out" ] && break; sleep 0.1; done
  port=$(head -n 1 "$work/$1.out")
  [ -n "$port" ] || { echo "the $1 server did not start"; exit 1; }
}
# wait_file <file> [seconds]: true once the file exists.
wait_file() {
  local n
  for n in $(seq $((${2:-5} * 10))); do [ -e "$1" ] && return 0; sleep 0.1; done
  return 1
}
# expect_picture <label> <assignments...>: screenshots of $window until $check finds the model
# in one, for at most 15 s; the assignments go to $check.
expect_picture() {
  local label=$1; shift
  local file=$work/$label.png
  for _ in $(seq 30); do
    import -window "$window" "$file"
    "$check" "$file" "$@" && return 0
    sleep 0.5
  done
  echo "picture after '$label' does not match the model"; exit 1
}
# close_expecting_exit: closes $window with $close and expects the program $app to end at once
# with status 0.
close_expecting_exit() {
  "$close" "$window"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then echo "program did not end after its window was closed"; exit 1; fi
  local status=0
  wait "$app" || status=$?
  app=""
  [ "$status" -eq 0 ] || { echo "program ended with status $status"; cat "$work/program.log"; exit 1; }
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
# start_main_window [log name]: starts "$program" with its output in $work/<log name>.log
# (program.log by default) and waits for its main window, whose id goes to $window (the process
# to $app), and for the splash to be gone.
start_main_window() {
  local log=$work/${1:-program}.log
  "$program" > "$log" 2>&1 &
  app=$!
  window=$(find_window '^Corvane$')
  [ -n "$window" ] || { echo "main window did not appear"; cat "$log"; exit 1; }
  wait_splash_gone || { echo "the splash did not fade out"; exit 1; }
  sleep 1
}
# move_results_away: the Results window opens over the picture; it is moved out of the way as a
# user would.
move_results_away() {
  xdotool windowmove "$(find_window '^Results$' 10)" 0 900
  sleep 0.5
}
# type_into <control> <text>: clicks the control that $check finds in $window, selects its text
# and types the new one, as a user would.
type_into() {
  local x y
  read -r x y <<< "$("$check" --where "$1")"
  xdotool mousemove --window "$window" "$x" "$y" click --clearmodifiers 1
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$2"
}
