#!/usr/bin/env bash
# Runs one fuzz target for a fixed number of runs over a copy of its seed
# corpus; new inputs and crash files go to a temporary folder, never into
# the repository. Usage: run_fuzz.sh TARGET SEED_CORPUS RUNS
set -euo pipefail
target=$1 seeds=$2 runs=${3:-4000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/crashes"
set +e
"$target" -runs="$runs" -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/crashes/" "$work/corpus" "$seeds" 2>"$work/log"
rc=$?
set -e
if [ $rc -ne 0 ] || [ -n "$(ls -A "$work/crashes")" ]; then
  tail -60 "$work/log"
  for f in "$work/crashes"/*; do
    [ -e "$f" ] || continue
    echo "crash input $(basename "$f") (base64):"
    base64 -w0 "$f" | head -c 4000; echo
  done
  exit 1
fi
grep -E '^Done|stat::number_of_executed_units' "$work/log" | tail -1
