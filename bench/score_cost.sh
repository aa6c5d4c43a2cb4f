#!/usr/bin/env bash
# What scoring a pupil's line costs, counted in instructions (valgrind's
# callgrind, on every thread): `lumo-tool score` of the learners' recordings
# of tests/data/fixtures/learners. For each recording and in all: the
# instructions of the decoders' work on the sound (ps_start_utt,
# ps_process_raw, ps_end_utt) per second of recording, and the whole run's
# (loading the model, the dictionary and the grammars too).
# Usage: bench/score_cost.sh LUMO_TOOL [BASELINE_LUMO_TOOL]
# With a second lumo-tool (another build, the one before a change) both are
# measured, one line each.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
fixtures=$here/tests/data/fixtures/learners
command -v valgrind >/dev/null || { echo "score_cost: valgrind is not installed"; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
# recording|line, as the fixtures' README names them.
recordings=("011970095|Jack likes your red jacket." "010420025|Alisa is from China." "000540031|Six eight four six.")

measure() { # LUMO_TOOL LABEL
  local tool=$1 label=$2 total_decoding=0 total_all=0 total_seconds=0
  for r in "${recordings[@]}"; do
    local name=${r%%|*} line=${r#*|} wav out
    wav=$fixtures/$name.wav
    out=$tmp/$name.callgrind
    valgrind --tool=callgrind --callgrind-out-file="$out" "$tool" score --sentence "$line" --wav "$wav" \
      >"$tmp/score.txt" 2>"$tmp/valgrind.txt" || { echo "score_cost: $label failed on $name"; cat "$tmp/valgrind.txt"; return 1; }
    local seconds all decoding
    seconds=$(soxi -D "$wav")
    all=$(sed -n 's/^summary: *//p' "$out")
    decoding=$(callgrind_annotate --auto=no --threshold=100 --inclusive=yes "$out" 2>/dev/null \
      | awk '/\?\?\?:ps_(start_utt|process_raw|end_utt) / {gsub(",", "", $1); s += $1} END {printf "%.0f\n", s}')
    line_of "$label" "$name" "$seconds" "$decoding" "$all" "$(grep '^Scores' "$tmp/score.txt")"
    total_decoding=$((total_decoding + decoding)); total_all=$((total_all + all))
    total_seconds=$(awk -v a="$total_seconds" -v b="$seconds" 'BEGIN {print a + b}')
  done
  line_of "$label" all "$total_seconds" "$total_decoding" "$total_all" ""
}
line_of() { # LABEL NAME SECONDS DECODING ALL SCORE
  awk -v l="$1" -v n="$2" -v s="$3" -v d="$4" -v a="$5" -v score="$6" 'BEGIN {
    printf "%-10s %-9s %5.2f s  decoding %6.3f G instructions (%5.3f G a second)  whole run %6.3f G  %s\n",
      l, n, s, d / 1e9, d / 1e9 / s, a / 1e9, score }'
}

if [ -n "${2:-}" ]; then
  measure "$(realpath "$2")" before || exit 1
  measure "$(realpath "$1")" after || exit 1
else
  measure "$(realpath "$1")" lumo-tool || exit 1
fi
