#!/usr/bin/env bash
# The program itself, started with its microphone suspended in the sound
# server (run under tests/e2e/with_pulse.sh): once the start-up has opened
# the microphone the window still takes events (a second start's request to
# come to the front is read and answered by closing the connection) and
# SIGTERM ends it within 5 s with status 0, leaving no child process behind.
# Needs LUMO_APP (the program) and LUMO_APPDATA (the data-folder builder).
set -u
app=${LUMO_APP:?}
appdata=${LUMO_APPDATA:?}
tmp=$(mktemp -d /tmp/lumo-mic-app.XXXXXX)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  pactl suspend-source lumo_mic 0 >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
fail=0
check() { if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi; }

# A program folder of its own, so the pupil's files go there.
"$appdata" "$tmp/bin" /nonexistent >"$tmp/appdata.log" 2>&1 || { cat "$tmp/appdata.log"; exit 1; }
cp "$app" "$tmp/bin/LumoHanZi"
mkdir -p "$tmp/home" "$tmp/run"
pactl suspend-source lumo_mic 1
check "the microphone is suspended" "pactl list short sources | grep -q 'lumo_mic.*SUSPENDED'"

HOME="$tmp/home" TMPDIR="$tmp/run" QT_QPA_PLATFORM=offscreen "$tmp/bin/LumoHanZi" >"$tmp/program.log" 2>&1 &
pid=$!

# The start-up opens the microphone for the level meter about 6 s in.
for _ in $(seq 1 300); do
  [ -n "$(pactl list short source-outputs)" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
check "the program opened the microphone" "[ -n \"\$(pactl list short source-outputs)\" ]"

# The single-instance socket: the window's thread reads the request and hangs up.
socket=$(ls "$tmp"/run/LumoHanZi-* 2>/dev/null | head -1)
check "the program listens for a second start" "[ -S \"$socket\" ]"
answered=$(python3 - "$socket" <<'PY'
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.settimeout(5)
try:
    s.connect(sys.argv[1])
    s.sendall(b"show\n")
    print("yes" if s.recv(16) == b"" else "no")
except OSError as e:
    print("no:", e)
PY
)
check "the window takes a second start's request within 5 s ($answered)" "[ \"$answered\" = yes ]"

children=$(pgrep -P "$pid" | tr '\n' ' ')
kill -TERM "$pid"
ended=no
for _ in $(seq 1 50); do
  if ! kill -0 "$pid" 2>/dev/null; then ended=yes; break; fi
  sleep 0.1
done
check "SIGTERM ends the program within 5 s" "[ $ended = yes ]"
if [ $ended = yes ]; then
  wait "$pid"; rc=$?
  pid=""
  check "and it exits with status 0 ($rc)" "[ $rc -eq 0 ]"
fi
left=""
for child in $children; do kill -0 "$child" 2>/dev/null && left="$left $child"; done
check "no child process is left behind (${children:-none}:${left:-none left})" "[ -z \"$left\" ]"
[ $fail -eq 0 ] || tail -20 "$tmp/program.log"
exit $fail
