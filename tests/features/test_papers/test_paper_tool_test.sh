#!/usr/bin/env bash
# lumo-tool test-paper with the character data of the build: a paper on a
# short text, every question with its two pages, its key among 1 to 4, its
# four option links, and every picture a page shows present; one kind only;
# a paper of 20 chosen with --count (every kind in it, its pages alone
# written); a text without Chinese characters refused.
set -u
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
tool=${LUMO_TOOL:?}
out="$tmp/试卷 一"
printf '我们一起学习汉字。\n明天是晴天，大家去公园。\n' > "$tmp/课文.txt"

"$tool" test-paper "$tmp/课文.txt" "$out" > "$tmp/questions" 2>"$tmp/err"; rc=$?
check "a paper is made ($(cat "$tmp/err"))" "[ $rc -eq 0 ]"
count=$(wc -l < "$tmp/questions")
check "it has questions ($count)" "[ $count -ge 20 ]"
kinds=$(cut -f2 "$tmp/questions" | sort -u | tr '\n' ' ')
check "several kinds are asked ($kinds)" "[ \$(cut -f2 \"$tmp/questions\" | sort -u | wc -l) -ge 5 ]"
check "every key is 1 to 4" "! cut -f4 \"$tmp/questions\" | grep -qv '^[1-4]\$'"
for k in 1 2 3 4; do
  check "key $k is used" "cut -f4 \"$tmp/questions\" | grep -q '^$k\$'"
done
missing=0
for n in $(cut -f1 "$tmp/questions"); do
  for page in "$out/TestQst$n.html" "$out/TestQst${n}Answer.html"; do
    [ -f "$page" ] || { echo "missing $page"; missing=1; continue; }
    # Every picture the page shows is there (paths are relative, with backslashes).
    for src in $(grep -o 'src="[^"]*"' "$page" | sed 's/src="//; s/"$//; s/\\/\//g'); do
      [ -f "$out/$src" ] || { echo "page $page: missing $src"; missing=1; }
    done
  done
  links=$(grep -o 'clickanswer:[1-4]' "$out/TestQst$n.html" | sort -u | wc -l)
  [ "$links" -eq 4 ] || { echo "question $n has $links option links"; missing=1; }
  grep -q 'clickanswer:' "$out/TestQst${n}Answer.html" && { echo "answer page $n has links"; missing=1; }
done
check "every question has its pages, its four links and its pictures" "[ $missing -eq 0 ]"

"$tool" test-paper "$tmp/课文.txt" "$tmp/one" --kinds 1 > "$tmp/one.txt" 2>/dev/null
check "--kinds 1 asks only pinyin" "[ -s \"$tmp/one.txt\" ] && [ \"\$(cut -f2 \"$tmp/one.txt\" | sort -u)\" = 1 ]"
"$tool" test-paper "$tmp/课文.txt" "$tmp/twenty" --count 20 --seed 7 > "$tmp/twenty.txt" 2>/dev/null
check "--count 20 gives 20 questions ($(wc -l < "$tmp/twenty.txt"))" "[ \$(wc -l < \"$tmp/twenty.txt\") -eq 20 ]"
check "the paper has as many kinds as the whole set" \
  "[ \$(cut -f2 \"$tmp/twenty.txt\" | sort -u | wc -l) -eq \$(cut -f2 \"$tmp/questions\" | sort -u | wc -l) ]"
check "only its questions' pages are written" "[ \$(ls \"$tmp/twenty\" | grep -c 'TestQst[0-9]*\\.html') -eq 20 ]"
printf 'Hello world.\n' > "$tmp/english.txt"
"$tool" test-paper "$tmp/english.txt" "$tmp/none" 2>"$tmp/err"; rc=$?
check "a text without Chinese characters is refused" "[ $rc -eq 1 ] && [ -s \"$tmp/err\" ]"
exit $fail
