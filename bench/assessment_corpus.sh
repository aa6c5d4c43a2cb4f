#!/usr/bin/env bash
# The pronunciation assessment on a corpus of our own lines: every English
# voice says each line as written, slower (0.8x), faster (1.2x), in room
# noise (about 20 dB SNR) and with a 0.6 s pause at its first comma; and
# says it wrong: one word swapped, one word left out, another line of the
# same dialogue. Each recording is scored as dialogue training scores a line
# (lumo-tool score --sentence) and the correct readings are also matched
# against the dialogue's lines (--options). Prints one line per figure.
#
# Usage: bench/assessment_corpus.sh LUMO_TOOL [CONTENT_FOLDER] [LINES] [VOICES]
# (with LUMO_BENCH_FIRST_LINE=K only lines K to LINES-1 are scored; with
# LUMO_BENCH_JOBS=N, N scorings run at once)
# VOICES: comma-separated, "espeak:en-us" or "flite:slt"; default: all ours.
# With LUMO_BENCH_KEEP=FILE the raw results are kept there, one scoring a
# line: KIND VOICE CONDITION LINE RESULT.
# With LUMO_BENCH_CORPUS=DIR the recordings are made there once and reused
# by later runs (delete the folder after changing the lines or the voices);
# with LUMO_BENCH_OUTPUTS=DIR the tool's whole output of every scoring is
# kept there, one file a scoring, to study the scoring without a new run.
set -u
tool=$(realpath "${1:?lumo-tool}")
content=${2:-$(dirname "$0")/../content}
count=${3:-60}
voices=${4:-espeak:en-us,espeak:en-gb,espeak:en-us+f3,flite:slt,flite:rms,flite:awb,flite:kal16}
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
corpus=${LUMO_BENCH_CORPUS:-$tmp/corpus}
mkdir -p "$corpus"; corpus=$(realpath "$corpus")
outputs=${LUMO_BENCH_OUTPUTS:-}
[ -n "$outputs" ] && { mkdir -p "$outputs"; outputs=$(realpath "$outputs"); }
if [ ! -s "$corpus/jobs.txt" ] || [ "$(cat "$corpus/lines" 2>/dev/null)" -lt "$count" ]; then
mkdir -p "$corpus/wav" "$corpus/opt"

# Lines of the dialogues with four words or more, no digits; for each its
# dialogue's other lines, one other line, a swapped and a shortened version.
python3 - "$content" "$count" "$corpus" <<'PY'
import os, re, sys
content, count, tmp = sys.argv[1], int(sys.argv[2]), sys.argv[3]
files = []
for dp, dn, fn in sorted(os.walk(os.path.join(content, 'dialogues'))):
    dn.sort()
    for f in sorted(fn):
        if not f.endswith('.txt'):
            continue
        text = [l.strip() for l in open(os.path.join(dp, f), encoding='utf-8') if l.strip()]
        english = [re.sub(r'^[A-Za-z. ]{1,12}: ', '', l) for l in text[0::2]]
        good = [l for l in english if len(l.split()) >= 4 and not re.search(r'\d', l)]
        if len(good) >= 2:
            files.append((english, good))
picked = []
round_ = 0
while len(picked) < count and round_ < 20:
    for english, good in files:
        if round_ < len(good) and len(picked) < count:
            picked.append((english, good, good[round_]))
    round_ += 1
def words(l):
    return re.findall(r"[A-Za-z']+", l)
with open(os.path.join(tmp, 'lines.tsv'), 'w', encoding='utf-8') as out:
    for n, (english, good, line) in enumerate(picked):
        other = next(l for l in good if l != line)
        ws = words(line)
        # The longest word after the first is changed: swapped for the
        # longest word of the other line that this line lacks, or left out.
        target = max(ws[1:], key=len)
        pool = [w for w in words(other) if w.lower() not in {x.lower() for x in ws}] or ['banana']
        swap = max(pool, key=len)
        swapped = re.sub(r'\b%s\b' % re.escape(target), swap, line, count=1)
        missing = re.sub(r'\s*\b%s\b' % re.escape(target), '', line, count=1)
        with open(os.path.join(tmp, 'opt', '%d.txt' % n), 'w', encoding='utf-8') as o:
            o.write('\n'.join(english) + '\n')
        index = english.index(line) + 1
        out.write('\t'.join([str(n), line, swapped, missing, other, str(index)]) + '\n')
PY

say() { # ENGINE:VOICE TEXT OUT.wav (16 kHz mono 16-bit)
  local engine=${1%%:*} voice=${1#*:}
  if [ "$engine" = flite ]; then flite -voice "$voice" -t "$2" -o "$tmp/raw.wav"
  else espeak-ng -v "$voice" -w "$tmp/raw.wav" "$2"; fi
  sox "$tmp/raw.wav" -r 16000 -c 1 -b 16 -e signed-integer "$3"
}
rms() { sox "$1" -n stat 2>&1 | awk '/RMS +amplitude/ {print $3}'; }
sox -n -r 16000 -c 1 -b 16 -e signed-integer "$tmp/half.wav" trim 0 0.5
sox -n -r 16000 -c 1 -b 16 -e signed-integer "$tmp/pause.wav" trim 0 0.6
pad() { sox "$tmp/half.wav" "$1" "$tmp/half.wav" "$tmp/half.wav" "$2"; }

# The recordings and one scoring job per line of jobs.txt:
# KIND VOICE CONDITION LINE WAV
: > "$corpus/jobs.new"
IFS=, read -r -a voiceList <<<"$voices"
while IFS=$'\t' read -r n line swapped missing other index; do
  for v in "${voiceList[@]}"; do
    base="$corpus/wav/$n-${v//[:+]/_}"
    say "$v" "$line" "$base-raw.wav"
    pad "$base-raw.wav" "$base-plain.wav"
    sox "$base-plain.wav" "$base-slow.wav" tempo 0.8
    sox "$base-plain.wav" "$base-fast.wav" tempo 1.2
    speech=$(rms "$base-raw.wav")
    dur=$(soxi -D "$base-plain.wav")
    sox -n -r 16000 -c 1 -b 16 -e signed-integer "$tmp/noise.wav" synth "$dur" pinknoise
    gain=$(python3 -c "print($speech / 10 / max($(rms "$tmp/noise.wav"), 1e-9))")
    sox -m "$base-plain.wav" -v "$gain" "$tmp/noise.wav" "$base-noise.wav"
    for c in plain slow fast noise; do
      echo "score $v $c $n $base-$c.wav" >> "$corpus/jobs.new"
      echo "options $v $c $n $base-$c.wav" >> "$corpus/jobs.new"
    done
    if [[ "$line" == *,* ]]; then
      # The voices end and begin each piece with silence of their own: it is
      # cut, so that the pause between the clauses is the 0.6 s.
      say "$v" "${line%%,*}," "$tmp/q1.wav"; say "$v" "${line#*,}" "$tmp/q2.wav"
      sox "$tmp/q1.wav" "$tmp/p1.wav" reverse silence 1 0.01 0.3% reverse
      sox "$tmp/q2.wav" "$tmp/p2.wav" silence 1 0.01 0.3%
      sox "$tmp/half.wav" "$tmp/p1.wav" "$tmp/pause.wav" "$tmp/p2.wav" "$tmp/half.wav" "$tmp/half.wav" "$base-pause.wav"
      echo "score $v pause $n $base-pause.wav" >> "$corpus/jobs.new"
    fi
    for c in swapped missing other; do
      say "$v" "${!c}" "$tmp/w.wav"; pad "$tmp/w.wav" "$base-$c.wav"
      echo "score $v $c $n $base-$c.wav" >> "$corpus/jobs.new"
    done
  done
done < "$corpus/lines.tsv"
mv "$corpus/jobs.new" "$corpus/jobs.txt"; echo "$count" > "$corpus/lines"
fi

# One program folder for each scoring running at once (LUMO_BENCH_JOBS,
# default 2), so that they do not share the recogniser's files.
jobs=${LUMO_BENCH_JOBS:-2}
for f in $(seq 1 "$jobs"); do
  mkdir -p "$tmp/$f"; cp "$tool" "$tmp/$f/"; cp -r "$(dirname "$tool")/AppData" "$tmp/$f/"
done
cut -f1,2 "$corpus/lines.tsv" > "$tmp/sentences.tsv"
export tmp outputs corpus
run() { # FOLDER KIND VOICE CONDITION LINE WAV -> KIND VOICE CONDITION LINE RESULT
  local folder=$1 kind=$2 v=$3 c=$4 n=$5 wav=$6 out result
  local sentence; sentence=$(awk -F'\t' -v n="$n" '$1 == n {print $2}' "$tmp/sentences.tsv")
  if [ "$kind" = score ]; then
    out=$("$tmp/$folder/lumo-tool" score --sentence "$sentence" --wav "$wav" --show-output 2>/dev/null)
    [ -n "$outputs" ] && printf '%s\n' "$out" > "$outputs/$kind-${v//[:+]/_}-$c-$n.txt"
    result=$(sed -n 's/^Scores : \(.*\)分$/\1/p' <<<"$out" | tail -1)
  else
    out=$("$tmp/$folder/lumo-tool" score --options "$corpus/opt/$n.txt" --wav "$wav" --show-output 2>/dev/null)
    [ -n "$outputs" ] && printf '%s\n' "$out" > "$outputs/$kind-${v//[:+]/_}-$c-$n.txt"
    result=$(sed -n 's/^recognised option \([0-9]*\):.*/\1/p' <<<"$out")
  fi
  echo "$kind $v $c $n ${result:-none}"
}
export -f run
# Lines FIRST (LUMO_BENCH_FIRST_LINE, default 0) to COUNT-1 of the corpus.
awk -v first="${LUMO_BENCH_FIRST_LINE:-0}" -v count="$count" '$4 >= first && $4 < count' "$corpus/jobs.txt" \
  | xargs -P "$jobs" --process-slot-var=slot -L 1 bash -c 'run $((slot + 1)) "$@"' _ > "$tmp/results.txt"
[ -n "${LUMO_BENCH_KEEP:-}" ] && cp "$tmp/results.txt" "$LUMO_BENCH_KEEP"

python3 - "$tmp/results.txt" "$corpus/lines.tsv" <<'PY'
import sys, collections
results = [l.split()[:5] for l in open(sys.argv[1])]
index = {l.split('\t')[0]: l.rstrip('\n').split('\t')[5] for l in open(sys.argv[2], encoding='utf-8')}
score = {}
for kind, v, c, n, r in results:
    if kind == 'score':
        score[(v, c, n)] = int(r) if r.isdigit() else None  # 低分 and none fail
correct = ('plain', 'slow', 'fast', 'noise', 'pause')
opts = [(v, c, n, r) for kind, v, c, n, r in results if kind == 'options']
right = sum(1 for v, c, n, r in opts if r == index[n])
print('%-44s %5.1f %% (%d of %d)' % ('right line among the dialogue\'s lines', 100.0 * right / max(len(opts), 1), right, len(opts)))
good = [k for k in score if k[1] in correct]
failed = [k for k in good if score[k] is None or score[k] < 60]
print('%-44s %5.1f %% (%d of %d)' % ('correct readings failing (none, low, <60)', 100.0 * len(failed) / max(len(good), 1), len(failed), len(good)))
for c in correct:
    ks = [k for k in good if k[1] == c]
    f = [k for k in ks if score[k] is None or score[k] < 60]
    print('%-44s %5.1f %% (%d of %d)' % ('  of them %s' % c, 100.0 * len(f) / max(len(ks), 1), len(f), len(ks)))
pause = [k for k in good if k[1] == 'pause']
cut = [k for k in pause if score[k] is None]
print('%-44s %d of %d' % ('comma pause 0.6 s: line not recognised', len(cut), len(pause)))
for c in ('swapped', 'missing', 'other'):
    ks = [k for k in score if k[1] == c]
    ok = 0
    for v, _, n in ks:
        s, ref = score[(v, c, n)], score.get((v, 'plain', n))
        if s is None or (s < 60 and (ref is None or ref - s >= 30)):
            ok += 1
    print('%-44s %5.1f %% (%d of %d)' % ('%s: rejected, or <60 and 30 below' % c, 100.0 * ok / max(len(ks), 1), ok, len(ks)))
bad = [k for k in score if k[1] in ('swapped', 'missing', 'other')]
ok = sum(1 for v, c, n in bad if score[(v, c, n)] is None or (score[(v, c, n)] < 60 and (score.get((v, 'plain', n)) is None or score[(v, 'plain', n)] - score[(v, c, n)] >= 30)))
print('%-44s %5.1f %% (%d of %d)' % ('wrong readings rejected, all kinds', 100.0 * ok / max(len(bad), 1), ok, len(bad)))
PY
