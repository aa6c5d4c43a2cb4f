#!/usr/bin/env bash
# What scripts/install-deps.sh decides, with dpkg, apt-get, sudo and id
# stood in: which packages it asks for (never PulseAudio beside PipeWire),
# that a plan removing a package is refused before anything is installed,
# that a user without sudo is told the command, and that apt runs with
# --no-remove and DEBIAN_FRONTEND through sudo. The real install on a clean
# Debian is tests/setup/clean_debian_check.sh.
# Usage: install_deps_test.sh SOURCE_FOLDER
set -uo pipefail
script=$1/scripts/install-deps.sh
source "$(dirname "$0")/script_checks.sh"

# The few real programs the script uses; nothing else (no real sudo) is on PATH.
mkdir -p "$work/sys" "$work/fake"
for tool in bash env sed sort grep xargs echo wc cat; do ln -s "$(type -P "$tool")" "$work/sys/$tool"; done

# dpkg-query -W -f=FORMAT NAME...: the packages of $FAKE_DPKG ("name status" lines).
cat >"$work/fake/dpkg-query" <<'EOF'
#!/bin/bash
format=${2#-f=}; shift 2; rc=0
for p in "$@"; do
  status=$(sed -n "s/^$p //p" "$FAKE_DPKG")
  if [ -z "$status" ]; then echo "dpkg-query: no packages found matching $p" >&2; rc=1; continue; fi
  out=${format//'${Package}'/$p}; out=${out//'${db:Status-Status}'/$status}
  printf "${out//%/%%}"
done
exit $rc
EOF
# apt-get: logged with the DEBIAN_FRONTEND it saw; -s prints $FAKE_PLAN; an
# install marks its packages installed.
cat >"$work/fake/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get $* [DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}]" >>"$FAKE_LOG"
case " $* " in
  *" -s "*) cat "$FAKE_PLAN"; exit 0 ;;
  *" install "*) for p in "$@"; do [ "${p#-}" = "$p" ] && [ "$p" != install ] && echo "$p installed" >>"$FAKE_DPKG"; done ;;
esac
exit 0
EOF
cat >"$work/fake/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$FAKE_LOG"
[ "$1" = -n ] && exit "${FAKE_SUDO_N:-0}"
exec env "$@"
EOF
cat >"$work/fake/id" <<'EOF'
#!/bin/bash
echo "${FAKE_UID:-0}"
EOF
chmod +x "$work/fake/"*

# Runs the script in a machine of CASE: INSTALLED packages, with or without
# sudo (SUDO yes/no), as UID, apt's PLAN; leaves rc, out, log.
run_case() { # INSTALLED SUDO UID PLAN ARGS...
  local installed=$1 sudo=$2 uid=$3 plan=$4; shift 4
  case_dir=$(mktemp -d "$work/case.XXXX")
  : >"$case_dir/log"
  for p in $installed; do echo "$p installed"; done >"$case_dir/dpkg"
  printf '%b' "$plan" >"$case_dir/plan"
  mkdir "$case_dir/bin"
  for f in dpkg-query apt-get id; do ln -s "$work/fake/$f" "$case_dir/bin/$f"; done
  [ "$sudo" = yes ] && ln -s "$work/fake/sudo" "$case_dir/bin/sudo"
  rc=0
  out=$(env -i PATH="$case_dir/bin:$work/sys" FAKE_DPKG="$case_dir/dpkg" FAKE_LOG="$case_dir/log" \
        FAKE_PLAN="$case_dir/plan" FAKE_UID="$uid" bash "$script" "$@" </dev/null 2>&1) || rc=$?
  log=$(cat "$case_dir/log")
}
# apt's install commands (as apt-get saw them), not its simulations.
installs() { grep '^apt-get .*install ' <<<"$log" | grep -v ' -s '; }
# The install asks for every package named (whole names: pulseaudio is not pulseaudio-utils).
asks_for() { local p; for p in "$@"; do installs | tr ' ' '\n' | grep -qxF -- "$p" || return 1; done; }
asks_for_none() { local p; [ -n "$(installs)" ] || return 1; for p in "$@"; do ! asks_for "$p" || return 1; done; }

everything=$(bash "$script" --list runtime; bash "$script" --list build; bash "$script" --list test)
newplan='Inst libfoo (1.0 Debian:12/stable [amd64])\nConf libfoo (1.0 Debian:12/stable [amd64])\n'
pipewire_desktop="pipewire pipewire-pulse wireplumber pipewire-audio pipewire-alsa"

# A PipeWire desktop: no PulseAudio, the private PipeWire's bus, apt told never to remove.
run_case "$pipewire_desktop" no 0 "$newplan" test
check "PipeWire desktop: rc 0 ($rc: $out)" test "$rc" -eq 0
check "PipeWire desktop: PulseAudio is never asked for" asks_for_none pulseaudio
check "PipeWire desktop: the tests' dbus-daemon and the build's cmake are asked for" asks_for dbus-daemon cmake
check "PipeWire desktop: apt installs with --no-remove, without asking" \
  bash -c 'grep -q "apt-get install -y .*--no-remove" <<<"$1"' - "$log"
check "root: apt sees DEBIAN_FRONTEND=noninteractive" \
  bash -c 'grep -q "install -y.*\[DEBIAN_FRONTEND=noninteractive\]" <<<"$1"' - "$log"

# PipeWire without its PulseAudio service: the service, not a second server.
run_case "pipewire" no 0 "$newplan" run
check "PipeWire alone: pipewire-pulse and wireplumber" asks_for pipewire-pulse wireplumber
check "PipeWire alone: no PulseAudio" asks_for_none pulseaudio

# Neither server: PulseAudio. PulseAudio there: neither asked for.
run_case "" no 0 "$newplan" run
check "no sound server: PulseAudio is installed" asks_for pulseaudio
run_case "pulseaudio" no 0 "$newplan" test
check "PulseAudio machine: no second server" asks_for_none pulseaudio pipewire-pulse wireplumber

# The run set has no test packages; the test set has them.
run_case "" no 0 "$newplan" run
check "run: the build's and the program's packages" asks_for qt6-base-dev fonts-noto-cjk
check "run: no test package, nor wkhtmltopdf (the converter is ours)" asks_for_none clang lintian wkhtmltopdf
run_case "" no 0 "$newplan" test
check "test: the test packages too" asks_for qt6-base-dev clang lintian

# A plan that removes anything is refused before any install.
run_case "$pipewire_desktop" no 0 "${newplan}Remv pipewire-audio [0.3.65-3]\nRemv pipewire-alsa [0.3.65-3]\n" test
check "a removing plan: rc 1 ($rc)" test "$rc" -eq 1
check "a removing plan names what apt would remove" bash -c 'grep -q "REMOVE.*pipewire-audio pipewire-alsa" <<<"$1"' - "$out"
check "a removing plan installs nothing" test -z "$(installs)"
check "the plan was simulated" bash -c 'grep -q "apt-get -s .*install" <<<"$1"' - "$log"

# A user: through sudo with DEBIAN_FRONTEND on its command line; without
# sudo the command to run, and apt untouched.
run_case "" yes 1000 "$newplan" run
check "user with sudo: apt through sudo DEBIAN_FRONTEND=noninteractive ($log)" \
  bash -c 'grep -q "^sudo DEBIAN_FRONTEND=noninteractive apt-get install -y .*--no-remove" <<<"$1" &&
           grep -q "^apt-get install -y.*\[DEBIAN_FRONTEND=noninteractive\]" <<<"$1"' - "$log"
run_case "" no 1000 "$newplan" run
check "user without sudo: rc 1 ($rc)" test "$rc" -eq 1
check "user without sudo: says so and prints the apt command ($out)" \
  bash -c 'grep -q "has no sudo" <<<"$1" && grep -q "^  apt-get install --no-remove --no-install-recommends .*cmake" <<<"$1"' - "$out"
check "user without sudo: apt is not run" test -z "$log"

# Everything there: silent, no apt.
run_case "$everything pulseaudio" no 0 "$newplan" test
check "all installed: rc 0, nothing said, apt not run ($out)" bash -c '[ "$1" -eq 0 ] && [ -z "$2$3" ]' - "$rc" "$out" "$log"

report install_deps
