#!/usr/bin/env bash
# A copybook of a whole term's text with lumo-tool and the real converter:
# the Chinese lines of the primary-school lessons in order, cut at
# CHARACTERS Chinese characters (2,400 by default). Prints the time, the
# picture files written for the page, the most files the converter had open,
# the pages and the size of the PDF; exits 1 when the document is not made
# or shows a broken-picture sign.
# usage: copybook_term.sh LUMO_TOOL CONTENT_DIR [KIND] [CHARACTERS]
set -euo pipefail
tool=$1
content=$2
kind=${3:-5}
characters=${4:-2400}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

python3 - "$content/lessons/01 小学英语口语" "$characters" > "$tmp/term.txt" <<'PY'
import glob, re, sys
han = re.compile(r'[\u4e00-\u9fff]')
left = int(sys.argv[2])
for name in sorted(glob.glob(sys.argv[1] + '/*/*.txt')):
    for line in open(name, encoding='utf-8'):
        line = line.strip()
        if not han.search(line) or left == 0:
            continue
        kept = ''
        for c in line:
            if han.match(c):
                if left == 0:
                    break
                left -= 1
            kept += c
        print(kept)
PY
distinct=$(python3 -c 'import re,sys; t=open(sys.argv[1],encoding="utf-8").read(); h=re.findall(r"[\u4e00-\u9fff]",t); print(len(h), len(set(h)))' "$tmp/term.txt")

pictures=$(dirname "$tool")/AppData/temp/png
start=$(date +%s.%N)
rc=0
"$tool" copybook "$kind" "$tmp/term.txt" "$tmp/out" >"$tmp/listing" 2>"$tmp/err" &
toolpid=$!
# The converter's open files, read every 0.2 s while it runs.
most=0
while kill -0 "$toolpid" 2>/dev/null; do
  for converter in $(pgrep -P "$toolpid"); do
    open=$( (ls "/proc/$converter/fd" 2>/dev/null || true) | wc -l)
    [ "$open" -gt "$most" ] && most=$open
  done
  sleep 0.2
done
wait "$toolpid" || rc=$?
end=$(date +%s.%N)
seconds=$(python3 -c "print('%.1f' % ($end - $start))")
files=$(ls "$pictures" | grep -c '\.png$' || true)
pdf=$(sed -n 1p "$tmp/listing")
if [ "$rc" -ne 0 ] || [ ! -f "$pdf" ]; then
  echo "copybook kind $kind, $distinct characters (all, distinct): FAILED after $seconds s: $(tail -1 "$tmp/err")"
  echo "  $files picture files written, the converter had at most $most files open"
  exit 1
fi
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
size=$(stat -c %s "$pdf")
broken=$(pdfimages -list "$pdf" 2>/dev/null | tail -n +3 | awk '$4 == 16 && $5 == 16' | wc -l)
echo "copybook kind $kind, $distinct characters (all, distinct): $seconds s, $pages pages, $((size / 1024)) KB, $broken broken-picture signs"
echo "  $files picture files written, the converter had at most $most files open"
[ "$broken" -eq 0 ]
