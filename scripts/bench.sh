#!/usr/bin/env bash
# Builds and runs the benchmarks; prints one line per figure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
bash scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=offscreen
for b in build/bin/bench_*; do
  "$b" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
standard = {"family_index", "per_family_instance_index", "repetitions", "repetition_index", "threads",
            "iterations", "real_time", "cpu_time"}
for r in json.load(sys.stdin)["benchmarks"]:
    counted = "".join("  %s %g" % (k, v) for k, v in r.items()
                      if k not in standard and isinstance(v, (int, float)) and not isinstance(v, bool))
    print("%-28s %10.3f %s per run (%d runs)%s" % (r["name"], r["real_time"], r["time_unit"], r["iterations"], counted))
'
done
# A whole term's text as a writing book with lumo-tool: time, picture files,
# the converter's open files at most, pages and size of the PDF.
bash bench/copybook_term.sh build/bin/lumo-tool content 5 2400
# A ten-minute lesson timed automatically: real-time factor, memory, accuracy.
bash bench/align_medium.sh build/bin/lumo-tool
# What scoring a learner's line costs: the decoders' instructions per second
# of recording (callgrind); LUMO_BENCH_BASELINE=LUMO_TOOL measures another
# build beside it (before/after).
bash bench/score_cost.sh build/bin/lumo-tool ${LUMO_BENCH_BASELINE:+"$LUMO_BENCH_BASELINE"}
# Correct readings of lines with a comma, as espeak-ng voices say them.
bash bench/comma_lines.sh build/bin/lumo-tool content 30
# The pronunciation assessment on the corpus of our dialogue lines, one
# scoring a core at once (about forty minutes on two cores, six on fifteen).
LUMO_BENCH_JOBS="${LUMO_BENCH_JOBS:-$(nproc)}" bash bench/assessment_corpus.sh build/bin/lumo-tool content 60
# Real learners' recordings, when a copy of the corpus is at hand
# (LUMO_LEARNER_CORPUS: the git copy of speechocean762; only the held-out
# speakers of its train split are scored).
if [ -n "${LUMO_LEARNER_CORPUS:-}" ]; then
  LUMO_BENCH_JOBS="${LUMO_BENCH_JOBS:-$(nproc)}" bash bench/learner_corpus.sh "$LUMO_LEARNER_CORPUS" train \
    40a80ed73e60675f01edb65c6aa84e03cc70dd6a:dev/utt2score
fi
