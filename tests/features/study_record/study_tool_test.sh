#!/usr/bin/env bash
# lumo-tool study on a record of its own: results added, the items due on
# the following days, the stats, the CSV export, a damaged record refused
# and left as it was, and the pupil's own record by default.
set -u
tool=${LUMO_TOOL:?}
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
rec="$tmp/学习 record.db"
study() { "$tool" study --record "$rec" "$@"; }

out=$(study due --date 2027-01-04 2>"$tmp/err"); rc=$?
check "a missing record has nothing due and is not made" "[ $rc -eq 0 ] && [ \"\$out\" = '0 due on 2027-01-04' ] && [ ! -e \"$rec\" ]"

study add line "Good morning, Lily." --score 40 --at 2027-01-04T09:00:00; rc=$?
check "a line is added" "[ $rc -eq 0 ] && [ -s \"$rec\" ]"
study add line "How are you?" --score 95 --at 2027-01-04T09:01:00
study add question "学" --source "试卷·拼音辨别" --wrong --at 2027-01-04T09:02:00
study add character "学" --source 写字板 --misses 2 --at 2027-01-04T09:03:00
study add character "飞" --source 写字板 --misses 0 --at 2027-01-04T09:04:00

out=$(study due --date 2027-01-04); rc=$?
check "nothing is due the day of the misses ($out)" "[ $rc -eq 0 ] && [ \"\$out\" = '0 due on 2027-01-04' ]"
out=$(study due --date 2027-01-05); rc=$?
expected=$(printf '3 due on 2027-01-05\nline\tGood morning, Lily.\tlumo-tool\t2027-01-05\nquestion\t学\t试卷·拼音辨别\t2027-01-05\ncharacter\t学\t写字板\t2027-01-05')
check "the three misses are due the next day ($out)" "[ $rc -eq 0 ] && [ \"\$out\" = \"\$expected\" ]"

out=$(study stats --date 2027-01-05); rc=$?
check "stats count the results and the queue" "[ $rc -eq 0 ] && grep -qx 'results: 5' <<<\"\$out\" && grep -qx 'review queue: 3' <<<\"\$out\" && grep -qx 'due today: 3' <<<\"\$out\""
check "stats give the day, its passed lines and the week's average" "grep -qx '  2027-01-04 results 5 lines passed 1' <<<\"\$out\" && grep -qx '  2027-01-04 67.5 (2 scored)' <<<\"\$out\""
check "stats name the characters missed most" "grep -qx 'characters missed most: 学 1' <<<\"\$out\""

study export "$tmp/out.csv"; rc=$?
check "export writes a header and a line a result" "[ $rc -eq 0 ] && [ \$(wc -l <\"$tmp/out.csv\") -eq 6 ] && grep -q '^2027-01-04T09:00:00,line,\"Good morning, Lily.\",lumo-tool,40,,0,\$' \"$tmp/out.csv\""

study add planet x >/dev/null 2>"$tmp/err"; rc=$?
check "an unknown kind is bad use" "[ $rc -eq 2 ] && [ -s \"$tmp/err\" ]"
study add question x --right --wrong >/dev/null 2>"$tmp/err"; rc=$?
check "right and wrong at once is bad use" "[ $rc -eq 2 ]"
study export >/dev/null 2>&1; rc=$?
check "export without a file is bad use" "[ $rc -eq 2 ]"

# A record cut short: refused with the notice, left byte for byte.
head -c 5000 "$rec" > "$tmp/cut.db"
cp "$tmp/cut.db" "$tmp/cut.before"
for action in due stats "export $tmp/cut.csv" "add line Hello --score 10"; do
  # shellcheck disable=SC2086
  "$tool" study --record "$tmp/cut.db" $action >/dev/null 2>"$tmp/err"; rc=$?
  check "study $action on a cut record fails with the notice ($rc)" "[ $rc -eq 1 ] && grep -q '学习记录无法读取' \"$tmp/err\""
  check "study $action leaves the cut record as it was" "cmp -s \"$tmp/cut.db\" \"$tmp/cut.before\" && [ ! -e \"$tmp/cut.db-wal\" ]"
done
check "no CSV of a cut record" "[ ! -e \"$tmp/cut.csv\" ]"

# Without --record, the pupil's own record in the pupil's folder.
mkdir -p "$tmp/prog" "$tmp/home"
cp "$tool" "$tmp/prog/"
HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache" \
  "$tmp/prog/lumo-tool" study add word apple --score 30 2>"$tmp/err"; rc=$?
own=$(find "$tmp/home/data" -name StudyRecord.db)
check "the pupil's own record is under the pupil's folder ($rc: $(head -c 200 "$tmp/err"))" "[ $rc -eq 0 ] && [ -n \"\$own\" ]"
exit $fail
