#!/usr/bin/env bash
# A lesson of about ten minutes (tests/features/course_media/align_media.sh:
# our voices and real learners, a line of the text missing from the sound and
# a line the text lacks, twenty times over) timed with lumo-tool align: the
# time, the real-time factor, the most memory it held, and how many
# sentences were found where they are said.
# usage: bench/align_medium.sh [LUMO_TOOL]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$here/build/bin/lumo-tool}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$here/tests/features/course_media/align_media.sh" "$tool" "$work" 20
seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$work/lesson.mp3")
/usr/bin/time -f '%e %M' -o "$work/time" "$tool" align "$work/lesson.mp3" "$work/lesson.txt" >"$work/aligned.tsv" 2>"$work/err"
read -r elapsed kb <"$work/time"
awk -F'\t' 'NR == FNR { ts[FNR] = $1; te[FNR] = $2; n = FNR; next } { as[FNR] = $2; ae[FNR] = $3 }
  END {
    for (i = 1; i <= n; ++i) {
      if (ts[i] == -1) { m++; if (as[i] == -1) mu++; continue }
      t++; d = as[i] - ts[i]; e = ae[i] - te[i]
      if (as[i] != -1 && d <= 150 && d >= -150) s++
      if (as[i] != -1 && e <= 250 && e >= -250) g++
    }
    printf "align_sentences %d\nalign_starts_within_150ms %.1f %%\nalign_ends_within_250ms %.1f %%\nalign_missing_untimed %d of %d\n", t + m, 100 * s / t, 100 * g / t, mu, m
  }' "$work/truth.tsv" "$work/aligned.tsv"
awk -v s="$seconds" -v e="$elapsed" -v kb="$kb" 'BEGIN {
  printf "align_medium_seconds %.1f\nalign_seconds %.1f\nalign_real_time_factor %.3f\nalign_max_rss_mb %.0f\n", s, e, e / s, kb / 1024 }'
