#!/usr/bin/env bash
# lumo-tool copybook with the real converter and the character data of the
# build: each of the nine kinds from a short text into a folder whose path
# has a space and Chinese characters; each PDF opens, has the pages the text
# needs, each page the pupil's line and its number, and its first page
# rendered shows ink in its top quarter (the pictures were found), the
# answer sheets too; a long text in pieces, numbered across them.
set -u
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
tool=${LUMO_TOOL:?}
out="$tmp/字帖 输出"
printf '你好，银行。\n我们一起学习汉字，长大以后去中国。\n' > "$tmp/课文.txt"

# Inked (not white) pixels in the top quarter of page 1 at 40 dpi.
page=$(dirname "$0")/../../scripts/rendered_page.py
ink() {
  pdftoppm -r 40 -gray -f 1 -l 1 "$1" "$tmp/page" || { echo 0; return; }
  python3 "$page" ink "$tmp"/page*.pgm
  rm -f "$tmp"/page*.pgm
}
# Pictures embedded in the PDF: ours are 64 or 128 pixels wide; the
# converter puts a 16-pixel broken-picture sign where one was not found.
pictures() { pdfimages -list "$1" 2>/dev/null | tail -n +3 | awk '$4 >= 28' | wc -l; }
signs() { pdfimages -list "$1" 2>/dev/null | tail -n +3 | awk '$4 == 16 && $5 == 16' | wc -l; }
shows() { [ "$(pictures "$1")" -gt 0 ] && [ "$(signs "$1")" -eq 0 ] && [ "$(ink "$1")" -gt 100 ]; }

# kind  pages  answer pages (0: none)
while read -r kind pages answer; do
  listing=$("$tool" copybook "$kind" "$tmp/课文.txt" "$out" --words 银行 2>"$tmp/err"); rc=$?
  check "kind $kind is made ($(cat "$tmp/err"))" "[ $rc -eq 0 ]"
  pdf=$(sed -n 1p <<<"$listing")
  check "kind $kind: the PDF is in the output folder" "[ -f \"\$pdf\" ] && [ \"\$(dirname \"\$pdf\")\" = \"$out\" ]"
  got=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
  check "kind $kind has $pages pages (got $got)" "[ \"$got\" = \"$pages\" ]"
  text=$(pdftotext -enc UTF-8 "$pdf" - 2>/dev/null)
  check "kind $kind: every page has the pupil's line and its number" \
    "[ \$(grep -c '姓名：' <<<\"\$text\") -eq $pages ] && grep -q '第${pages}页/共${pages}页' <<<\"\$text\""
  check "kind $kind shows its pictures ($(pictures "$pdf") pictures, $(signs "$pdf") missing, ink $(ink "$pdf"))" "shows \"\$pdf\""
  if [ "$answer" != 0 ]; then
    key=$(sed -n 2p <<<"$listing")
    check "kind $kind: the answers are beside it" "[ \"\$key\" = \"\${pdf%.pdf}_答案.pdf\" ] && [ -f \"\$key\" ]"
    got=$(pdfinfo "$key" 2>/dev/null | sed -n 's/^Pages: *//p')
    check "kind $kind: the answers have $answer pages (got $got)" "[ \"$got\" = \"$answer\" ]"
    check "kind $kind: the answers show their pictures ($(pictures "$key") pictures, $(signs "$key") missing)" "shows \"\$key\""
  else
    check "kind $kind has no answers" "[ -z \"\$(sed -n 2p <<<\"\$listing\")\" ]"
  fi
done <<'KINDS'
1 1 1
2 1 0
3 1 1
5 2 0
6 2 0
7 2 0
9 1 1
10 1 0
12 1 0
KINDS

# The cells keep their size on paper: the text tracing sheet's cells of 64
# pixels (125 an inch) are 13.0 mm, the first one at the 8 mm margin. The
# grid's upright lines, 40 to 50 mm down page 1 at 127 dpi (5 pixels a mm).
tracing=$(ls "$out"/*_文本描红.pdf | head -1)
pdftoppm -r 127 -gray -f 1 -l 1 "$tracing" "$tmp/cells"
lines=$(python3 "$page" lines "$tmp"/cells*.pgm 5 40 50)
rm -f "$tmp"/cells*.pgm
check "the tracing cells are 13.0 mm from the 8 mm margin (lines at $lines mm)" \
  "python3 -c 'import sys; got = list(map(float, sys.argv[1:])); sys.exit(not all(any(abs(g - (8.2 + 13.0 * k)) < 0.4 for g in got) for k in range(5)))' $lines"

# Without stroke pictures the writing book holds fewer pictures; thirteen
# documents in the folder, no name used twice.
"$tool" copybook 汉字书写 "$tmp/课文.txt" "$out" --no-strokes >"$tmp/list" 2>/dev/null
without=$(pdfimages -list "$(cat "$tmp/list")" 2>/dev/null | tail -n +3 | wc -l)
with=$(pdfimages -list "$(ls "$out"/*_汉字书写字帖.pdf | head -1)" 2>/dev/null | tail -n +3 | wc -l)
check "without strokes the writing book has fewer pictures ($without, with strokes $with)" "[ $without -gt 0 ] && [ $without -lt $with ]"
check "every document has its own file" "[ \$(ls \"$out\" | wc -l) -eq 13 ]"
: > "$tmp/empty.txt"
"$tool" copybook 2 "$tmp/empty.txt" "$out" 2>"$tmp/err"; rc=$?
check "an empty text is refused with the notice" "[ $rc -eq 1 ] && grep -q '请先导入文本' \"$tmp/err\""
"$tool" copybook 4 "$tmp/课文.txt" "$out" 2>/dev/null; rc=$?
check "an unknown kind is a usage error" "[ $rc -eq 2 ]"

# A disk that fills while the PDF is written (the output folder a file
# system of 40 KB: the pictures are written elsewhere, the PDF does not
# fit): a failure that says why, and nothing under the document's name.
full="$tmp/full"
mkdir -p "$full"
if unshare -m sh -c 'mount -t tmpfs -o size=40k tmpfs "$1"' sh "$full" 2>/dev/null; then
  unshare -m sh -c 'mount -t tmpfs -o size=40k tmpfs "$1" && "$2" copybook 5 "$3" "$1" >"$4" 2>"$5"; rc=$?; ls -A "$1" >"$6"; exit $rc' \
    sh "$full" "$tool" "$tmp/课文.txt" "$tmp/list" "$tmp/err" "$tmp/left"; rc=$?
  check "a full disk is a failure ($rc: $(cat "$tmp/err"))" "[ $rc -eq 1 ] && grep -q '磁盘可能已满' \"$tmp/err\""
  check "a full disk leaves no file ($(cat "$tmp/left"))" "[ ! -s \"$tmp/left\" ] && [ ! -s \"$tmp/list\" ]"
else
  echo "SKIP: a full disk (no mount namespace for a small file system here)"
fi

# A long text with a soft limit of 256 open files: the converter may open
# more (past its limit it would draw broken-picture signs and still exit 0),
# the page is made in pieces and joined, and no piece is left behind.
python3 -c "print('我们一起学习汉字，长大以后去中国。你好，银行。' * 60)" > "$tmp/longer.txt"
(ulimit -Sn 256; exec "$tool" copybook 5 "$tmp/longer.txt" "$tmp/pieces" --repeats) >"$tmp/list" 2>"$tmp/err"; rc=$?
pdf=$(sed -n 1p "$tmp/list")
got=$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
check "a long writing book is made ($rc: $(tail -1 "$tmp/err"))" "[ $rc -eq 0 ] && [ -f \"\$pdf\" ]"
check "it has the pages of 1,080 characters ($got)" "[ \"\${got:-0}\" -ge 70 ]"
last=$(pdftotext -enc UTF-8 -f "${got:-1}" -l "${got:-1}" "$pdf" - 2>/dev/null)
check "its pages are numbered across the pieces" "grep -q '第${got}页/共${got}页' <<<\"\$last\""
check "it shows every picture ($(signs "$pdf") missing)" "[ \"\$(pictures \"\$pdf\")\" -gt 1000 ] && [ \"\$(signs \"\$pdf\")\" -eq 0 ]"
check "no piece is left ($(ls "$(dirname "$tool")/AppData/temp" | grep HanZiTie_ | tr '\n' ' '))" \
  "[ -z \"\$(ls \"\$(dirname \"\$tool\")/AppData/temp\" | grep HanZiTie_)\" ] && [ \"\$(ls \"$tmp/pieces\")\" = \"\$(basename \"\$pdf\")\" ]"

# Killed while the converter works (a longer text): the converter goes too.
python3 -c "print('我们一起学习汉字，长大以后去中国。' * 40)" > "$tmp/long.txt"
"$tool" copybook 5 "$tmp/long.txt" "$tmp/killed" --repeats >/dev/null 2>&1 &
toolpid=$!
converter=""
for _ in $(seq 300); do
  converter=$(pgrep -P $toolpid | head -1)
  [ -n "$converter" ] && break
  sleep 0.1
done
check "the converter was started" "[ -n \"$converter\" ]"
kill -9 $toolpid; wait $toolpid 2>/dev/null
for _ in $(seq 30); do kill -0 "$converter" 2>/dev/null || break; sleep 0.1; done
check "a killed tool leaves no converter behind" "! kill -0 \"$converter\" 2>/dev/null"
check "and no document under its name" "[ -z \"\$(ls \"$tmp/killed\" 2>/dev/null | grep -v '\\.part\$')\" ]"
exit $fail
