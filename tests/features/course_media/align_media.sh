#!/usr/bin/env bash
# Makes a lesson medium from real speech with known sentence boundaries:
# lines spoken by the program's voices (lumo-tool say, roles A and B) and
# readings of real learners (tests/data/fixtures/learners), each cut to its
# sound, joined with gaps of 0.2-1.5 s behind an intro of music. One line of
# the text is left out of the sound and one line the text lacks is spoken.
# usage: align_media.sh LUMO_TOOL OUT_DIR [REPEAT]
# Writes OUT_DIR/lesson.mp3, OUT_DIR/lesson.txt (English and Chinese lines)
# and OUT_DIR/truth.tsv (per line of the text: start and end in ms, -1 -1
# for the line left out). REPEAT (default 1) says the lesson that many times
# over (a long medium for the bench).
set -euo pipefail
tool=${1:?usage: align_media.sh LUMO_TOOL OUT_DIR [REPEAT]}
out=${2:?usage: align_media.sh LUMO_TOOL OUT_DIR [REPEAT]}
repeat=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
learners=$here/../../data/fixtures/learners
mkdir -p "$out/clips"
rate=16000

# kind|source|English|Chinese. kind: say-A, say-B, learner, missing (in the
# text, not in the sound), extra (in the sound, not in the text).
lines=(
  "say-A||Good morning, everyone. Today we talk about the weather.|大家早上好。今天我们谈谈天气。"
  "learner|010420025.wav|Alisa is from China.|艾丽莎来自中国。"
  "say-B||It is sunny and warm in the spring.|春天阳光明媚，天气暖和。"
  "missing||My grandmother lives in a small village near the river.|我奶奶住在河边的一个小村子里。"
  "say-A||Take an umbrella, because it may rain this afternoon.|带把伞吧，今天下午可能下雨。"
  "extra||Please open your books at page twelve.|"
  "learner|000540031.wav|Six eight four six.|六八四六。"
  "say-B||In winter the days are short and the nights are long.|冬天白天短，夜晚长。"
  "say-A||Do you like snow?|你喜欢雪吗？"
  "say-B||Yes, I do. I like to make a snowman with my brother.|是的，我喜欢。我喜欢和我弟弟堆雪人。"
)
gaps=(0.2 1.5 0.6 0.9 0.3 1.2 0.45 0.75 1.0 0.25 1.35 0.5)

# A clip of the line's sound, cut to where its sound starts and ends.
clip() { # index kind source english
  local i=$1 kind=$2 source=$3 english=$4 raw=$out/clips/raw$1.wav
  case $kind in
    say-A|extra) "$tool" say --role A --wav "$raw" "$english" >/dev/null ;;
    say-B) "$tool" say --role B --wav "$raw" "$english" >/dev/null ;;
    learner) sox "$learners/$source" -r $rate -c 1 -b 16 "$raw" ;;
  esac
  sox "$raw" -r $rate -c 1 -b 16 "$out/clips/cut$i.wav" silence 1 0.02 1% reverse silence 1 0.02 1% reverse
}

n=${#lines[@]}
for ((i = 0; i < n; ++i)); do
  IFS='|' read -r kind source english chinese <<<"${lines[i]}"
  [ "$kind" = missing ] || clip "$i" "$kind" "$source" "$english"
done

# An intro of music the text does not hold: a few bars of chords.
sox -n -r $rate -c 1 -b 16 "$out/clips/intro.wav" synth 0.6 pl G3 pl B3 pl D4 : synth 0.6 pl C4 pl E4 pl G4 \
  : synth 0.6 pl D4 pl F#4 pl A4 : synth 0.8 pl G3 pl B3 pl D4 vol 0.4 fade 0.05 0 0.2 2>/dev/null ||
  sox -n -r $rate -c 1 -b 16 "$out/clips/intro.wav" synth 2.6 sine 440 vol 0.3

parts=("$out/clips/intro.wav")
: >"$out/lesson.txt"
: >"$out/truth.tsv"
ms=$(soxi -D "$out/clips/intro.wav")
at_ms=$(awk -v s="$ms" 'BEGIN { printf "%d", s * 1000 + 0.5 }')
total_samples=$(soxi -s "$out/clips/intro.wav")
g=0
for ((r = 0; r < repeat; ++r)); do
  for ((i = 0; i < n; ++i)); do
    IFS='|' read -r kind source english chinese <<<"${lines[i]}"
    if [ "$kind" != extra ]; then
      printf '%s\r\n%s\r\n' "$english" "$chinese" >>"$out/lesson.txt"
    fi
    if [ "$kind" = missing ]; then
      printf -- '-1\t-1\t%s\n' "$english" >>"$out/truth.tsv"
      continue
    fi
    gap=${gaps[g % ${#gaps[@]}]}
    g=$((g + 1))
    gapfile=$out/clips/gap$g.wav
    sox -n -r $rate -c 1 -b 16 "$gapfile" trim 0 "$gap"
    total_samples=$((total_samples + $(soxi -s "$gapfile")))
    start=$((total_samples * 1000 / rate))
    total_samples=$((total_samples + $(soxi -s "$out/clips/cut$i.wav")))
    end=$((total_samples * 1000 / rate))
    parts+=("$gapfile" "$out/clips/cut$i.wav")
    [ "$kind" = extra ] || printf '%s\t%s\t%s\n' "$start" "$end" "$english" >>"$out/truth.tsv"
  done
done
tail=$out/clips/tail.wav
sox -n -r $rate -c 1 -b 16 "$tail" trim 0 1.0
parts+=("$tail")
sox "${parts[@]}" "$out/clips/lesson.wav"
# A quiet room under everything, as a real recording has.
sox -n -r $rate -c 1 -b 16 "$out/clips/room.wav" synth "$(soxi -D "$out/clips/lesson.wav")" brownnoise vol 0.003
sox -m "$out/clips/lesson.wav" "$out/clips/room.wav" "$out/clips/mixed.wav"
# Sound as a course has it: MP3 at 44.1 kHz, two channels.
ffmpeg -nostdin -loglevel error -y -i "$out/clips/mixed.wav" -ar 44100 -ac 2 -b:a 128k "$out/lesson.mp3"
rm -rf "$out/clips"
