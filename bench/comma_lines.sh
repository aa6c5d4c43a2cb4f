#!/usr/bin/env bash
# How often a correct reading of a line with a comma (or two sentences) is
# recognised and scored, read by espeak-ng voices: as the voice says it, and
# with a 0.6 s pause put in at the first comma. One line per figure.
# Usage: bench/comma_lines.sh LUMO_TOOL [CONTENT_FOLDER] [LINES]
set -u
tool=${1:?lumo-tool}
content=${2:-$(dirname "$0")/../content}
count=${3:-30}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
# English lines (every other line) with a comma inside, in a fixed order.
python3 - "$content" "$count" > "$tmp/lines.txt" <<'PY'
import os, re, sys
content, count = sys.argv[1], int(sys.argv[2])
lines = []
for root in ('lessons', 'dialogues'):
    for dp, dn, fn in sorted(os.walk(os.path.join(content, root))):
        dn.sort()
        for f in sorted(fn):
            if not f.endswith('.txt'):
                continue
            text = [l.strip() for l in open(os.path.join(dp, f), encoding='utf-8') if l.strip()]
            for l in text[0::2]:
                l = re.sub(r'^[A-Za-z. ]{1,12}: ', '', l)
                if re.search(r'[a-z], [a-zA-Z]', l) and not re.search(r'\d', l):
                    lines.append(l)
step = max(1, len(lines) // count)
for l in lines[::step][:count]:
    print(l)
PY
pcm() { # TEXT VOICE FILE
  espeak-ng -v "$2" -w "$tmp/raw.wav" "$1" && sox "$tmp/raw.wav" -r 16000 -c 1 -b 16 -e signed-integer "$3"
}
sox -n -r 16000 -c 1 -b 16 -e signed-integer "$tmp/half.wav" trim 0 0.5
sox -n -r 16000 -c 1 -b 16 -e signed-integer "$tmp/pause.wav" trim 0 0.6
for voice in en-us en-gb; do
  plain=0; paused=0; total=0
  while IFS= read -r line; do
    total=$((total + 1))
    pcm "$line" "$voice" "$tmp/line.wav"
    sox "$tmp/half.wav" "$tmp/line.wav" "$tmp/half.wav" "$tmp/half.wav" "$tmp/a.wav"
    "$tool" score --sentence "$line" --wav "$tmp/a.wav" | grep -q '^Scores : ' && plain=$((plain + 1))
    first=${line%%,*}; rest=${line#*,}
    # The voice's own silence at the end and the start of the pieces is cut:
    # the pause between them is the 0.6 s.
    pcm "$first," "$voice" "$tmp/q1.wav"; pcm "$rest" "$voice" "$tmp/q2.wav"
    sox "$tmp/q1.wav" "$tmp/p1.wav" reverse silence 1 0.01 0.3% reverse
    sox "$tmp/q2.wav" "$tmp/p2.wav" silence 1 0.01 0.3%
    sox "$tmp/half.wav" "$tmp/p1.wav" "$tmp/pause.wav" "$tmp/p2.wav" "$tmp/half.wav" "$tmp/half.wav" "$tmp/b.wav"
    "$tool" score --sentence "$line" --wav "$tmp/b.wav" | grep -q '^Scores : ' && paused=$((paused + 1))
  done < "$tmp/lines.txt"
  printf '%-28s %d of %d\n' "comma lines $voice" "$plain" "$total"
  printf '%-28s %d of %d\n' "comma pause 0.6 s $voice" "$paused" "$total"
done
