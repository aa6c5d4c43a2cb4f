#!/usr/bin/env bash
# The private sound server of with_pulse.sh, whichever kind it is: the
# default sink is lumo_speakers and a tone played there comes back from its
# monitor; the default source is lumo_mic and speech written into
# $LUMO_MIC_FIFO comes back from it. Run inside with_pulse.sh.
set -euo pipefail
work=$(mktemp -d)
recorders=()
trap 'for p in "${recorders[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -p "${LUMO_MIC_FIFO:-}" ] || fail "no microphone pipe at '${LUMO_MIC_FIFO:-}'"

info=$(pactl info)
echo "$info" | grep -E '^(Server Name|Default Sink|Default Source):'
grep -q '^Default Sink: lumo_speakers$' <<<"$info" || fail "the default sink is not lumo_speakers"
grep -q '^Default Source: lumo_mic$' <<<"$info" || fail "the default source is not lumo_mic"

# RMS amplitude of 16 kHz mono s16le PCM.
rms() { sox -t raw -r 16000 -e signed -b 16 -c 1 "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }
# Records DEVICE into FILE while the command after it runs and SECONDS more
# (a pipe source may deliver what was written at the speed of speech).
record_around() {
  local device=$1 file=$2 seconds=$3; shift 3
  parec --device="$device" --format=s16le --rate=16000 --channels=1 --raw --latency-msec=20 >"$file" &
  local rec=$!
  recorders+=("$rec")
  sleep 0.3
  "$@"
  sleep "$seconds"
  kill -INT "$rec"; wait "$rec" 2>/dev/null || true
}

sox -n -r 16000 -c 1 -b 16 -e signed "$work/tone.wav" synth 1 sine 440 gain -6
record_around lumo_speakers.monitor "$work/monitor.raw" 0.5 paplay "$work/tone.wav"
level=$(rms "$work/monitor.raw")
echo "speakers' monitor: $(stat -c %s "$work/monitor.raw") bytes, RMS $level"
awk -v l="$level" 'BEGIN { exit !(l > 0.1) }' || fail "the tone played to the speakers did not come back (RMS $level)"

espeak-ng -w "$work/say.wav" "How are you doing today?"
sox "$work/say.wav" -r 16000 -c 1 -b 16 -e signed -t raw "$work/say.raw"
record_around lumo_mic "$work/mic.raw" "$(soxi -D "$work/say.wav" | awk '{print $1 + 1}')" cp "$work/say.raw" "$LUMO_MIC_FIFO"
level=$(rms "$work/mic.raw")
echo "microphone: $(stat -c %s "$work/mic.raw") bytes of $(stat -c %s "$work/say.raw") spoken, RMS $level"
[ "$(stat -c %s "$work/mic.raw")" -ge "$(stat -c %s "$work/say.raw")" ] || fail "the microphone lost speech"
awk -v l="$level" 'BEGIN { exit !(l > 0.02) }' || fail "the speech written to the microphone did not come back (RMS $level)"
echo "sound path: ok"
