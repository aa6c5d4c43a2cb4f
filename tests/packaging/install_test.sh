#!/usr/bin/env bash
# The Debian packages, lumohanzi (the programs, of the machine's
# architecture) and lumohanzi-data (Architecture: all, the data): built with
# CPack, checked with lintian and their fields, both unpacked into a scratch
# root and run from there as a pupil: the installed
# lumo-tool saves a library text into the pupil's folder, the installed
# program starts offscreen, closes and starts again, the text is still
# there, and nothing is written under the program's data. As the superuser,
# also both installed and removed with dpkg: the pupil's files stay.
# Usage: install_test.sh BUILD_FOLDER
set -uo pipefail
build=$(cd "${1:?usage: install_test.sh BUILD_FOLDER}" && pwd)
tmp=$(mktemp -d)
installed=""
cleanup() {
  [ -n "$installed" ] && dpkg -r lumohanzi lumohanzi-data >/dev/null 2>&1
  chmod -R u+w "$tmp" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi
}

rm -f "$build"/lumohanzi_*_amd64.deb "$build"/lumohanzi-data_*_all.deb
if ! (cd "$build" && cpack -G DEB >"$tmp/cpack.log" 2>&1); then
  cat "$tmp/cpack.log"
  echo "FAIL cpack"
  exit 1
fi
deb=$(ls "$build"/lumohanzi_*_amd64.deb 2>/dev/null | head -1)
data=$(ls "$build"/lumohanzi-data_*_all.deb 2>/dev/null | head -1)
check "the program's package is built as lumohanzi_<version>_amd64.deb" "[ -s \"$deb\" ]"
check "the data's package is built as lumohanzi-data_<version>_all.deb" "[ -s \"$data\" ]"
[ -s "$deb" ] && [ -s "$data" ] || exit 1

for d in "$deb" "$data"; do
  lintian --no-tag-display-limit "$d" >"$tmp/lintian.txt" 2>&1
  grep '^E:' "$tmp/lintian.txt"
  check "lintian reports no error on $(basename "$d")" "! grep -q '^E:' \"$tmp/lintian.txt\""
done

version=$(dpkg-deb -f "$deb" Version)
check "the data's package is lumohanzi-data, Architecture: all, of the same version" \
  "[ \"\$(dpkg-deb -f \"$data\" Package Architecture Version)\" = \"\$(printf 'Package: lumohanzi-data\nArchitecture: all\nVersion: %s' \"$version\")\" ]"
check "the data's package depends on nothing" "[ -z \"\$(dpkg-deb -f \"$data\" Depends)\" ]"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6webenginewidgets6 libvlc5 libsqlite3-0 libespeak-ng1 libpocketsphinx3 pocketsphinx-en-us fonts-noto-cjk fonts-arphic-gkai00mp; do
  check "Depends names $p" "grep -q '\\b$p\\b' <<<\"\$depends\""
done
check "Depends does not name wkhtmltopdf (the converter is in the package)" "! grep -q 'wkhtmltopdf' <<<\"\$depends\""
check "the program's package depends on lumohanzi-data (= $version)" \
  "grep -qF 'lumohanzi-data (= $version)' <<<\"\$depends\""
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/program.txt"
dpkg-deb -c "$data" | awk '{print $6}' >"$tmp/data.txt"
for f in ./usr/bin/LumoHanZi ./usr/bin/lumo-tool ./usr/share/applications/org.lumohanzi.LumoHanZi.desktop \
         ./usr/share/icons/hicolor/scalable/apps/org.lumohanzi.LumoHanZi.svg \
         ./usr/share/metainfo/org.lumohanzi.LumoHanZi.metainfo.xml ./usr/share/doc/lumohanzi/copyright \
         ./usr/share/doc/lumohanzi/THIRD-PARTY.md ./usr/lib/lumohanzi/wkhtmltopdf; do
  check "the program's package holds $f" "grep -qxF '$f' \"$tmp/program.txt\""
done
for f in ./usr/share/lumohanzi/AppData/Common/MainText.data ./usr/share/lumohanzi/AppData/Common/HanZiData-LICENSE.txt \
         ./usr/share/lumohanzi/AppData/Common/HanZiBiHuaPng.data ./usr/share/lumohanzi/AppData/UserData/KeyPoint.data \
         ./usr/share/lumohanzi/AppData/temp/Blank.png ./usr/share/lumohanzi/Help.pdf \
         ./usr/share/doc/lumohanzi-data/copyright; do
  check "the data's package holds $f" "grep -qxF '$f' \"$tmp/data.txt\""
done
check "the program's package holds nothing of /usr/share/lumohanzi" "! grep -q '^\\./usr/share/lumohanzi/' \"$tmp/program.txt\""
check "the data's package holds no program" "! grep -q '^\\./usr/bin/' \"$tmp/data.txt\""
check "no pupil's file or leftover of a run is in the packages" \
  "! grep -E 'UserTxtDbFile|StudyLog\\.data|UI\\.data|Audio\\.data|/temp/MP3/|CmdCtrl\\.|TestQst|HanZiGame-|Player\\.cfg' \"$tmp/program.txt\" \"$tmp/data.txt\""

# Unpacked into a scratch root, run by a pupil with a home of their own.
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
dpkg-deb -x "$data" "$root"
chmod -R a-w "$root"
export HOME="$tmp/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
pupil="$HOME/.local/share/LumoHanZi"
(cd "$root" && find . -printf '%p %s %T@\n' | sort) >"$tmp/before.txt"

paths=$("$root/usr/bin/lumo-tool" paths)
check "the installed tool finds the data in /usr/share/lumohanzi" \
  "grep -qxF 'ProgramRoot	$root/usr/share/lumohanzi/' <<<\"\$paths\""
check "and the pupil's files in ~/.local/share/LumoHanZi" "grep -qxF 'PupilRoot	$pupil/' <<<\"\$paths\""
check "and the cache in ~/.cache/LumoHanZi" "grep -qxF 'CacheRoot	$HOME/.cache/LumoHanZi/' <<<\"\$paths\""

printf 'A: Good morning, Lucy.\n早上好，露西。\n' >"$tmp/text.txt"
key=$("$root/usr/bin/lumo-tool" library save "我的课文" "$tmp/text.txt")
check "a library text is saved" "[ -n \"$key\" ] && [ -s \"$pupil/AppData/UserData/UserTxtDbFile.data\" ]"
# The installed converter (through the link in AppData/Tools) writes a copybook.
doc=$("$root/usr/bin/lumo-tool" copybook 2 "$tmp/text.txt" "$tmp/documents" 2>"$tmp/copybook.err")
check "the installed tool writes a copybook with the packaged converter ($(tail -1 "$tmp/copybook.err"))" \
  "[ -f \"$doc\" ] && pdfinfo \"$doc\" | grep -qE '^Pages: +1$'"

# The program puts its launcher on the pupil's desktop in the start-up step
# that starts the engines and the panes; the signal that closes it is
# handled once that step has ended.
launcher="$HOME/Desktop/乐沐英语口语学习软件.desktop"
mkdir -p "$HOME/Desktop"
run_program() {
  rm -f "$launcher"
  "$root/usr/bin/LumoHanZi" >"$tmp/program-$1.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 1200); do
    [ -s "$launcher" ] || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.05
  done
  check "the program started (run $1) and put its launcher on the desktop" "[ -s \"\$launcher\" ]"
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
}
run_program 1; rc=$?
check "the installed program starts and closes (first start, rc $rc)" "[ $rc -eq 0 ]"
check "its settings are written into the pupil's folder" "[ -s \"$pupil/AppData/UserData/UI.data\" ]"
check "the sample course and key points are the pupil's" \
  "[ -s \"$pupil/AppData/UserData/KeyPoint.data\" ] && ls \"$pupil/用户课件\" | grep -q ."
run_program 2; rc=$?
check "the installed program starts again (rc $rc)" "[ $rc -eq 0 ]"
check "the library text is still there" \
  "\"$root/usr/bin/lumo-tool\" library get \"$key\" | grep -q 'Good morning, Lucy.'"
(cd "$root" && find . -printf '%p %s %T@\n' | sort) >"$tmp/after.txt"
check "nothing was written under the installed files" "diff -q \"$tmp/before.txt\" \"$tmp/after.txt\" >/dev/null"
diff "$tmp/before.txt" "$tmp/after.txt" | head -5

if [ "$(id -u)" -eq 0 ] && [ -z "$(dpkg-query -W -f='${Status}' lumohanzi 2>/dev/null | grep installed)" ]; then
  if dpkg -i "$data" "$deb" >"$tmp/dpkg.log" 2>&1; then
    installed=yes
    check "dpkg installs the program on the PATH" "[ -x /usr/bin/LumoHanZi ] && [ -d /usr/share/lumohanzi/AppData ]"
    check "dpkg refuses to remove the data while the program is installed" "! dpkg -r lumohanzi-data >>\"$tmp/dpkg.log\" 2>&1"
    dpkg -r lumohanzi lumohanzi-data >>"$tmp/dpkg.log" 2>&1 && installed=""
    check "dpkg removes both and leaves the pupil's files" \
      "[ ! -e /usr/bin/LumoHanZi ] && [ ! -e /usr/share/lumohanzi ] && [ -s \"$pupil/AppData/UserData/UserTxtDbFile.data\" ]"
  else
    echo "skip dpkg -i (dependencies missing here):"; tail -3 "$tmp/dpkg.log"
  fi
fi
exit $fail
