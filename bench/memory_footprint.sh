#!/usr/bin/env bash
# The program's memory: started as installed under a virtual display, it is
# measured 8 s after its window appears, then every ribbon category is visited
# once and it is measured again. For the program and each of its child
# processes (the web engine's helpers) the resident (RSS) and proportional (PSS)
# sizes from /proc/PID/smaps_rollup are printed, and their sums.
# bench/memory_footprint.sh [BIN]   (BIN: the folder of the built program, build/bin)
# Needs xvfb-run and xdotool. LUMO_MEMORY_SHOT=FILE.png keeps pictures of the screen on 汉字学习 and at
# the end, FILE-characters.png and FILE-end.png, and on 汉字学习 once more, FILE-characters-again.png (ffmpeg).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)

if [ -z "${LUMO_MEMORY_BENCH:-}" ]; then
  export LUMO_MEMORY_BENCH=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$root/tests/e2e/with_pulse.sh" "$0" "$bin"
fi

work=$(mktemp -d /tmp/lumo-memory.XXXXXX)
. "$root/scripts/as-installed.sh"
as_installed "$bin" "$work"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
descendants() {
  local child
  for child in $(pgrep -P "$1" || true); do
    echo "$child"
    descendants "$child"
  done
}
field() { awk -v f="$1:" '$1 == f { print $2 }' "/proc/$2/smaps_rollup" 2>/dev/null || echo 0; }
measure() {
  local label=$1 pid rss pss total_rss=0 total_pss=0 count=0
  echo "== $label"
  for pid in "$app_pid" $(descendants "$app_pid"); do
    [ -r "/proc/$pid/smaps_rollup" ] || continue
    rss=$(field Rss "$pid"); pss=$(field Pss "$pid")
    [ -n "$rss" ] || continue
    printf '  %-7s %-20s RSS %7d kB  PSS %7d kB\n' "$pid" "$(cat "/proc/$pid/comm")" "$rss" "$pss"
    total_rss=$((total_rss + rss)); total_pss=$((total_pss + pss)); count=$((count + 1))
  done
  printf '  %d processes: RSS %d MB  PSS %d MB\n' "$count" $((total_rss / 1024)) $((total_pss / 1024))
}

# A quiet room, so that the start-up finds the microphone working.
sox -q -n -r 16000 -c 1 -b 16 -e signed -t raw - trim 0 20 > "$LUMO_MIC_FIFO" &
start_installed || { echo "memory_footprint: the window did not appear" >&2; cat "$work/program.log" >&2; exit 1; }
sleep 8
measure "8 s after start"

shot() {
  [ -n "${LUMO_MEMORY_SHOT:-}" ] || return 0
  ffmpeg -loglevel error -y -f x11grab -video_size 1280x800 -i "$DISPLAY" -frames:v 1 "${LUMO_MEMORY_SHOT%.png}-$1.png"
}
# Every ribbon category once, a few seconds each, as a pupil looking round:
# 句法学习 会话目录 对话训练 语音库 配置, then 汉字学习, where the card of 学
# shows its stroke animation page.
for x in 76 148 219 286 340; do
  click "$x" 17 4
done
click 400 17 2
click 85 66 0.5
xdotool type --delay 150 "学"; sleep 0.5
click 163 68 8
measure "on 汉字学习 (the card of 学 with its animation page)"
shot characters
click 76 17 8
measure "after visiting every category (back on 句法学习)"
shot end
# With pictures asked for: 汉字学习 once more, its card's page shown again.
if [ -n "${LUMO_MEMORY_SHOT:-}" ]; then
  click 400 17 6
  shot characters-again
fi
