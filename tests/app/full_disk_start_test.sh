#!/usr/bin/env bash
# The program on a disk where nothing can be written (files may not grow
# past 0 bytes, as on a full disk): it starts, says why its changes cannot
# be saved instead of taking the lock it cannot write for another program's,
# and still ends within 5 s on SIGTERM, with no dialog waiting and no
# process left behind. It runs from a copy of the build's layout, so the
# build's own data folder is not touched.
set -u
app=$(readlink -f "${LUMO_APP:?}")
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
tmp=$(mktemp -d); trap 'kill -9 $pid 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$tmp"' EXIT
bin="$tmp/bin"
mkdir -p "$bin/AppData"
ln "$app" "$bin/LumoHanZi" 2>/dev/null || cp "$app" "$bin/LumoHanZi"
for d in "$(dirname "$app")"/AppData/*; do
  case $(basename "$d") in UserData|temp) ;; *) ln -s "$d" "$bin/AppData/" ;; esac
done
for f in "$(dirname "$app")"/*; do
  [ -e "$bin/$(basename "$f")" ] || ln -s "$f" "$bin/"
done
export QT_QPA_PLATFORM=offscreen HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config"
mkdir -p "$HOME"
# The output goes through a pipe: under the limit its file could not grow.
(trap '' XFSZ; ulimit -f 0; exec "$bin/LumoHanZi") > >(cat >"$tmp/out") 2>&1 &
pid=$!
sleep 8
check "the program runs on a full disk ($(tail -3 "$tmp/out"))" "kill -0 $pid 2>/dev/null"
check "it says the data folder cannot be written" "grep -q '数据文件夹' \"$tmp/out\""
check "it does not say another program runs" "! grep -q 'already runs' \"$tmp/out\""
# Its own children (the cat of the output pipe is the test's).
children=""
for c in $(pgrep -P $pid); do [ "$(ps -o comm= -p $c)" = cat ] || children="$children $c"; done
kill -TERM $pid
for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
check "SIGTERM ends it within 5 s" "! kill -0 $pid 2>/dev/null"
check "the exit problem is on the error output" "grep -q '没有保存' \"$tmp/out\""
for c in $children; do
  check "no process of it is left ($(ps -o comm= -p $c))" "! kill -0 $c 2>/dev/null"
done
exit $fail
