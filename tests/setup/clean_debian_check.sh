#!/usr/bin/env bash
# scripts/install-deps.sh on a clean Debian 12 that sounds like a desktop:
# debootstrap makes the system, pipewire-audio, pipewire-pulse and
# wireplumber are installed as a GNOME desktop has them, then
#   - a user without sudo is told the apt command and nothing changes;
#   - apt's plan for the 'run' and for the 'test' packages removes nothing;
#   - install-deps.sh run, then install-deps.sh test, remove and replace no
#     package (dpkg's list before and after compared) and install no PulseAudio;
#   - a second run changes nothing and says nothing;
#   - the tests' private sound server (a PipeWire one here) plays and records;
#   - with --e2e, the e2e tests of this tree's build/ run in that system;
#   - this tree's packages (build/lumohanzi_*_amd64.deb and
#     build/lumohanzi-data_*_all.deb, made by scripts/package.sh) go into a
#     copy of the desktop made before install-deps.sh, so that apt takes every
#     dependency from Debian's mirror: apt's plan removes nothing (its new
#     packages and additional disk space are printed), the install succeeds and
#     removes nothing, and the user pupil runs lumo-tool --version,
#     LumoHanZi --version, a copybook PDF, a score of a learner's recording and
#     an offline look-up, with nothing written under /usr and the pupil's
#     files in /home/pupil.
# Needs root, debootstrap and Debian's mirror; takes some minutes and about
# 5 GB in FOLDER (default /var/tmp/lumo-clean-debian; debs are kept in
# FOLDER/cache, the systems are made anew each run and left for a look).
# Usage: tests/setup/clean_debian_check.sh [--e2e] [FOLDER]
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
e2e=0
[ "${1:-}" = "--e2e" ] && { e2e=1; shift; }
base=${1:-/var/tmp/lumo-clean-debian}
mirror=${LUMO_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$base/root
pkgroot=$base/root-packages # the desktop again, for this tree's packages
[ "$(id -u)" -eq 0 ] || { echo "clean_debian_check: needs root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "clean_debian_check: needs debootstrap (apt-get install debootstrap)" >&2; exit 1; }

passed=0
failed=0
check() { # NAME COMMAND...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); echo "ok: $name"; else failed=$((failed + 1)); echo "FAIL: $name"; fi
}

mounts=()
unmount_all() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[$i]}" 2>/dev/null || true; done
  mounts=()
}
trap unmount_all EXIT
bind() { mkdir -p "$2"; mount --bind "$1" "$2"; mounts+=("$2"); }

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@" </dev/null; }
# Every package dpkg knows, with its version and state ("ii" installed).
snapshot() { in_root dpkg-query -W -f='${Package} ${Version} ${db:Status-Abbrev}\n' | sed 's/ *$//' | sort >"$1"; }
# Packages installed in the first list and not installed in the second.
lost() { comm -23 <(awk '$3 == "ii" {print $1}' "$1") <(awk '$3 == "ii" {print $1}' "$2"); }
has() { grep -q "^$2 .* ii\$" "$1"; } # LIST PACKAGE
# The desktop's sound is still there, and no PulseAudio came in.
desktop_sound_kept() {
  local p
  for p in pipewire-audio pipewire-pulse wireplumber pipewire-alsa; do has "$1" "$p" || return 1; done
  ! has "$1" pulseaudio
}

mkdir -p "$base/cache"
rm -rf "$root" "$pkgroot" "$base"/*.txt "$base"/*.log
echo "== debootstrap bookworm into $root"
debootstrap --cache-dir="$base/cache" bookworm "$root" "$mirror" >"$base/debootstrap.log" 2>&1 \
  || { tail -20 "$base/debootstrap.log"; exit 1; }
mount -t proc proc "$root/proc"; mounts+=("$root/proc")
bind /dev "$root/dev"
bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A kept-up desktop: the updates and security suites, upgraded. Services
# do not start inside the system.
security=${mirror%/debian}/debian-security
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod +x "$root/usr/sbin/policy-rc.d"
echo "== a desktop's sound: pipewire-audio pipewire-pulse wireplumber"
{
  in_root apt-get update -q
  in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q upgrade
  # with their recommended packages, as a desktop installs them
  in_root env DEBIAN_FRONTEND=noninteractive apt-get -y -q install pipewire-audio pipewire-pulse wireplumber
} >"$base/desktop.log" 2>&1 || { tail -20 "$base/desktop.log"; exit 1; }
useradd -R "$root" -m -s /bin/bash pupil
# The desktop as it is now, without this tree and without install-deps.sh's
# packages, for the install of the packages (proc and dev are not copied).
cp -ax "$root" "$pkgroot"
mkdir -p "$pkgroot/proc" "$pkgroot/dev"

# The project as it is in this tree (tracked files and new ones).
mkdir -p "$root/opt/lumohanzi"
(cd "$src" && git ls-files -co --exclude-standard -z | tar --null -T - -cf -) | tar -xf - -C "$root/opt/lumohanzi"
deps=/opt/lumohanzi/scripts/install-deps.sh

snapshot "$base/dpkg-0-desktop.txt"
check "the desktop stand-in has pipewire-audio, pipewire-alsa, pipewire-pulse, wireplumber and no PulseAudio" \
  desktop_sound_kept "$base/dpkg-0-desktop.txt"

echo "== a user without sudo"
rc=0
chroot --userspec=pupil:pupil "$root" env -i PATH=/usr/bin:/bin HOME=/home/pupil LANG=C.UTF-8 \
  bash "$deps" run </dev/null >"$base/no-sudo.log" 2>&1 || rc=$?
cat "$base/no-sudo.log"
snapshot "$base/dpkg-0-after-no-sudo.txt"
check "without root or sudo it stops (rc $rc) and prints the apt command" \
  bash -c "[ $rc -ne 0 ] && grep -q 'has no sudo' '$base/no-sudo.log' && grep -q '^  apt-get install --no-remove --no-install-recommends ' '$base/no-sudo.log'"
check "without root or sudo nothing changed" cmp -s "$base/dpkg-0-desktop.txt" "$base/dpkg-0-after-no-sudo.txt"

step=0
previous=$base/dpkg-0-desktop.txt
for set in run test; do
  step=$((step + 1))
  echo "== install-deps.sh $set"
  # apt's own plan for every package of the set, simulated here, apart from the script's check
  mapfile -t wanted < <(in_root bash "$deps" --list runtime; in_root bash "$deps" --list build;
                        in_root bash "$deps" --list sound; [ "$set" = run ] || in_root bash "$deps" --list test)
  in_root apt-get -s install --no-install-recommends "${wanted[@]}" >"$base/apt-plan-$set.txt" 2>&1 || true
  removes=$(grep -c '^Remv ' "$base/apt-plan-$set.txt" || true)
  echo "apt's plan: $(grep -c '^Inst ' "$base/apt-plan-$set.txt" || true) to install or upgrade, $removes to remove" \
       "($base/apt-plan-$set.txt)"
  check "apt's plan for the '$set' packages installs some and removes none" \
    bash -c "[ '$removes' = 0 ] && grep -q '^Inst ' '$base/apt-plan-$set.txt'"
  rc=0
  in_root bash "$deps" "$set" >"$base/install-$set.log" 2>&1 || rc=$?
  grep '^install-deps:' "$base/install-$set.log" || true
  snapshot "$base/dpkg-$step-after-$set.txt"
  gone=$(lost "$previous" "$base/dpkg-$step-after-$set.txt" | xargs)
  echo "packages: $(grep -c ' ii$' "$previous") installed before, $(grep -c ' ii$' "$base/dpkg-$step-after-$set.txt") after"
  check "install-deps.sh $set succeeds (rc $rc)" test $rc -eq 0
  check "install-deps.sh $set removed nothing${gone:+: $gone}" test -z "$gone"
  check "after install-deps.sh $set the desktop's sound is kept and no PulseAudio came in" \
    desktop_sound_kept "$base/dpkg-$step-after-$set.txt"
  previous=$base/dpkg-$step-after-$set.txt
done
all=$(lost "$base/dpkg-0-desktop.txt" "$previous" | xargs)
check "from the desktop to everything installed, no package lost${all:+: $all}" test -z "$all"

rc=0
out=$(in_root bash "$deps" test 2>&1) || rc=$?
snapshot "$base/dpkg-3-again.txt"
check "a second install-deps.sh test says nothing and changes nothing (rc $rc)" \
  bash -c "[ $rc -eq 0 ] && [ -z \"\$1\" ] && cmp -s '$previous' '$base/dpkg-3-again.txt'" - "$out"

echo "== the tests' private sound server"
in_root bash /opt/lumohanzi/tests/e2e/with_pulse.sh bash /opt/lumohanzi/tests/e2e/sound_path_test.sh \
  >"$base/sound.log" 2>&1 && rc=0 || rc=$?
cat "$base/sound.log"
check "a private PipeWire server plays and records (rc $rc)" \
  bash -c "[ $rc -eq 0 ] && grep -q '^Server Name: PulseAudio (on PipeWire' '$base/sound.log'"

if [ $e2e -eq 1 ]; then
  echo "== the e2e tests of $src/build in that system"
  if [ -f "$src/build/CTestTestfile.cmake" ]; then
    bind "$src" "$root$src"
    rc=0
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen \
      ctest --test-dir "$src/build" -L e2e --output-on-failure </dev/null >"$base/e2e.log" 2>&1 || rc=$?
    tail -25 "$base/e2e.log"
    check "the e2e tests pass with PipeWire's sound (rc $rc)" test $rc -eq 0
  else
    check "a build to run the e2e tests of (build it first)" false
  fi
fi

echo "== this tree's packages on the desktop, their dependencies from Debian's mirror"
debs=("$src"/build/lumohanzi-data_*_all.deb "$src"/build/lumohanzi_*_amd64.deb)
if [ -f "${debs[0]}" ] && [ -f "${debs[1]}" ]; then
  mount -t proc proc "$pkgroot/proc"; mounts+=("$pkgroot/proc")
  bind /dev "$pkgroot/dev"
  bind /dev/pts "$pkgroot/dev/pts"
  # a desktop's /dev/shm, which the converter's web engine writes to
  mount -t tmpfs -o mode=1777 shm "$pkgroot/dev/shm"; mounts+=("$pkgroot/dev/shm")
  mkdir -p "$pkgroot/tmp/debs"
  cp "${debs[@]}" "$pkgroot/tmp/debs/"
  in_pkg() { chroot "$pkgroot" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@" </dev/null; }
  # The pupil, with a clean environment in the pupil's home.
  as_pupil() {
    chroot --userspec=pupil:pupil "$pkgroot" env -i PATH=/usr/bin:/bin HOME=/home/pupil USER=pupil \
      LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen bash -c 'cd "$HOME" && exec "$@"' - "$@" </dev/null
  }
  pkgsnap() { chroot "$pkgroot" dpkg-query -W -f='${Package} ${Version} ${db:Status-Abbrev}\n' | sed 's/ *$//' | sort >"$1"; }
  pkgsnap "$base/dpkg-p0-desktop.txt"
  in_pkg bash -c 'cd /tmp/debs && apt-get -s install ./lumohanzi-data_*_all.deb ./lumohanzi_*_amd64.deb' \
    >"$base/apt-plan-packages.txt" 2>&1 || true
  # apt's own summary (new packages, disk space), asked for and declined
  in_pkg bash -c 'cd /tmp/debs && apt-get --assume-no install ./lumohanzi-data_*_all.deb ./lumohanzi_*_amd64.deb' \
    >"$base/apt-summary-packages.txt" 2>&1 || true
  removes=$(grep -c '^Remv ' "$base/apt-plan-packages.txt" || true)
  new=$(sed -n 's/^[0-9]* upgraded, \([0-9]*\) newly installed.*/\1/p' "$base/apt-summary-packages.txt")
  space=$(sed -n 's/^After this operation, \(.*\) of additional disk space will be used\./\1/p' "$base/apt-summary-packages.txt")
  grep -E '^[0-9]+ upgraded|^Need to get|^After this operation' "$base/apt-summary-packages.txt" || true
  echo "apt's plan for the packages: ${new:-?} new packages, ${space:-?} of additional disk space, $removes to remove" \
       "($base/apt-plan-packages.txt)"
  check "apt's plan for this tree's packages installs both and removes none" \
    bash -c "[ '$removes' = 0 ] && grep -q '^Inst lumohanzi ' '$base/apt-plan-packages.txt' && grep -q '^Inst lumohanzi-data ' '$base/apt-plan-packages.txt'"
  check "apt names the new packages and the additional disk space (${new:-?}, ${space:-?})" \
    bash -c "[ -n '$new' ] && [ '$new' -gt 2 ] && [ -n '$space' ]"
  rc=0
  in_pkg bash -c 'cd /tmp/debs && DEBIAN_FRONTEND=noninteractive apt-get -y -q install ./lumohanzi-data_*_all.deb ./lumohanzi_*_amd64.deb' \
    >"$base/install-packages.log" 2>&1 || rc=$?
  tail -3 "$base/install-packages.log"
  pkgsnap "$base/dpkg-p1-packages.txt"
  gone=$(lost "$base/dpkg-p0-desktop.txt" "$base/dpkg-p1-packages.txt" | xargs)
  check "apt installs lumohanzi and lumohanzi-data (rc $rc)" \
    bash -c "[ $rc -eq 0 ] && grep -q '^lumohanzi .* ii\$' '$base/dpkg-p1-packages.txt' && grep -q '^lumohanzi-data .* ii\$' '$base/dpkg-p1-packages.txt'"
  check "installing the packages removed nothing${gone:+: $gone}" test -z "$gone"
  check "after the packages the desktop's sound is kept and no PulseAudio came in" \
    desktop_sound_kept "$base/dpkg-p1-packages.txt"

  echo "== the pupil uses the installed program"
  in_pkg find /usr | sort >"$base/usr-before.txt"
  in_pkg touch /tmp/stamp
  sleep 1
  printf '我爱学习中文。\n春天来了，花开了。\n' >"$pkgroot/home/pupil/text.txt"
  chroot "$pkgroot" chown pupil:pupil /home/pupil/text.txt
  learner=$src/tests/data/fixtures/learners/010420025.wav # ALISA IS FROM CHINA
  cp "$learner" "$pkgroot/tmp/learner.wav"
  chmod 644 "$pkgroot/tmp/learner.wav"
  version=$(basename "${debs[1]}" | sed 's/^lumohanzi_\(.*\)_amd64\.deb$/\1/')
  pupil_run() { # NAME COMMAND... : the output goes to FOLDER/pupil-NAME.log
    local log=$base/pupil-$1.log; shift
    as_pupil "$@" >"$log" 2>&1 && rc=0 || rc=$?
    sed 's/^/  /' "$log" | head -8
  }
  pupil_run tool-version lumo-tool --version
  check "the pupil runs lumo-tool --version (rc $rc, $version)" \
    bash -c "[ $rc -eq 0 ] && grep -qx 'lumo-tool $version' '$base/pupil-tool-version.log'"
  pupil_run program-version LumoHanZi --version
  check "the pupil runs LumoHanZi --version (rc $rc, $version)" \
    bash -c "[ $rc -eq 0 ] && grep -qx 'LumoHanZi $version' '$base/pupil-program-version.log'"
  pupil_run copybook lumo-tool copybook 1 /home/pupil/text.txt /home/pupil/copybook
  pdfs=$(find "$pkgroot/home/pupil/copybook" -name '*.pdf' -size +0 2>/dev/null | wc -l)
  first=$(find "$pkgroot/home/pupil/copybook" -name '*.pdf' 2>/dev/null | head -1)
  check "the pupil's copybook is written as PDF by the packaged converter (rc $rc, $pdfs PDFs)" \
    bash -c "[ $rc -eq 0 ] && [ $pdfs -ge 1 ] && [ \"\$(head -c 4 \"\$1\")\" = '%PDF' ]" - "$first"
  pupil_run score lumo-tool score --sentence "ALISA IS FROM CHINA" --wav /tmp/learner.wav
  check "the pupil's recording of 'ALISA IS FROM CHINA' is scored (rc $rc)" \
    bash -c "[ $rc -eq 0 ] && grep -Eq '^Scores : [0-9]+' '$base/pupil-score.log'"
  pupil_run lookup lumo-tool lookup apple
  check "the pupil looks up 'apple' in the offline dictionary (rc $rc)" \
    bash -c "[ $rc -eq 0 ] && grep -q '^apple' '$base/pupil-lookup.log' && grep -q '苹果' '$base/pupil-lookup.log'"
  pupil_run paths lumo-tool paths
  check "the pupil's data and cache folders are in /home/pupil" \
    bash -c "grep -Eq '^PupilRoot	/home/pupil/' '$base/pupil-paths.log' && grep -Eq '^CacheRoot	/home/pupil/' '$base/pupil-paths.log'"

  in_pkg find /usr | sort >"$base/usr-after.txt"
  newer=$(in_pkg find /usr -newer /tmp/stamp | head -5 | xargs || true)
  check "the pupil's runs wrote nothing under /usr${newer:+: $newer}" \
    bash -c "[ -z '$newer' ] && cmp -s '$base/usr-before.txt' '$base/usr-after.txt'"
  elsewhere=$(in_pkg find / -xdev -newer /tmp/stamp -not -path /tmp -not -path '/tmp/*' \
                -not -path /home/pupil -not -path '/home/pupil/*' | head -5 | xargs || true)
  xdg=$(in_pkg find /home/pupil/.local/share /home/pupil/.config /home/pupil/.cache -newer /tmp/stamp -type f 2>/dev/null | wc -l || true)
  check "the pupil's files are in /home/pupil's XDG folders ($xdg new) and nowhere else but /tmp${elsewhere:+: $elsewhere}" \
    bash -c "[ $xdg -gt 0 ] && [ -z '$elsewhere' ]"
else
  check "this tree's packages in build/ (make them with scripts/package.sh)" false
fi

unmount_all
echo "lists and logs: $base"
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
