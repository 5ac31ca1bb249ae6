#!/usr/bin/env bash
# End to end: the update check is due at start, and its address is a server on this machine that
# takes the connection and never answers. The main window appears without waiting for the check,
# which runs behind it; the failure is only logged, and the attempt is recorded so that the next
# start does not try again before the period has passed.
set -euo pipefail
program=$1
. "$(dirname "$0")/e2e_common.sh"
data=$XDG_CONFIG_HOME/"Corvane Project"/Corvane
# The check's silence time-out is 10 s and its deadline 15 s; the rest is start-up.
limit=30

serve_locally silent '
import socket, sys
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
held = []
while True:
    c, _ = s.accept()
    held.append(c)
    print("connection", flush=True)
'

mkdir -p "$data"
printf '[Options]\nUpdateAddress=https://127.0.0.1:%s/\n' "$port" > "$data/Corvane.ini"

# The silent server is on the loopback address, which the proxy of the common set-up does not serve.
export no_proxy=127.0.0.1
"$program" > "$work/program.log" 2>&1 &
app=$!
main=$(find_window '^Corvane$' $((limit + 10)))
[ -n "$main" ] || { echo "main window did not appear"; cat "$work/program.log"; exit 1; }
# A server that never answers cannot fail the check before its silence time-out.
if grep -q "can not receive project version" "$data/Log/Corvane.log"; then
  echo "the main window waited for the update check"; exit 1
fi
for _ in $(seq $((limit * 10))); do
  grep -q "can not receive project version" "$data/Log/Corvane.log" && break; sleep 0.1
done
grep -q connection "$work/silent.out" || { echo "the update check did not contact its address"; exit 1; }
grep -q "can not receive project version from 'https://127.0.0.1:$port/version.txt'" "$data/Log/Corvane.log" ||
  { echo "the failed check was not logged"; cat "$data/Log/Corvane.log"; exit 1; }
if xdotool search --onlyvisible --name '^Warning$' > /dev/null; then echo "the automatic check showed its failure"; exit 1; fi

status=0; "$program" -Exit > "$work/exit.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "exit start ended with $status"; exit 1; }
status=0; wait_exit "$app" 20 || status=$?
[ "$status" -eq 0 ] || { echo "program ended with $status"; cat "$work/program.log"; exit 1; }
app=""
grep -q "^LastUpdate=[0-9]" "$data/Corvane.ini" || { echo "the failed check was not recorded"; exit 1; }
echo "offline update check end-to-end test passed"
