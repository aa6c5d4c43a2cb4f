#!/usr/bin/env bash
# lumo-tool split and library, on a program folder of their own.
set -u
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
prog="$tmp/乐沐 程序"
mkdir -p "$prog"
"${LUMO_APPDATA:?}" "$prog" "${LUMO_SOURCE:?}" || { echo "FAIL: data folder"; exit 1; }
cp "${LUMO_TOOL:?}" "$prog/"
tool="$prog/lumo-tool"

out=$("$tool" split "$LUMO_SOURCE/tests/data/fixtures/gbk-dialogue.txt")
check "split reads a GBK file" "[ \"\$out\" = \"\$(printf 'Hello.\t你好。\nHow are you?\t你好吗？')\" ]"
# One language a line: the tool's own words in English, the program's notice
# of why in Chinese on a line of its own (the program folder's name aside).
one_language() { ! LC_ALL=C.UTF-8 grep -qP '[A-Za-z]{2}.*\p{Han}|\p{Han}.*[A-Za-z]{2}' <<<"${1//$prog/PROGRAM}"; }
err=$("$tool" split "$tmp/none.txt" 2>&1); rc=$?
check "split of a missing file fails, the reason on a line of its own" "[ $rc -eq 1 ] && [ \"\$err\" = \"\$(printf 'cannot read %s\n无法打开文件' \"$tmp/none.txt\")\" ]"
head -c 4096 /dev/zero > "$tmp/zeros.txt"
err=$("$tool" split "$tmp/zeros.txt" 2>&1); rc=$?
check "split refuses a file of NUL bytes and says why" "[ $rc -eq 1 ] && grep -q 'no text file' <<<\"\$err\""
printf 'Hello.\n\xe4\xbd\xa0\xe5\xa5\xbd\xe3\x80\x82\nBye.\n' > "$tmp/uneven.txt"
err=$("$tool" split "$tmp/uneven.txt" 2>&1 >/dev/null)
check "dropped translations are said" "grep -q '中文翻译的行数与英文句子不一致' <<<\"\$err\""

printf "It's Tom's book.\r\n这是汤姆的书。\r\n\r\n" > "$tmp/t.txt"
key=$("$tool" library save "Tom's text" "$tmp/t.txt"); rc=$?
check "save prints the key" "[ $rc -eq 0 ] && [ \"\$key\" = \"用户资料库+Tom's text\" ]"
key2=$("$tool" library save "用户资料库+Tom's text" "$tmp/t.txt")
check "a doubled prefix is saved once" "[ \"\$key2\" = \"\$key\" ]"
check "the store keeps the apostrophe form" "[ \"\$(sqlite3 \"$prog/AppData/UserData/UserTxtDbFile.data\" 'select strkeyword from tablename')\" = \"用户资料库+Tom#s text\" ]"
check "get shows the apostrophes" "[ \"\$(\"$tool\" library get \"\$key\")\" = \"\$(printf \"It's Tom's book.\n这是汤姆的书。\")\" ]"
check "list shows the library" "\"$tool\" library list 用户资料库 | grep -qx \"Tom's text\""
check "list shows the catalogue" "[ \$(\"$tool\" library list | wc -l) -ge 2 ]"
# The shipped catalogue is searched by the words of its dialogues, English or
# Chinese, as well as by their titles.
rain="日常生活+下雨天（A2）"
for words in weather WEATHER umbrella 带伞 "umbrella 下雨" 下雨天; do
  out=$("$tool" library search $words); rc=$?
  check "search $words finds the rainy-day dialogue" "[ $rc -eq 0 ] && grep -qxF \"$rain\" <<<\"\$out\""
done
out=$("$tool" library search umbrella homework)
check "search umbrella homework needs both words" "! grep -qxF \"$rain\" <<<\"\$out\""
check "search needs every word" "[ \"\$(\"$tool\" library search Tom text)\" = \"\$key\" ] && ! \"$tool\" library search Tom nothing >/dev/null"
"$tool" library delete "$key"; rc=$?
check "delete removes the text" "[ $rc -eq 0 ] && ! \"$tool\" library get \"\$key\" 2>/dev/null"
"$tool" library delete 用户资料库 2>/dev/null; rc=$?
check "the library itself is not deleted" "[ $rc -eq 1 ]"
first=$("$tool" library list | head -1)
"$tool" library delete "$first+x" 2>/dev/null; rc=$?
check "system texts are not deleted" "[ $rc -eq 1 ]"

printf 'Hello.\n' > "$tmp/one.txt"
err=$("$tool" library save "$(printf 'Two\nlines')" "$tmp/one.txt" 2>&1 >/dev/null); rc=$?
check "a title with a line break is bad use and says why" "[ $rc -eq 2 ] && grep -q 'line break' <<<\"\$err\""
check "nothing is saved under it" "[ -z \"\$(\"$tool\" library list 用户资料库)\" ]"

# A damaged store is named on standard error, and the command fails.
user_store="$prog/AppData/UserData/UserTxtDbFile.data"
main_store="$prog/AppData/Common/MainText.data"
yes 'no database here' | head -c 8192 > "$user_store"
err=$("$tool" library list 用户资料库 2>&1 >/dev/null); rc=$?
check "list of a damaged library names it" "[ $rc -eq 1 ] && grep -q 'UserTxtDbFile.data.*文件已损坏' <<<\"\$err\""
err=$("$tool" library get "用户资料库+x" 2>&1 >/dev/null); rc=$?
check "get from a damaged library names it" "[ $rc -eq 1 ] && grep -q 'UserTxtDbFile.data.*文件已损坏' <<<\"\$err\""
check "the catalogue still lists" "\"$tool\" library list | grep -qx 用户资料库"
cp "$main_store" "$tmp/main.keep"
yes 'no database here' | head -c 8192 > "$main_store"
err=$("$tool" library list 2>&1 >/dev/null); rc=$?
check "list of a damaged catalogue names it" "[ $rc -eq 1 ] && grep -q 'MainText.data.*文件已损坏' <<<\"\$err\""
printf 'Hello.\n' > "$tmp/one.txt"
err=$("$tool" library save Damaged "$tmp/one.txt" 2>&1 >/dev/null); rc=$?
check "saving into a damaged library fails and says so, one language a line" "[ $rc -eq 1 ] && grep -qx 'cannot save into .*UserTxtDbFile.data' <<<\"\$err\" && grep -qx '文件已损坏' <<<\"\$err\" && one_language \"\$err\""
err=$("$tool" library search x 2>&1 >/dev/null); rc=$?
check "search of damaged stores names them" "[ $rc -eq 1 ] && grep -q '文件已损坏' <<<\"\$err\""
cp "$tmp/main.keep" "$main_store"
exit $fail
