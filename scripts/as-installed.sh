# Sourced by the scripts that run the built program as installed under a
# virtual display.
# as_installed BIN WORK: lays out WORK/prefix (the program in bin/, the data
# of BIN linked into share/lumohanzi/) and a fresh pupil's home WORK/home,
# exports the pupil's XDG folders, and on exit ends the program and removes WORK.
# start_installed: starts the program (output in WORK/program.log, its
# process id in app_pid) and returns once its main window is mapped (at most 30 s).
as_installed() {
  local bin=$1 entry name
  lumo_work=$2
  app_pid=""
  trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null; rm -rf "$lumo_work"' EXIT
  mkdir -p "$lumo_work/prefix/bin" "$lumo_work/prefix/share/lumohanzi" "$lumo_work/home"
  cp "$bin/LumoHanZi" "$lumo_work/prefix/bin/"
  for entry in "$bin"/*; do
    name=$(basename "$entry")
    case "$name" in LumoHanZi|lumo-tool|test_*|bench_*) continue ;; esac
    ln -s "$entry" "$lumo_work/prefix/share/lumohanzi/$name"
  done
  export HOME="$lumo_work/home" XDG_DATA_HOME="$lumo_work/home/data" XDG_CONFIG_HOME="$lumo_work/home/config"
  export XDG_CACHE_HOME="$lumo_work/home/cache" QTWEBENGINE_DISABLE_SANDBOX=1
  unset QT_QPA_PLATFORM
}

start_installed() {
  local _
  "$lumo_work/prefix/bin/LumoHanZi" >"$lumo_work/program.log" 2>&1 &
  app_pid=$!
  for _ in $(seq 1 60); do
    xdotool search --name '^乐沐英语$' >/dev/null 2>&1 && return 0
    sleep 0.5
  done
  return 1
}
