#!/usr/bin/env bash
# lumo-tool voices and say: the voice list with its roles, speech written to a
# 16 kHz mono WAV, and (with a sound server) speech that the speakers play.
# Usage: voice_tool_test.sh LUMO_TOOL [--speak]
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$tool" voices > "$work/voices.txt"
[ "$(wc -l < "$work/voices.txt")" -eq 8 ] || fail "eight voices expected: $(cat "$work/voices.txt")"
grep -qP '^\[美\]\[女\]Slt\tFlite cmu_us_slt\tA B$' "$work/voices.txt" || fail "Slt for roles A and B"
grep -qP '^\[英\]\[男\]eSpeak\teSpeak-NG en-gb\tA B$' "$work/voices.txt" || fail "British eSpeak for roles A and B"
grep -qP '^\[中\]\[男\]eSpeak\teSpeak-NG Mandarin\tC$' "$work/voices.txt" || fail "Mandarin for role C"
[ "$(grep -cP '\tC$' "$work/voices.txt")" -eq 2 ] || fail "only the two Mandarin voices are Chinese"

# Speech to a file: the WAV the recogniser checks read.
"$tool" say --role A --wav "$work/a.wav" "How are you doing today?"
"$tool" say --role C --speed 慢2 --wav "$work/c 中文.wav" "你好吗？"
for f in "$work/a.wav" "$work/c 中文.wav"; do
  [ "$(soxi -r "$f")" = 16000 ] || fail "$f is not 16 kHz"
  [ "$(soxi -c "$f")" = 1 ] || fail "$f is not mono"
  [ "$(soxi -b "$f")" = 16 ] || fail "$f is not 16 bit"
  size=$(stat -c %s "$f")
  data=$(od -An -tu4 -j40 -N4 "$f" | tr -d ' ')
  riff=$(od -An -tu4 -j4 -N4 "$f" | tr -d ' ')
  [ "$data" -eq $((size - 44)) ] || fail "$f data size $data, file $size"
  [ "$riff" -eq $((data + 36)) ] || fail "$f RIFF size $riff"
  peak=$(sox "$f" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
  awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "$f is silent (peak $peak)"
done
slow=$("$tool" say --speed 慢5 --wav "$work/slow.wav" "How are you doing today?" && soxi -s "$work/slow.wav")
[ "$slow" -gt $(( $(soxi -s "$work/a.wav") * 2 )) ] || fail "the slowest speed is not slower"

# A long text is made piece by piece: memory stays bounded (the whole text
# at once took over half a gigabyte for 10 KB).
long=$(for i in $(seq 1 250); do printf 'The pupil reads line %d aloud. ' "$i"; done)
(ulimit -v 500000; "$tool" say --wav "$work/long.wav" "$long") || fail "a 10 KB text did not fit in 500 MB"
[ "$(soxi -D "$work/long.wav" | cut -d. -f1)" -gt 300 ] || fail "the long text was cut: $(soxi -d "$work/long.wav")"

# Failures exit non-zero.
if "$tool" say --role X "Hello" 2>/dev/null; then fail "an unknown role was accepted"; fi
if "$tool" say --voice "[美][女]Zira" --wav "$work/z.wav" "Hello" 2>/dev/null; then fail "an unknown voice was accepted"; fi
rc=0; err=$("$tool" say --loudness 5 "Hello" 2>&1) || rc=$?
{ [ $rc -eq 2 ] && grep -qF "Unknown option 'loudness'" <<<"$err"; } || fail "an unknown option was not named (rc $rc): $err"

if [ "${2:-}" = "--speak" ]; then
  parec --device=lumo_speakers.monitor --format=s16le --rate=16000 --channels=1 --raw --latency-msec=20 \
    > "$work/monitor.raw" &
  rec=$!
  # the monitor delivers data once the server's sink runs (generous limit)
  for _ in $(seq 1 400); do
    [ "$(stat -c %s "$work/monitor.raw")" -gt 3200 ] && break
    sleep 0.05
  done
  [ "$(stat -c %s "$work/monitor.raw")" -gt 3200 ] || fail "the speakers' monitor delivered nothing"
  "$tool" say --role B "The weather is great. You should be outside."
  # what was played has come back once the monitor has delivered more after it
  said=$(stat -c %s "$work/monitor.raw")
  for _ in $(seq 1 400); do
    [ "$(stat -c %s "$work/monitor.raw")" -gt $((said + 16000)) ] && break
    sleep 0.05
  done
  kill "$rec"; wait "$rec" 2>/dev/null || true
  peak=$(sox -t raw -r 16000 -e signed -b 16 -c 1 "$work/monitor.raw" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
  awk -v p="$peak" 'BEGIN { exit !(p > 0.1) }' || fail "the speakers played nothing (peak $peak)"
fi
echo "voice tool: all checks passed"
