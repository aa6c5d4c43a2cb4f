#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its tools need.
# Idempotent: when everything is present it only runs one dpkg query.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config git ccache
  clang libclang-rt-14-dev
  # Qt 6: widgets, multimedia, web pages
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-webengine-dev
  qt6-svg-dev libgl-dev libegl-dev libxkbcommon-dev qt6-translations-l10n
  qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  # media player
  libvlc-dev vlc-plugin-base
  # storage
  libsqlite3-dev sqlite3
  # character data: Unihan, the MP3 encoder, the GIF writer
  unicode-data bzip2 libmp3lame-dev libgif-dev
  # voices
  libespeak-ng-dev espeak-ng flite1-dev flite
  # recogniser
  pocketsphinx pocketsphinx-en-us libpocketsphinx-dev libsphinxbase-dev
  # sound system and audio tools
  pulseaudio pulseaudio-utils sox ffmpeg
  # dictionary sources (WordNet) and the fetch of outside data
  wordnet-base curl ca-certificates
  # documents and fonts
  wkhtmltopdf poppler-utils fonts-noto-cjk fonts-arphic-ukai fonts-dejavu-core
  # screenless runs and tests
  xvfb xauth libgtest-dev libgmock-dev libbenchmark-dev
  # the Debian package: its library dependencies and its check
  dpkg-dev lintian
  desktop-file-utils xdg-user-dirs
)

missing=()
while read -r name status; do
  [ "$status" = "installed" ] || missing+=("$name")
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
# dpkg-query prints nothing for packages it has never heard of
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -q '^installed$' || missing+=("$p")
done
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u | sed '/^$/d')

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
