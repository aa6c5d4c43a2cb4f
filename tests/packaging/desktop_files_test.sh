#!/usr/bin/env bash
# The desktop files as desktops read them: the entry and the AppStream data
# pass their validators, the screenshot the metainfo names is in the tree at
# the size it gives, and the real window under a virtual X display carries
# the entry's window class and an icon, and writes a pupil's launcher that
# validates and shows an icon file that exists.
# Usage: desktop_files_test.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail
src=$(cd "${1:?usage: desktop_files_test.sh SOURCE_FOLDER BUILD_FOLDER}" && pwd)
build=$(cd "${2:?usage: desktop_files_test.sh SOURCE_FOLDER BUILD_FOLDER}" && pwd)
id=org.lumohanzi.LumoHanZi
entry="$src/packaging/$id.desktop"
metainfo="$build/packaging/$id.metainfo.xml"
fail=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1"; fail=1; fi
}

out=$(desktop-file-validate "$entry" 2>&1); rc=$?
[ -n "$out" ] && echo "$out"
check "desktop-file-validate passes the entry without a remark" "[ $rc -eq 0 ] && [ -z \"\$out\" ]"
out=$(xmllint --noout "$metainfo" 2>&1); rc=$?
[ -n "$out" ] && echo "$out"
check "the metainfo is well-formed XML (no \"--\" in a comment)" "[ $rc -eq 0 ]"
out=$(appstreamcli validate --no-net "$metainfo" 2>&1); rc=$?
echo "$out"
check "appstreamcli validate --no-net passes the metainfo" "[ $rc -eq 0 ]"
check "with no error or warning" "! grep -qE '^(E|W):' <<<\"\$out\""

# The screenshot: the picture of packaging/screenshots/ the URL names, at the size given.
image=$(grep -o '<image type="source"[^<]*</image>' "$metainfo" | head -1)
url=$(sed 's/.*>\(.*\)<\/image>/\1/' <<<"$image")
png="$src/packaging/screenshots/$(basename "$url")"
check "the screenshot $(basename "$url") is in packaging/screenshots" "[ -s \"$png\" ]"
# A PNG's width and height: big-endian words at bytes 16 and 20.
size=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
given=$(sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/' <<<"$image")
check "at the width and height the metainfo gives ($size, $given)" "[ \"$size\" = \"$given\" ]"

# The real window, as installed (a fresh pupil with a desktop folder), under
# a virtual display; what a desktop reads of it is kept in $seen.
seen=$(mktemp -d)
trap 'rm -rf "$seen"' EXIT
cat >"$seen/window.sh" <<'INNER'
. "$1/scripts/as-installed.sh"
as_installed "$2/bin" "$3/work"
icons="$lumo_work/prefix/share/icons/hicolor/scalable/apps"
mkdir -p "$HOME/Desktop" "$icons"
cp "$1/packaging/org.lumohanzi.LumoHanZi.svg" "$icons/"
export XDG_DATA_DIRS=/nonexistent PULSE_SERVER=unix:/nonexistent/pulse
start_installed && sleep 2
w=$(xdotool search --name '^乐沐英语$' 2>/dev/null | head -1)
[ -n "$w" ] && { xprop -id "$w" WM_CLASS; xprop -id "$w" _NET_WM_ICON | head -c 200; echo; } >"$3/props"
cp "$HOME/Desktop/乐沐英语口语学习软件.desktop" "$3/launcher.desktop" 2>/dev/null
echo "$icons/org.lumohanzi.LumoHanZi.svg" >"$3/icon"
INNER
timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" bash "$seen/window.sh" "$src" "$build" "$seen"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
check "the window's WM_CLASS ($(head -1 "$seen/props" 2>/dev/null)) ends with the entry's StartupWMClass $wm_class" \
  "grep -qE '^WM_CLASS\\(STRING\\) = \"[^\"]*\", \"$wm_class\"\$' \"$seen/props\""
check "the window carries an icon (_NET_WM_ICON)" "grep -qE '^_NET_WM_ICON\\(CARDINAL\\) = .*(Icon \\(|[0-9])' \"$seen/props\""
launcher="$seen/launcher.desktop"
check "the pupil's launcher is written" "[ -s \"$launcher\" ]"
out=$(desktop-file-validate "$launcher" 2>&1); rc=$?
[ -n "$out" ] && echo "$out"
check "and passes desktop-file-validate" "[ $rc -eq 0 ]"
icon=$(sed -n 's/^Icon=//p' "$launcher")
check "its icon ($icon) is the icon file beside the program" "[ \"\$icon\" = \"\$(cat \"$seen/icon\")\" ]"
exit $fail
