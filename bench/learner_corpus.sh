#!/usr/bin/env bash
# The pronunciation assessment on recordings of real learners: a corpus laid
# out as speechocean762 is (its bare git copy or a folder) and the experts'
# scores of its recordings (a file, or COMMIT:PATH in the git copy).
#
# Usage: bench/learner_corpus.sh CORPUS_REPO SPLIT SCORES
# For example: bench/learner_corpus.sh ~/speechocean762.git train \
#   40a80ed73e60675f01edb65c6aa84e03cc70dd6a:dev/utt2score
#
# Of the train split only the held-out speakers are scored
# (tools/acoustic_adaptation/heldout_speakers.txt: nothing was adapted,
# calibrated or tuned on them); LUMO_BENCH_SPEAKERS=tuning scores the others,
# =FILE the speakers listed in FILE (one a line),
# =all every speaker. Other splits are scored whole.
# LUMO_TOOL: the lumo-tool to measure (default build/bin/lumo-tool);
# LUMO_BENCH_JOBS: scorings at once (default 2); LUMO_BENCH_CORPUS=DIR keeps
# the recordings taken out of the git copy for the next run;
# LUMO_BENCH_KEEP=FILE writes every result, one recording a line (JSON);
# LUMO_BENCH_OUTPUTS=DIR keeps the tool's whole output of every scoring;
# LUMO_BENCH_MODEL=DIR scores with another acoustic model folder;
# LUMO_BENCH_LIMIT=N scores only the first N recordings; LUMO_BENCH_KINDS=own,other
# (of own, other, swapped, options) only these scorings.
# Each recording is heard as a pupil's first line (from the recogniser's
# starting mean for learners); LUMO_BENCH_CHAIN=1 hears each speaker's
# recordings one after another, each from the cepstral mean the one before
# left, as the program hears a pupil's lines after the first;
# LUMO_BENCH_CMN=MEAN starts from that mean instead (lumo-tool score --cmn).
set -euo pipefail
exec python3 "$(dirname "$0")/learner_corpus.py" "$@"
