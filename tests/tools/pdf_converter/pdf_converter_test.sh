#!/usr/bin/env bash
# The PDF converter (AppData/Tools/wkhtmltopdf) on the program's command
# line, with no display: a page of two 954-pixel sheets prints as two A4
# pages, a box placed on the sheet lands where 125 pixels an inch inside the
# 8 mm / 6 mm margins put it; a picture that is missing or outside --allow,
# a missing page, an unknown option and a PDF that cannot be written fail
# with their exit code and leave no PDF.
set -u
converter=${LUMO_CONVERTER:?}
here=$(dirname "$0")
source "$here/../../scripts/script_checks.sh"
tmp=$work
pages="$tmp/页 面 #%41"
mkdir -p "$pages" "$tmp/elsewhere"
# A 4 x 4 black PNG.
python3 - "$pages/black.png" "$tmp/elsewhere/black.png" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 4, 4, 8, 0, 0, 0, 0)) \
    + chunk(b'IDAT', zlib.compress(b'\x00\x00\x00\x00\x00' * 4)) + chunk(b'IEND', b'')
for path in sys.argv[1:]:
    open(path, 'wb').write(png)
PY
# Two sheets as the copybook pages lay them out; on the first a picture of
# 250 x 125 pixels at (125, 250), i.e. 50.8 x 25.4 mm, 25.4 mm right of and
# 50.8 mm below the sheet's corner.
sheet() {
  cat <<HTML
<html><head><meta charset="UTF-8"><style>body{margin:0} .sheet{position:relative;width:954px;height:1390px;
overflow:hidden;page-break-inside:avoid} .next{page-break-before:always}</style></head><body>
<div class="sheet"><img src="$1" style="position:absolute;left:125px;top:250px" width=250px height=125px /></div>
<div class="sheet next">第2页</div></body></html>
HTML
}
sheet ".\\black.png" >"$pages/page.html"
args=(--page-size A4 --margin-left 8 --margin-right 8 --margin-top 6 --margin-bottom 6 --allow "$pages")

out="$tmp/输出 文件夹"
mkdir -p "$out"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$converter" "${args[@]}" "$pages/page.html" "$out/a.pdf" 2>"$tmp/err"; rc=$?
check "a page prints without a display ($rc: $(tail -1 "$tmp/err"))" eval "[ $rc -eq 0 ] && [ -f \"$out/a.pdf\" ]"
info=$(pdfinfo "$out/a.pdf" 2>/dev/null)
check "as two A4 pages ($(grep -E 'Pages|size' <<<"$info" | tr -s ' ' | tr '\n' ' '))" eval \
  "grep -qE '^Pages: +2$' <<<\"\$info\" && grep -qE '^Page size: +59[45](\\.[0-9]+)? x 84[12](\\.[0-9]+)? pts' <<<\"\$info\""
# The box's edges in millimetres on page 1 rendered at 254 dpi (10 pixels a mm).
pdftoppm -r 254 -gray -f 1 -l 1 "$out/a.pdf" "$tmp/render"
box=$(python3 "$here/../../scripts/rendered_page.py" box "$tmp"/render*.pgm 10)
# left 8 + 25.4, top 6 + 50.8, right + 50.8, bottom + 25.4, within 0.3 mm
check "the picture lands at 33.4, 56.8 to 84.2, 82.2 mm (got $box)" eval \
  "python3 -c 'import sys; got = list(map(float, sys.argv[1:])); sys.exit(any(abs(g - e) > 0.3 for g, e in zip(got, (33.4, 56.8, 84.2, 82.2))) or len(got) != 4)' $box"

# A full disk: a device of our own that takes no byte, as /dev/full (a
# converter that removed what it failed to write would remove the device).
full=""
mknod "$tmp/full" c 1 7 2>/dev/null && full="$tmp/full"
# kind of failure, what it is given, exit code
while IFS='|' read -r what picture page pdf code; do
  sheet "$picture" >"$pages/page.html"
  eval "target=$pdf"
  eval "source=$page"
  [ -n "$target" ] || { echo "SKIP: $what (no device can be made here)"; continue; }
  "$converter" "${args[@]}" "$source" "$target" 2>"$tmp/err"; rc=$?
  check "$what: exit $code ($rc: $(tail -1 "$tmp/err"))" eval "[ $rc -eq $code ]"
  check "$what: no PDF" eval "[ ! -e \"\$target\" ] || [ -c \"\$target\" ]"
done <<'CASES'
a missing picture|.\missing.png|$pages/page.html|$out/b.pdf|1
a picture outside --allow|file://$tmp/elsewhere/black.png|$pages/page.html|$out/c.pdf|1
a picture above the page's folder|..\elsewhere\black.png|$pages/page.html|$out/c.pdf|1
a missing page|.\black.png|$pages/none.html|$out/d.pdf|1
a folder that is not there|.\black.png|$pages/page.html|$out/none/e.pdf|3
a full disk|.\black.png|$pages/page.html|$full|3
CASES
sheet ".\\missing.png" >"$pages/page.html"
"$converter" "${args[@]}" "$pages/page.html" "$out/b.pdf" 2>"$tmp/err"
check "the missing picture is named as the program looks for it" eval "grep -qF 'Failed to load file://$pages/missing.png' \"$tmp/err\""
[ -z "$full" ] || check "the full device is still there" eval "[ -c \"$full\" ]"
"$converter" --header-center '[page]' "$pages/page.html" "$out/f.pdf" 2>"$tmp/err"; rc=$?
check "an option it does not take is refused ($rc: $(head -1 "$tmp/err"))" eval \
  "[ $rc -eq 2 ] && grep -q 'unknown option --header-center' \"$tmp/err\" && [ ! -e \"$out/f.pdf\" ]"
check "only the first PDF was written ($(ls "$out" | tr '\n' ' '))" eval "[ \"\$(ls \"$out\")\" = a.pdf ]"
report pdf_converter
