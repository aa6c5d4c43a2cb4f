#!/usr/bin/env bash
# lumo-tool align on media made from real speech with known boundaries
# (align_media.sh: our voices and real learners, an intro of music, one line
# of the text not in the sound, one line of the sound not in the text), on
# the sample course against its shipped script, and on a medium that cannot
# be decoded.
set -euo pipefail
tool=${LUMO_TOOL:?LUMO_TOOL names lumo-tool}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Starts within 150 ms and ends within 250 ms of the known ones, for at
# least 97 % of the sentences; a sentence not in the sound untimed.
# usage: judge TRUTH ALIGNED (both: start end … a line, in the text's order)
judge() {
  awk -F'\t' -v name="$3" 'NR == FNR { ts[FNR] = $1; te[FNR] = $2; n = FNR; next }
    { as[FNR] = $2; ae[FNR] = $3 }
    END {
      for (i = 1; i <= n; ++i) {
        if (ts[i] == -1) {
          missing++
          if (as[i] != -1) { printf "%s: sentence %d is not in the sound but was timed %d-%d\n", name, i, as[i], ae[i]; bad = 1 }
          continue
        }
        timed++
        d = as[i] - ts[i]; e = ae[i] - te[i]
        if (as[i] != -1 && d <= 150 && d >= -150 && e <= 250 && e >= -250) good++
        else printf "%s: sentence %d at %d-%d, known %d-%d\n", name, i, as[i], ae[i], ts[i], te[i]
      }
      printf "%s: %d of %d sentences within 150 ms (start) and 250 ms (end); %d not in the sound\n", name, good, timed, missing
      if (good * 100 < timed * 97 || bad) exit 1
    }' "$1" "$2"
}

# The lesson from real speech.
bash "$here/align_media.sh" "$tool" "$work/lesson"
if "$tool" align "$work/lesson/lesson.mp3" "$work/lesson/lesson.txt" -o "$work/lesson/out.lrc" >"$work/aligned.tsv"; then
  judge "$work/lesson/truth.tsv" "$work/aligned.tsv" lesson || fail "the lesson's sentences are not where they are said"
  # The LRC as the editor writes it: every Chinese line kept, the sentence
  # not in the sound without a time tag.
  grep -qx '\[00:0[0-9]\.[0-9][0-9]\]Alisa is from China\.' "$work/lesson/out.lrc" || fail "no tagged line for a learner's sentence"
  grep -qx 'My grandmother lives in a small village near the river\.' "$work/lesson/out.lrc" ||
    fail "the sentence not in the sound has a time tag"
  grep -qx '冬天白天短，夜晚长。' "$work/lesson/out.lrc" || fail "a Chinese line was lost"
  [ "$(grep -c . "$work/lesson/out.lrc")" = 18 ] || fail "the LRC does not hold 9 sentences of two lines"
else
  fail "lumo-tool align failed on the lesson"
fi

# The sample course timed automatically gives its script's times.
"$tool" sample-course "$work/course" >/dev/null
base="$work/course/示例课件 My Day"
"$tool" subtitles "$base.srt" 2>/dev/null | cut -f1,2 >"$work/course-truth.tsv"
if "$tool" align "$base.wav" "$base.txt" >"$work/course-aligned.tsv"; then
  judge "$work/course-truth.tsv" "$work/course-aligned.tsv" sample-course || fail "the sample course's times differ from its script"
else
  fail "lumo-tool align failed on the sample course"
fi

# A medium that cannot be decoded is said so, with the program's notice.
printf 'no sound here\n' >"$work/broken.mp3"
set +e
"$tool" align "$work/broken.mp3" "$work/lesson/lesson.txt" >/dev/null 2>"$work/broken.err"
code=$?
set -e
[ "$code" = 1 ] || fail "a medium that cannot be decoded: exit $code, not 1"
grep -q '媒体文件无法解码' "$work/broken.err" || fail "no notice that the medium cannot be decoded"

# Sound without the text's speech: nothing found, said so.
sox -n -r 16000 -c 1 -b 16 "$work/music.wav" synth 6 pl G3 pl B3 pl D4 vol 0.3
set +e
"$tool" align "$work/music.wav" "$work/lesson/lesson.txt" >"$work/music.tsv" 2>"$work/music.err"
code=$?
set -e
[ "$code" = 1 ] || fail "music only: exit $code, not 1"
grep -q '没有找到课文的语音' "$work/music.err" || fail "no notice that no speech was found"

[ "$failures" = 0 ] && echo "align tool: all passed"
exit "$failures"
