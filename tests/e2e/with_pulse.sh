#!/usr/bin/env bash
# Runs a command with a private PulseAudio server of its own: a null sink as
# the speakers ("lumo_speakers", its monitor "lumo_speakers.monitor") and a
# pipe source as the microphone ("lumo_mic"). Writing 16 kHz mono s16le PCM
# into $LUMO_MIC_FIFO is a learner speaking. The server ends with the command.
# Usage: with_pulse.sh COMMAND [ARGS...]
set -euo pipefail
runtime=$(mktemp -d /tmp/lumo-pulse.XXXXXX)
export XDG_RUNTIME_DIR="$runtime"
export PULSE_RUNTIME_PATH="$runtime/pulse"
export HOME_BACKUP="${HOME:-}"
mkdir -p "$PULSE_RUNTIME_PATH"
export LUMO_MIC_FIFO="$runtime/mic.fifo"
config="$runtime/default.pa"
cat > "$config" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$runtime/pulse/native
load-module module-null-sink sink_name=lumo_speakers rate=16000 channels=1
load-module module-pipe-source source_name=lumo_mic file=$LUMO_MIC_FIFO format=s16le rate=16000 channels=1
set-default-sink lumo_speakers
set-default-source lumo_mic
PA
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
  --system=false --disable-shm=yes -F "$config" >"$runtime/pulse.log" 2>&1 &
pulse_pid=$!
cleanup() {
  kill "$pulse_pid" 2>/dev/null || true
  wait "$pulse_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT
export PULSE_SERVER="unix:$runtime/pulse/native"
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
  echo "with_pulse: PulseAudio did not start" >&2
  cat "$runtime/pulse.log" >&2
  exit 1
fi
set +e
"$@"
rc=$?
set -e
exit $rc
