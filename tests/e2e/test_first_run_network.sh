#!/usr/bin/env bash
# End to end: a first run reaches the network only after its options dialog is answered, and
# writes its menu entry only then; the automatic check that follows runs behind the shown main
# window, its failure is logged and recorded, and the next start does not check again. All
# traffic goes to a proxy on this machine that records every connection and refuses it.
set -euo pipefail
program=$1
first_run=1
. "$(dirname "$0")/e2e_common.sh"
data=$XDG_CONFIG_HOME/"Corvane Project"/Corvane
entry=$XDG_DATA_HOME/applications/Corvane/Corvane.desktop

serve_locally proxy '
import socket, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
while True:
    c, _ = s.accept()
    c.settimeout(2)
    try:
        line = c.recv(4096).split(b"\r\n")[0].decode("latin-1")
    except OSError:
        line = ""
    print("connection", time.time(), line, flush=True)
    c.sendall(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
    c.close()
'
export https_proxy=http://127.0.0.1:$port HTTPS_PROXY=http://127.0.0.1:$port
unset no_proxy NO_PROXY
connections() { grep -c '^connection' "$work/proxy.out" || true; }

"$program" > "$work/first.log" 2>&1 &
app=$!
[ -n "$(find_window '^Global Options$')" ] || { echo "the first run showed no options dialog"; exit 1; }
sleep 3
[ "$(connections)" -eq 0 ] || { echo "the network was contacted before the options were answered"; cat "$work/proxy.out"; exit 1; }
[ ! -e "$entry" ] || { echo "the menu entry was written before the options were answered"; exit 1; }
confirm_options
wait_file "$entry" || { echo "no menu entry after the options were confirmed"; exit 1; }
for _ in $(seq 200); do [ "$(connections)" -gt 0 ] && break; sleep 0.1; done
[ "$(connections)" -gt 0 ] || { echo "the automatic check did not run after the options were answered"; exit 1; }
grep -q "^connection .* CONNECT " "$work/proxy.out" || { echo "the check did not go through the proxy"; cat "$work/proxy.out"; exit 1; }
for _ in $(seq 100); do grep -q "can not receive project version" "$data/Log/Corvane.log" && break; sleep 0.1; done
grep -q "can not receive project version" "$data/Log/Corvane.log" || { echo "the failed check was not logged"; exit 1; }
if xdotool search --onlyvisible --name '^Warning$' > /dev/null; then echo "the automatic check showed its failure"; exit 1; fi
status=0; "$program" -Exit > "$work/exit.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || { echo "exit start ended with $status"; exit 1; }
status=0; wait_exit "$app" 20 || status=$?
[ "$status" -eq 0 ] || { echo "program ended with $status"; exit 1; }
app=""
grep -q "^LastUpdate=[0-9]" "$data/Corvane.ini" || { echo "the failed check was not recorded"; grep LastUpdate "$data/Corvane.ini"; exit 1; }

# The period has not passed: the next start stays off the network.
before=$(connections)
"$program" > "$work/second.log" 2>&1 &
app=$!
[ -n "$(find_window '^Corvane$')" ] || { echo "main window did not appear"; exit 1; }
sleep 3
[ "$(connections)" -eq "$before" ] || { echo "a failed check was tried again at the next start"; exit 1; }
status=0; "$program" -Exit > "$work/exit2.log" 2>&1 || status=$?
status=0; wait_exit "$app" 20 || status=$?
[ "$status" -eq 0 ] || { echo "program ended with $status"; exit 1; }
app=""
echo "first-run network end-to-end test passed"
