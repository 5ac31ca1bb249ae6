#!/usr/bin/env bash
# Real sound: a private PulseAudio daemon with a null sink; its monitor is recorded while event
# sounds play, and sox measures each channel. A control at the left edge plays on the left only,
# one in the centre on both at half; without a server nothing crashes and one line is logged.
set -euo pipefail
demo=$1

work=$(mktemp -d)
daemon=""
cleanup() {
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null && wait "$daemon" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
socket=$work/native
# No real-time scheduling, whose CPU-time limit can end the server on a loaded machine; and no
# shared memory, whose memfd blocks this server version loses track of on a loaded machine
# ("non-registered memfd ID").
pulseaudio --daemonize=no --exit-idle-time=-1 --system=false -n --use-pid-file=no --realtime=no --high-priority=no \
  --disable-shm=yes \
  --load="module-null-sink sink_name=corvane rate=44100 channels=2" \
  --load="module-native-protocol-unix socket=$socket auth-anonymous=1" > "$work/pulse.log" 2>&1 &
daemon=$!
export PULSE_SERVER=unix:$socket
for _ in $(seq 50); do pactl info > /dev/null 2>&1 && break; sleep 0.1; done
pactl info > /dev/null 2>&1 || { echo "the sound server did not start"; cat "$work/pulse.log"; exit 1; }
pactl set-default-sink corvane

# The peak rather than the mean: the silence recorded around the sound varies with the
# machine's load, and would change a mean over the whole recording.
peak() {  # <file> <channel>
  sox "$1" -n remix "$2" stat 2>&1 | awk '/Maximum +amplitude/ {print $3}'
}
record() {  # <name> <demo arguments...>: the monitor from a second before the sound until it ended
  local name=$1; shift
  parecord --device=corvane.monitor --file-format=wav "$work/$name.wav" &
  local rec=$!
  sleep 1
  "$demo" "$@" 2> "$work/$name.log" || { echo "playing $name failed"; cat "$work/$name.log" "$work/pulse.log"; exit 1; }
  sleep 0.3
  kill -INT "$rec"; wait "$rec" 2>/dev/null || true
}

record left 0 1000
record centre 500 1000
left_l=$(peak "$work/left.wav" 1) left_r=$(peak "$work/left.wav" 2)
centre_l=$(peak "$work/centre.wav" 1) centre_r=$(peak "$work/centre.wav" 2)
echo "left edge: $left_l $left_r; centre: $centre_l $centre_r"
awk -v l="$left_l" -v r="$left_r" 'BEGIN { exit !(l > 0.1 && r < l / 100) }' ||
  { echo "the left edge does not play on the left only"; cat "$work/pulse.log"; exit 1; }
awk -v full="$left_l" -v l="$centre_l" -v r="$centre_r" \
  'BEGIN { exit !(l > 0.4 * full && l < 0.6 * full && r > 0.4 * full && r < 0.6 * full) }' ||
  { echo "the centre does not play at half on both sides"; cat "$work/pulse.log"; exit 1; }

# No server: three sounds, no crash, one line in the log.
PULSE_SERVER=unix:$work/nowhere "$demo" 0 1000 3 "$work/silent.log" 2> "$work/silent.err" ||
  { echo "playing without a server failed"; cat "$work/silent.err"; exit 1; }
lines=$(grep -c -i 'sound' "$work/silent.log" || true)
[ "$lines" -eq 1 ] || { echo "without a server $lines lines were logged:"; cat "$work/silent.log"; exit 1; }
echo "sound playback test passed"
