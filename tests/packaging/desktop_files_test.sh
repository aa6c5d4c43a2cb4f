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
out=$(appstreamcli validate --no-net "$metainfo" 2>&1); rc=$?
echo "$out"
check "appstreamcli validate --no-net passes the metainfo" "[ $rc -eq 0 ]"
check "with no error or warning" "! grep -qE '^(E|W):' <<<\"\$out\""

# The screenshot: the picture of packaging/screenshots/ the URL names, at the size given.
image=$(grep -o '<image type="source"[^<]*</image>' "$metainfo" | head -1)
url=$(sed 's/.*>\(.*\)<\/image>/\1/' <<<"$image")
png="$src/packaging/screenshots/$(basename "$url")"
check "the screenshot $(basename "$url") is in packaging/screenshots" "[ -s \"$png\" ]"
size=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%d %d" % struct.unpack(">II", d[16:24]))' "$png" 2>/dev/null)
given=$(sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/' <<<"$image")
check "at the width and height the metainfo gives ($size, $given)" "[ \"$size\" = \"$given\" ]"

# The real window, as installed (data in share/lumohanzi, a fresh pupil with a desktop folder).
tmp=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$tmp/prefix/bin" "$tmp/prefix/share/lumohanzi" "$tmp/home/Desktop"
cp "$build/bin/LumoHanZi" "$tmp/prefix/bin/"
for e in "$build/bin"/*; do
  case "$(basename "$e")" in LumoHanZi|lumo-tool|test_*|bench_*) continue ;; esac
  ln -s "$e" "$tmp/prefix/share/lumohanzi/$(basename "$e")"
done
mkdir -p "$tmp/prefix/share/icons/hicolor/scalable/apps"
cp "$src/packaging/$id.svg" "$tmp/prefix/share/icons/hicolor/scalable/apps/"
cat >"$tmp/window.sh" <<'INNER'
#!/usr/bin/env bash
"$1" >"$2/program.log" 2>&1 &
echo $! >"$2/pid"
for _ in $(seq 1 60); do
  w=$(xdotool search --name '^乐沐英语$' 2>/dev/null | head -1)
  [ -n "$w" ] && break
  sleep 0.5
done
sleep 2
[ -n "$w" ] && { xprop -id "$w" WM_CLASS; xprop -id "$w" _NET_WM_ICON | head -c 200; echo; } >"$2/props"
kill -TERM "$(cat "$2/pid")"
wait "$(cat "$2/pid")"
INNER
HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CONFIG_HOME="$tmp/home/config" XDG_CACHE_HOME="$tmp/home/cache" \
  XDG_DATA_DIRS=/nonexistent QTWEBENGINE_DISABLE_SANDBOX=1 PULSE_SERVER=unix:/nonexistent/pulse \
  env -u QT_QPA_PLATFORM timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" bash "$tmp/window.sh" "$tmp/prefix/bin/LumoHanZi" "$tmp"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
check "the window's WM_CLASS ($(head -1 "$tmp/props" 2>/dev/null)) ends with the entry's StartupWMClass $wm_class" \
  "grep -qE '^WM_CLASS\\(STRING\\) = \"[^\"]*\", \"$wm_class\"\$' \"$tmp/props\""
check "the window carries an icon (_NET_WM_ICON)" "grep -qE '^_NET_WM_ICON\\(CARDINAL\\) = .*(Icon \\(|[0-9])' \"$tmp/props\""
launcher="$tmp/home/Desktop/乐沐英语口语学习软件.desktop"
check "the pupil's launcher is written" "[ -s \"$launcher\" ]"
out=$(desktop-file-validate "$launcher" 2>&1); rc=$?
[ -n "$out" ] && echo "$out"
check "and passes desktop-file-validate" "[ $rc -eq 0 ]"
icon=$(sed -n 's/^Icon=//p' "$launcher")
check "its icon ($icon) is the icon file beside the program" \
  "[ \"\$icon\" = \"$tmp/prefix/share/icons/hicolor/scalable/apps/$id.svg\" ]"
exit $fail
