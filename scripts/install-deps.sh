#!/usr/bin/env bash
# Installs the Debian packages LumoHanZi needs that are missing, and never
# removes or replaces an installed package.
#
#   install-deps.sh run          the run-time and build packages (./run.sh)
#   install-deps.sh test         those and the tests' packages (./test.sh; the default)
#   install-deps.sh run|test --dry-run   prints what is missing and apt's plan, installs nothing
#   install-deps.sh --list SET   the packages of a set: runtime, build, test or sound
#
# The sound server stays the machine's own: PulseAudio where it is installed,
# PipeWire's PulseAudio service (pipewire-pulse) where PipeWire is, PulseAudio
# only where there is neither. apt's plan is simulated first and refused when
# it would remove a package; the install itself runs with --no-remove.
# When everything is present it runs one dpkg query and nothing else.
set -euo pipefail

# What the built program uses as it runs, beside the libraries it links.
RUNTIME=(
  qt6-qpa-plugins qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  vlc-plugin-base
  espeak-ng-data pocketsphinx pocketsphinx-en-us
  fonts-noto-cjk fonts-arphic-gkai00mp fonts-arphic-ukai fonts-dejavu-core
  xdg-user-dirs
)
# What the build compiles with and reads (the data builders' sources too).
BUILD=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev
  qt6-svg-dev libgl-dev libegl-dev libxkbcommon-dev
  libvlc-dev libsqlite3-dev
  libespeak-ng-dev flite1-dev libpocketsphinx-dev libsphinxbase-dev libmimalloc-dev
  # the character data: Unihan, the MP3 encoder, the GIF writer, the PNG
  # pictures' deflate (the faces of its pictures are the run-time set's:
  # fonts-arphic-gkai00mp …)
  unicode-data bzip2 libmp3lame-dev libgif-dev libzopfli-dev
  # the offline dictionary: WordNet; the fetch of the outside data
  wordnet-base curl ca-certificates
  # the test programs and benchmarks are part of the build
  libgtest-dev libgmock-dev libbenchmark-dev
)
# What only the tests, the sanitizer build, the benchmarks and the package use.
TEST=(
  clang libclang-rt-14-dev
  pulseaudio-utils sox ffmpeg espeak-ng flite sqlite3 poppler-utils
  xvfb xauth xdotool x11-utils
  dpkg-dev lintian desktop-file-utils appstream libxml2-utils reuse
)

installed() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = "installed" ]
}

# The sound server's packages: the program plays and records through the
# PulseAudio protocol, and the tests start a private server of the same kind
# (tests/e2e/with_pulse.sh). pipewire-audio conflicts with pulseaudio, so a
# PipeWire desktop never gets PulseAudio from here.
# Its private PipeWire needs a session bus of its own (dbus-daemon).
SOUND=()
if installed pulseaudio; then
  :
elif installed pipewire-pulse || installed pipewire; then
  SOUND+=(pipewire-pulse)
  installed pipewire-media-session || SOUND+=(wireplumber)
  TEST+=(dbus-daemon)
else
  SOUND+=(pulseaudio)
fi

mode=test
dry_run=0
while [ $# -gt 0 ]; do
  case "$1" in
    run|test) mode=$1 ;;
    --dry-run) dry_run=1 ;;
    --list)
      case "${2:-}" in
        runtime) printf '%s\n' "${RUNTIME[@]}" ;;
        build) printf '%s\n' "${BUILD[@]}" ;;
        test) printf '%s\n' "${TEST[@]}" ;;
        sound) [ ${#SOUND[@]} -eq 0 ] || printf '%s\n' "${SOUND[@]}" ;;
        *) echo "install-deps: --list runtime|build|test|sound" >&2; exit 2 ;;
      esac
      exit 0 ;;
    *) echo "usage: install-deps.sh [run|test] [--dry-run] | --list runtime|build|test|sound" >&2; exit 2 ;;
  esac
  shift
done

wanted=("${RUNTIME[@]}" "${SOUND[@]}" "${BUILD[@]}")
[ "$mode" = run ] || wanted+=("${TEST[@]}")

missing=()
while read -r name status; do
  [ "$status" = "installed" ] || missing+=("$name")
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null || true)
# dpkg-query prints nothing for a package it has never heard of
known=$(dpkg-query -W -f='${Package}\n' "${wanted[@]}" 2>/dev/null || true)
for p in "${wanted[@]}"; do
  grep -qxF "$p" <<<"$known" || missing+=("$p")
done
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sed '/^$/d' | sort -u)

if [ ${#missing[@]} -eq 0 ]; then
  [ $dry_run -eq 0 ] || echo "install-deps: every package of the '$mode' set is installed"
  exit 0
fi

apt_line="apt-get install --no-remove --no-install-recommends ${missing[*]}"
echo "install-deps: missing for '$mode': ${missing[*]}"

# Root runs apt itself; a user goes through sudo (which may ask for the
# password on a terminal). DEBIAN_FRONTEND is given on sudo's command line,
# since sudo drops it from the environment.
as_root=()
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  as_root=(sudo DEBIAN_FRONTEND=noninteractive)
elif [ $dry_run -eq 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    echo "install-deps: installing needs root, and sudo cannot ask for a password without a terminal." >&2
  else
    echo "install-deps: installing needs root, and this is not root and has no sudo." >&2
  fi
  echo "install-deps: as root, run these and start again:" >&2
  echo "  apt-get update" >&2
  echo "  $apt_line" >&2
  exit 1
fi

if [ ${#as_root[@]} -gt 0 ]; then
  "${as_root[@]}" apt-get update -qq
fi

# apt's plan for the missing packages, simulated: any package it would remove
# (a conflict, a replacement) stops everything before a package is touched.
plan=$(LC_ALL=C apt-get -s -o Debug::NoLocking=1 install --no-install-recommends "${missing[@]}" 2>&1) || {
  echo "$plan" >&2
  echo "install-deps: apt cannot install these packages here; nothing was changed." >&2
  exit 1
}
removed=$(sed -n 's/^Remv \([^ ]*\).*/\1/p' <<<"$plan" | xargs)
new=$(sed -n 's/^Inst \([^ ]*\) (.*/\1/p' <<<"$plan" | wc -l)
upgraded=$(sed -n 's/^Inst \([^ ]*\) \[.*/\1/p' <<<"$plan" | xargs)
if [ -n "$removed" ]; then
  echo "install-deps: apt would REMOVE installed packages to install these: $removed" >&2
  echo "install-deps: refused; nothing was changed. The packages that want this:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi
echo "install-deps: apt's plan: $new new packages${upgraded:+, upgraded to fit: $upgraded}, none removed"

if [ $dry_run -eq 1 ]; then
  [ ${#as_root[@]} -gt 0 ] || echo "install-deps: to install, as root: $apt_line"
  exit 0
fi

"${as_root[@]}" apt-get install -y -qq --no-remove --no-install-recommends "${missing[@]}"

still=()
for p in "${missing[@]}"; do installed "$p" || still+=("$p"); done
if [ ${#still[@]} -gt 0 ]; then
  echo "install-deps: still not installed: ${still[*]}" >&2
  exit 1
fi
