#!/usr/bin/env bash
# Takes the screenshots of the help (resources/help/*.png): runs the built
# program under a virtual display with a private sound server, clicks through
# every activity with xdotool, speaks into the microphone with espeak-ng and
# grabs the screen with ffmpeg. The screen positions belong to a 1280x800
# screen and the ribbon as resources/ribbon.xml lays it out; after a change of
# the ribbon or of a pane, run this again and look at the pictures.
# With --metainfo it takes only the AppStream screenshot instead
# (packaging/screenshots/main-window.png: a lesson opened, at full size,
# without the pointer).
# Usage: scripts/help-screenshots.sh [--metainfo] [BUILD_BIN_FOLDER]   (default build/bin)
# Needs xvfb-run, xdotool, ffmpeg, espeak-ng, sox (and optipng when present).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
metainfo=()
[ "${1:-}" = "--metainfo" ] && { metainfo=(--metainfo); shift; }
bin=$(cd "${1:-$root/build/bin}" && pwd)
out="$root/resources/help"

if [ -z "${LUMO_HELP_SHOTS:-}" ]; then
  export LUMO_HELP_SHOTS=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$root/tests/e2e/with_pulse.sh" "$0" "${metainfo[@]}" "$bin"
fi

work=$(mktemp -d /tmp/lumo-help-shots.XXXXXX)
# The program as installed: its data read from share/lumohanzi, the pupil's
# files in a fresh folder, so every run starts from the same state.
. "$root/scripts/as-installed.sh"
as_installed "$bin" "$work"

click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
rightclick() { xdotool mousemove "$1" "$2" click 3; sleep "${3:-1}"; }
keys() { xdotool key --delay 150 "$@"; sleep 1; }
typed() { xdotool type --delay 120 "$1"; sleep 0.5; }
tab() {
  case "$1" in
    句法学习) click 76 17 ;; 会话目录) click 148 17 ;; 对话训练) click 219 17 ;;
    语音库) click 286 17 ;; 配置) click 340 17 ;; 汉字学习) click 400 17 ;;
  esac
  sleep 1
}
# A learner saying a line into the microphone (then a moment of silence).
say() {
  espeak-ng -v en-us -s 140 -w "$work/say.wav" "$1"
  sox -q "$work/say.wav" -r 16000 -c 1 -b 16 -e signed -t raw "$work/say.raw" pad 0.5 2.5
  cat "$work/say.raw" > "$LUMO_MIC_FIFO"
}
# The screen, or a part of it (W H X Y), at 3/4 size in at most 128 colours.
shot() {
  local name=$1 crop="" size="1280x800"
  [ $# -ge 5 ] && crop="crop=$2:$3:$4:$5,"
  ffmpeg -loglevel error -y -f x11grab -video_size "$size" -i "$DISPLAY" -frames:v 1 \
    -vf "${crop}scale=iw*3/4:-1:flags=lanczos,split[a][b];[a]palettegen=max_colors=128:stats_mode=single[p];[b][p]paletteuse=dither=none" \
    "$out/$name.png"
  if command -v optipng >/dev/null; then optipng -quiet -o2 "$out/$name.png"; fi
  echo "help-screenshots: $name.png"
}

# A quiet room at first, so that the start-up finds the microphone working.
sox -q -n -r 16000 -c 1 -b 16 -e signed -t raw - trim 0 10 > "$LUMO_MIC_FIFO" &
start_installed || true
sleep 6

# 句法学习: a lesson from the catalogue, played sentence by sentence.
tab 句法学习
click 102 221; click 122 241; click 140 262 2
if [ ${#metainfo[@]} -gt 0 ]; then
  # Once the start-up notices have given way to the last one.
  xdotool mousemove 1200 110; sleep 8
  ffmpeg -loglevel error -y -f x11grab -draw_mouse 0 -video_size 1280x800 -i "$DISPLAY" -frames:v 1 \
    "$root/packaging/screenshots/main-window.png"
  if command -v optipng >/dev/null; then optipng -quiet -o2 "$root/packaging/screenshots/main-window.png"; fi
  echo "help-screenshots: packaging/screenshots/main-window.png"
  exit 0
fi
shot lessons
click 306 80 4
shot playback
# 桌面字幕: the sentence being read, over the desktop.
click 643 80 4
shot subtitles
click 643 80; click 306 80 2

# 查字典: a word of the text looked up.
xdotool mousemove 390 287 click --repeat 2 --delay 80 1; sleep 0.5
rightclick 390 287
keys Down Return
sleep 4
shot dictionary
xdotool search --name '字典' windowunmap 2>/dev/null || true
for w in $(xdotool search --name '字典' 2>/dev/null); do xdotool windowclose "$w" 2>/dev/null || true; done
sleep 1

# 会话目录: a text of the catalogue.
tab 会话目录
click 90 261; click 110 281; click 130 301 2
shot catalogue

# 对话训练: role A of the lesson's dialogue, the first line said.
tab 句法学习
click 140 262 2
tab 对话训练
click 256 70; click 360 70 4
say "Hello! I'm Lucy."
sleep 6
shot dialogue
shot marks 420 140 850 205
click 360 70 2
# 对比: the recording of that line, then the model reading.
click 720 70 1
shot compare 120 110 630 35
sleep 5

# 朗读: reading aloud, every line scored.
click 198 70 4
say "Hello! I'm Lucy."
sleep 6
shot reading
click 198 70 2
# 复习 with nothing due yet: the notice says so; 学习记录 with the lines said so far.
click 775 67 2
shot review 1280 190 0 0
click 827 67 4
shot progress 760 620 0 0
for w in $(xdotool search --name '学习记录' 2>/dev/null); do xdotool windowclose "$w" 2>/dev/null || true; done
sleep 1

# 选择性会话: lines of the stored texts chosen by a keyword.
click 503 50; typed "weather"
click 591 80 6
shot conversation
click 591 80 2

# 试卷: a test paper of the lesson's characters, handed in.
tab 汉字学习
click 1020 51 20
shot test-paper
click 68 226 2
keys Return
sleep 2
shot test-marked
click 268 226 2

# 语音库: voices, the recording and dictation.
tab 语音库
shot voices
click 564 70 1
say "My name is Lucy. I like English."
click 604 70 2
click 644 70 3
shot recording
click 600 500; typed "Good morning. How are you today? I am fine, thank you."
click 37 253 8
shot dictation
click 37 253 2

# 配置.
tab 配置
shot settings 1280 200 0 0

# 用户课件: the sample course with its subtitles, and the subtitle editor.
tab 句法学习
click 102 221 1
click 89 301 2
click 143 321 6
shot course
rightclick 700 400
shot course-menu
keys Escape
# 跟读检查, from the same menu.
rightclick 700 400
keys Down Down Down Return
sleep 2
shot course-check
tab 句法学习
rightclick 143 321
keys Down Down Return
sleep 3
shot subtitle-editor
for w in $(xdotool search --name '字幕编辑' 2>/dev/null); do xdotool windowclose "$w" 2>/dev/null || true; done

# 汉字学习: the character cards.
tab 汉字学习
click 85 66; typed "学习"
click 163 70 6
shot cards
click 163 70 2

# 汉字关联: a Chinese text in the relations workspace.
click 850 51 3
click 500 300; typed "我们一起学习汉字。"
sleep 3
shot relations
click 850 51 2
# 字帖: its buttons.
shot copybook 290 112 402 32
# 导入汉字.
click 938 75 2
shot character-import
click 938 75 2

# 汉字拼装: its buttons (the game's page itself is left out while the build
# lacks its blank page AppData/Common/GrayBlank.html).
shot game 112 108 690 35


# 手写输入: the first stroke of a card's character drawn on the pad.
tab 汉字学习
click 85 66; keys ctrl+a BackSpace; typed "十"
click 163 70 4
click 224 75 2
xdotool mousemove 500 380 mousedown 1
for x in $(seq 505 6 780); do xdotool mousemove "$x" 380; sleep 0.02; done
xdotool mouseup 1
sleep 2
shot handwriting
