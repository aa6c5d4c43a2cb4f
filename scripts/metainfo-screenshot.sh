#!/usr/bin/env bash
# Takes the AppStream screenshot (packaging/screenshots/main-window.png): the
# built program run as installed under a virtual 1280x800 display, a lesson
# of 句法学习 opened, the screen grabbed with ffmpeg. Run it again after the
# window changed and look at the picture.
# Usage: scripts/metainfo-screenshot.sh [BUILD_BIN_FOLDER]   (default build/bin)
# Needs xvfb-run, xdotool, ffmpeg (and optipng when present).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out="$root/packaging/screenshots/main-window.png"

if [ -z "${LUMO_METAINFO_SHOT:-}" ]; then
  export LUMO_METAINFO_SHOT=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$root/tests/e2e/with_pulse.sh" "$0" "$bin"
fi

work=$(mktemp -d /tmp/lumo-metainfo-shot.XXXXXX)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$app_pid" ] && wait "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# As installed: the data read from share/lumohanzi, a fresh pupil.
mkdir -p "$work/prefix/bin" "$work/prefix/share/lumohanzi" "$work/home"
cp "$bin/LumoHanZi" "$work/prefix/bin/"
for entry in "$bin"/*; do
  name=$(basename "$entry")
  case "$name" in LumoHanZi|lumo-tool|test_*|bench_*) continue ;; esac
  ln -s "$entry" "$work/prefix/share/lumohanzi/$name"
done
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export XDG_CACHE_HOME="$work/home/cache" QTWEBENGINE_DISABLE_SANDBOX=1
unset QT_QPA_PLATFORM

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
sox -q -n -r 16000 -c 1 -b 16 -e signed -t raw - trim 0 10 > "$LUMO_MIC_FIFO" &
"$work/prefix/bin/LumoHanZi" >"$work/program.log" 2>&1 &
app_pid=$!
for _ in $(seq 1 60); do
  xdotool search --name '^乐沐英语$' >/dev/null 2>&1 && break
  sleep 0.5
done
sleep 6
# 句法学习: the first lesson of the catalogue; the pointer moved off the tree.
click 76 17
click 102 221; click 122 241; click 140 262 2
xdotool mousemove 1200 110
# The start-up notices have given way to the last one.
sleep 8
ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size 1280x800 -i "$DISPLAY" -frames:v 1 "$out"
if command -v optipng >/dev/null; then optipng -quiet -o2 "$out"; fi
echo "metainfo-screenshot: $out"
