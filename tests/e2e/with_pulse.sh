#!/usr/bin/env bash
# Runs a command with a private sound server of its own, spoken to through
# the PulseAudio protocol: a null sink as the speakers ("lumo_speakers", its
# monitor "lumo_speakers.monitor") and a pipe source as the microphone
# ("lumo_mic"). Writing 16 kHz mono s16le PCM into $LUMO_MIC_FIFO is a
# learner speaking. The server ends with the command.
#
# The server is of the kind the machine has: PulseAudio where it is
# installed, otherwise PipeWire (pipewire, wireplumber and pipewire-pulse on
# a session bus of their own, every device monitor off, so it never opens the
# machine's sound cards).
# LUMO_TEST_SOUND_SERVER=pulseaudio|pipewire chooses one.
# Usage: with_pulse.sh COMMAND [ARGS...]
set -euo pipefail
kind=${LUMO_TEST_SOUND_SERVER:-}
if [ -z "$kind" ]; then
  if command -v pulseaudio >/dev/null 2>&1; then
    kind=pulseaudio
  elif command -v pipewire >/dev/null 2>&1 && command -v pipewire-pulse >/dev/null 2>&1 \
       && command -v wireplumber >/dev/null 2>&1 && command -v dbus-daemon >/dev/null 2>&1; then
    kind=pipewire
  else
    echo "with_pulse: no sound server to start: install pulseaudio, or pipewire-pulse, wireplumber and dbus-daemon" \
         "(scripts/install-deps.sh test)" >&2
    exit 1
  fi
fi

runtime=$(mktemp -d /tmp/lumo-pulse.XXXXXX)
# Nothing of the user's own session reaches the private server or the command.
unset PULSE_SERVER PIPEWIRE_REMOTE PULSE_COOKIE
export XDG_RUNTIME_DIR="$runtime"
export PULSE_RUNTIME_PATH="$runtime/pulse"
export HOME_BACKUP="${HOME:-}"
mkdir -p "$PULSE_RUNTIME_PATH"
export LUMO_MIC_FIFO="$runtime/mic.fifo"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap cleanup EXIT
log="$runtime/server.log"

case "$kind" in
  pulseaudio)
    config="$runtime/default.pa"
    cat > "$config" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$runtime/pulse/native
load-module module-null-sink sink_name=lumo_speakers rate=16000 channels=1
load-module module-pipe-source source_name=lumo_mic file=$LUMO_MIC_FIFO format=s16le rate=16000 channels=1
set-default-sink lumo_speakers
set-default-source lumo_mic
PA
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
      --system=false --disable-shm=yes -F "$config" >"$log" 2>&1 &
    pids+=($!)
    ;;
  pipewire)
    # The servers' own settings, state and bus stay in the runtime folder.
    config_home="$runtime/config"
    mkdir -p "$config_home/wireplumber/main.lua.d" "$config_home/wireplumber/bluetooth.lua.d" "$runtime/state"
    cat > "$config_home/wireplumber/main.lua.d/60-lumo-no-devices.lua" <<'LUA'
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
LUA
    echo 'bluez_monitor.enabled = false' > "$config_home/wireplumber/bluetooth.lua.d/60-lumo-no-devices.lua"
    # wireplumber ends without a session bus: the servers get one of their own.
    dbus-daemon --session --nofork --nopidfile --address="unix:path=$runtime/bus" >"$log" 2>&1 &
    pids+=($!)
    server_env=(env -u DISPLAY -u WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS="unix:path=$runtime/bus"
                PIPEWIRE_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$config_home"
                XDG_STATE_HOME="$runtime/state" DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent)
    for _ in $(seq 1 100); do [ -S "$runtime/bus" ] && break; sleep 0.05; done
    "${server_env[@]}" pipewire >>"$log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do [ -S "$runtime/pipewire-0" ] && break; sleep 0.05; done
    "${server_env[@]}" wireplumber >>"$log" 2>&1 &
    pids+=($!)
    "${server_env[@]}" pipewire-pulse >>"$log" 2>&1 &
    pids+=($!)
    ;;
  *)
    echo "with_pulse: LUMO_TEST_SOUND_SERVER is pulseaudio or pipewire, not '$kind'" >&2
    exit 1
    ;;
esac

export PULSE_SERVER="unix:$runtime/pulse/native"
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
if ! pactl info >/dev/null 2>&1; then
  echo "with_pulse: the $kind server did not start" >&2
  cat "$log" >&2
  exit 1
fi
if [ "$kind" = pipewire ]; then
  pactl load-module module-null-sink sink_name=lumo_speakers rate=16000 channels=1 >/dev/null
  pactl load-module module-pipe-source source_name=lumo_mic file="$LUMO_MIC_FIFO" \
    format=s16le rate=16000 channels=1 >/dev/null
  # The defaults live in the session manager's metadata: once it has taken
  # both, streams get linked to them.
  for _ in $(seq 1 200); do
    pactl set-default-sink lumo_speakers 2>/dev/null && pactl set-default-source lumo_mic 2>/dev/null
    info=$(pactl info 2>/dev/null || true)
    grep -q '^Default Sink: lumo_speakers$' <<<"$info" && grep -q '^Default Source: lumo_mic$' <<<"$info" && break
    sleep 0.05
  done
  if ! grep -q '^Default Sink: lumo_speakers$' <<<"$info" || ! grep -q '^Default Source: lumo_mic$' <<<"$info"; then
    echo "with_pulse: PipeWire's session manager did not take lumo_speakers and lumo_mic" >&2
    echo "$info" >&2
    cat "$log" >&2
    exit 1
  fi
fi
set +e
"$@"
rc=$?
set -e
exit $rc
