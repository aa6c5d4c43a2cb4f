#!/usr/bin/env bash
# Adapts the recogniser's US English acoustic model to learners' voices: MAP
# means and variances (and, beside them, one global MLLR transform) from the
# read sentences of a corpus laid out as speechocean762 is (SPLIT/text,
# SPLIT/utt2spk, SPLIT/wav.scp with paths relative to the corpus), given as
# its bare git copy or a folder. The speakers of heldout_speakers.txt (beside
# this script) and of EXCLUDE_FILE, if given, are never used.
#
# Usage: tools/acoustic_adaptation/adapt_model.sh CORPUS SPLIT OUT_DIR [EXCLUDE_FILE]
# Writes OUT_DIR/model/ (a whole model folder: the system model's files with
# the adapted means and variances), OUT_DIR/mllr_matrix and OUT_DIR/work/.
# TAU (default 10): the MAP prior's weight. Needs Debian's sphinxtrain and
# sphinxbase-utils. Measure a model with
#   LUMO_BENCH_MODEL=OUT_DIR/model bench/learner_corpus.sh CORPUS SPLIT SCORES
# The program does not use an adapted model: on the held-out speakers it
# made correct readings fail less only as much as it let wrong ones pass.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 CORPUS SPLIT OUT_DIR [EXCLUDE_FILE]" >&2; exit 2; }
corpus=$(realpath "$1"); split=$2; out=$(realpath -m "$3"); exclude=${4:-/dev/null}
here=$(dirname "$(realpath "$0")")
model=${LUMO_MODEL:-/usr/share/pocketsphinx/model/en-us/en-us}
dict=${LUMO_DICT:-/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict}
st=/usr/lib/sphinxtrain
tau=${TAU:-10}
jobs=$(( $(nproc) > 2 ? $(nproc) - 1 : 1 ))
for b in bw mllr_solve map_adapt; do [ -x "$st/$b" ] || { echo "$st/$b is missing (apt install sphinxtrain)" >&2; exit 1; }; done
command -v sphinx_fe >/dev/null || { echo "sphinx_fe is missing (apt install sphinxbase-utils)" >&2; exit 1; }
command -v pocketsphinx_mdef_convert >/dev/null || { echo "pocketsphinx_mdef_convert is missing (apt install pocketsphinx)" >&2; exit 1; }

w=$out/work
rm -rf "$w"; mkdir -p "$w/wav" "$w/feat" "$w/logs" "$out/model"
if [ -f "$corpus/HEAD" ] && [ -d "$corpus/objects" ]; then
  read_file() { git --git-dir "$corpus" show "HEAD:$1"; }
else
  read_file() { cat "$corpus/$1"; }
fi
read_file "$split/text" | tr -d '\r' > "$w/text"
read_file "$split/utt2spk" | tr -d '\r' > "$w/utt2spk"
read_file "$split/wav.scp" | tr -d '\r' > "$w/wav.scp"
cat "$here/heldout_speakers.txt" "$exclude" | awk 'NF {print $1}' | sort -u > "$w/excluded"

# The utterances of the speakers not excluded whose every word the
# dictionary knows, in lower case as the dictionary has them.
awk 'NF >= 2 {w = $1; sub(/\([0-9]+\)$/, "", w); print w}' "$dict" | sort -u > "$w/dict.words"
awk -v W="$w" '
  FILENAME == W "/excluded" {out[$1] = 1; next}
  FILENAME == W "/dict.words" {known[$1] = 1; next}
  FILENAME == W "/utt2spk" {spk[$1] = $2; next}
  {
    u = $1; $1 = ""; text = tolower(substr($0, 2))
    if (!(u in spk) || (spk[u] in out)) next
    n = split(text, ws, " "); ok = n > 0
    for (i = 1; i <= n; i++) if (!(ws[i] in known)) ok = 0
    if (ok) print u "\t" text; else dropped++
  }
  END {print dropped + 0 " utterances left out for a word the dictionary lacks" > "/dev/stderr"}
' "$w/excluded" "$w/dict.words" "$w/utt2spk" "$w/text" > "$w/adapt.list"
[ -s "$w/adapt.list" ] || { echo "no utterance to adapt on" >&2; exit 1; }
# No excluded speaker may be in the list.
if awk 'FILENAME == ARGV[1] {out[$1] = 1; next} FILENAME == ARGV[2] {spk[$1] = $2; next} (spk[$1] in out) {bad = 1} END {exit bad}' \
     "$w/excluded" "$w/utt2spk" "$w/adapt.list"; then :; else echo "an excluded speaker is in the adaptation list" >&2; exit 1; fi
cut -f1 "$w/adapt.list" > "$w/adapt.fileids"
awk -F'\t' '{print "<s> " $2 " </s> (" $1 ")"}' "$w/adapt.list" > "$w/adapt.transcription"
echo "adapting on $(wc -l < "$w/adapt.fileids") utterances of $(awk 'NR == FNR {s[$1] = $2; next} {print s[$1]}' "$w/utt2spk" "$w/adapt.fileids" | sort -u | wc -l) speakers" >&2

# Recordings and their features.
awk 'NR == FNR {want[$1] = 1; next} ($1 in want) {print $1, $2}' "$w/adapt.fileids" "$w/wav.scp" \
  | while read -r u path; do read_file "$path" > "$w/wav/$u.wav"; done
sphinx_fe -argfile "$model/feat.params" -samprate 16000 -c "$w/adapt.fileids" -di "$w/wav" -ei wav \
          -do "$w/feat" -eo mfc -mswav yes > "$w/logs/fe.log" 2>&1

# bw needs a text model definition and mixture weights; the model ships its
# weights only quantised ("sendump").
pocketsphinx_mdef_convert -text "$model/mdef" "$w/mdef.txt" > "$w/logs/mdef.log" 2>&1
python3 "$here/sendump_weights.py" "$model/sendump" "$w/mixture_weights" > "$w/logs/weights.log"
awk 'NR == FNR {for (i = 2; i <= NF; i++) need[$i] = 1; next} {w = $1; sub(/\([0-9]+\)$/, "", w); if (w in need) print}' \
    FS='[\t ]' "$w/adapt.list" FS=' ' "$dict" > "$w/adapt.dict"

# Counts in parallel parts (bw adds the dot before -cepext itself).
parts=$(( jobs < $(wc -l < "$w/adapt.fileids") ? jobs : $(wc -l < "$w/adapt.fileids") ))
pids=()
for p in $(seq 1 "$parts"); do
  mkdir -p "$w/accum.$p"
  "$st/bw" -moddeffn "$w/mdef.txt" -ts2cbfn .ptm. -meanfn "$model/means" -varfn "$model/variances" \
           -mixwfn "$w/mixture_weights" -tmatfn "$model/transition_matrices" -feat 1s_c_d_dd \
           -svspec 0-12/13-25/26-38 -cmn batch -agc none -varnorm no -dictfn "$w/adapt.dict" \
           -fdictfn "$model/noisedict" -ctlfn "$w/adapt.fileids" -lsnfn "$w/adapt.transcription" \
           -cepdir "$w/feat" -cepext mfc -accumdir "$w/accum.$p" -part "$p" -npart "$parts" -timing no \
           > "$w/logs/bw.$p.log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || { echo "bw failed (see $w/logs/bw.*.log)" >&2; exit 1; }; done
accum=$(ls -d "$w"/accum.* | paste -sd,)

"$st/mllr_solve" -meanfn "$model/means" -varfn "$model/variances" -outmllrfn "$out/mllr_matrix" \
                 -accumdir "$accum" > "$w/logs/mllr.log" 2>&1
# -tau counts only with -fixedtau yes; the estimated tau adapted least.
"$st/map_adapt" -moddeffn "$w/mdef.txt" -ts2cbfn .ptm. -meanfn "$model/means" -varfn "$model/variances" \
                -mixwfn "$w/mixture_weights" -tmatfn "$model/transition_matrices" -accumdir "$accum" \
                -fixedtau yes -tau "$tau" -mapmeanfn "$out/model/means" -mapvarfn "$out/model/variances" \
                -mapmixwfn "$w/mixture_weights.map" -maptmatfn "$w/transition_matrices.map" > "$w/logs/map.log" 2>&1
for f in feat.params mdef noisedict sendump transition_matrices; do cp "$model/$f" "$out/model/$f"; done
cp "$model/README" "$out/model/README.original" 2>/dev/null || true
cat > "$out/model/ADAPTED.txt" <<EOF
The US English acoustic model of pocketsphinx-en-us (Copyright 2015 Alpha
Cephei Inc., BSD-style licence: README.original), its means and variances
MAP-adapted (tau $tau) on $(wc -l < "$w/adapt.fileids") read sentences of the corpus speechocean762
(CC BY 4.0, https://github.com/jimbozhang/speechocean762) by
tools/acoustic_adaptation/adapt_model.sh.
EOF
rm -rf "$w"/accum.* "$w/wav"
echo "adapted model: $out/model; MLLR transform: $out/mllr_matrix" >&2
