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
for r in json.load(sys.stdin)["benchmarks"]:
    print("%-28s %10.3f %s per run (%d runs)" % (r["name"], r["real_time"], r["time_unit"], r["iterations"]))
'
done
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
