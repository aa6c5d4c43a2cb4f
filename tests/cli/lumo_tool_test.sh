#!/usr/bin/env bash
# The command-line companion: help, the path table and store look-ups.
set -u
tool=${LUMO_TOOL:?}
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

help=$("$tool" --help); rc=$?
check "help exits 0" "[ $rc -eq 0 ]"
check "help lists paths and store-get" "grep -q 'paths' <<<\"\$help\" && grep -q 'store-get STORE KEY' <<<\"\$help\""
check "help does not call data paths relative to the program" "! grep -q 'relative to the folder' <<<\"\$help\""
version=$("$tool" --version); rc=$?
check "--version prints the version and exits 0" "[ $rc -eq 0 ] && grep -qE '^lumo-tool [0-9]+\.[0-9]+' <<<\"\$version\""

paths=$("$tool" paths)
folder=$(cd "$(dirname "$tool")" && pwd)
check "paths prints the settings file beside the program" "grep -qx \"UiSettingsFile	$folder/AppData/UserData/UI.data\" <<<\"\$paths\""
check "paths prints one line per entry" "[ \$(wc -l <<<\"\$paths\") -ge 70 ]"

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
check "help gives the exit codes of every command" "grep -q '^Exit status: 0 done; 1 nothing found' <<<\"\$help\" && grep -q '^2 bad use' <<<\"\$help\""

# Every command the help lists: COMMAND --help and -h print its usage, make
# nothing and exit 0; a bad use says why on standard error and exits 2.
# Run in an empty folder, which must stay empty.
work="$tmp/work"; mkdir "$work"
listed=$(sed -n '/^Commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p' <<<"$help")
check "help lists the commands" "[ \$(wc -l <<<\"\$listed\") -ge 10 ]"
# EXIT OUTPUT COMMAND: exit 0, "usage: lumo-tool COMMAND" first, the exit codes after.
usage_of() { [ "$1" -eq 0 ] && head -1 <<<"$2" | grep -q "^usage: lumo-tool $3\( \|\$\)" && grep -q '^Exit status: ' <<<"$2"; }
tabled=""
while IFS='|' read -r command bad; do
  grep -qx "$command" <<<"$listed" || continue
  grep -qx -- "$command" <<<"$tabled" && asks="" || asks="--help -h" # once a command
  tabled="$tabled"$'\n'"$command"
  for asked in $asks; do
    out=$(cd "$work" && "$tool" $command $asked 2>"$tmp/err"); rc=$?
    check "$command $asked prints its usage and exits 0 ($rc: $(head -c 200 "$tmp/err"))" \
      "usage_of $rc \"\$out\" $command && [ ! -s \"$tmp/err\" ]"
  done
  # shellcheck disable=SC2086
  (cd "$work" && eval "\"\$tool\" $command $bad") >"$tmp/out" 2>"$tmp/err"; rc=$?
  check "$command $bad is bad use ($rc: $(head -c 200 "$tmp/err"))" "[ $rc -eq 2 ] && [ -s \"$tmp/err\" ]"
  check "$command made nothing in the folder" "[ -z \"\$(ls -A \"$work\")\" ]"
done <<'COMMANDS'
split|
split|a b
library|
library|frobnicate
library|save "" x.txt
library|save "$(printf 'Two\nlines')" x.txt
hanzi|
picture|stroke 学
store-get|x
listen|--wav x.wav
score|--bogus
score|--sentence hello
copybook|
voices|extra
say|--role Z hello
lookup|
test-paper|
subtitles|
align|x.mp3
sample-course|--bogus
content-check|a b
paths|extra
study|
study|frobnicate
COMMANDS
for command in $listed; do
  check "$command has a row in the table above" "grep -qx -- \"$command\" <<<\"\$tabled\""
done
out=$("$tool" help score); rc=$?
check "help COMMAND is COMMAND --help" "[ $rc -eq 0 ] && [ \"\$out\" = \"\$(\"$tool\" score --help)\" ]"
# A file that never ends (a link to /dev/zero) is refused at the size
# limit; read without one, it grows until memory runs out or the minute
# passes.
ln -s /dev/zero "$tmp/endless.txt"
ln -s /dev/zero "$tmp/endless.wav"
while IFS='|' read -r command args; do
  grep -q "^  $command" <<<"$help" || continue
  # shellcheck disable=SC2086
  (eval timeout 60 \"\$tool\" $command $args) >/dev/null 2>"$tmp/err"; rc=$?
  check "$command on an endless file cannot be read, with a reason ($rc: $(head -c 200 "$tmp/err"))" "[ $rc -eq 1 ] && [ -s \"$tmp/err\" ]"
done <<'ENDLESS'
split|"$tmp/endless.txt"
library|save 无尽 "$tmp/endless.txt"
score|--sentence hello --wav "$tmp/endless.wav"
score|--options "$tmp/endless.txt" --wav "$tmp/endless.wav"
align|"$tmp/endless.wav" "$tmp/endless.txt"
ENDLESS
store="$tmp/词 store.data"
sqlite3 "$store" "create table tablename(strkeyword text, strcontent text); insert into tablename values('apple', '苹果'); insert into tablename values('it''s', 'x');"
out=$("$tool" store-get "$store" " apple "); rc=$?
check "store-get finds a trimmed key" "[ $rc -eq 0 ] && [ \"\$out\" = \"apple	苹果\" ]"
out=$("$tool" store-get "$store" "it's"); rc=$?
check "store-get binds the key as a value" "[ $rc -eq 0 ] && [ \"\$out\" = \"it's	x\" ]"
"$tool" store-get "$store" "x' or '1'='1" >/dev/null 2>&1; rc=$?
check "store-get does not run text of the key" "[ $rc -eq 1 ]"
"$tool" store-get "$tmp/none.data" apple >/dev/null 2>&1; rc=$?
check "store-get on a missing store fails" "[ $rc -eq 1 ] && [ ! -e \"$tmp/none.data\" ]"
echo "not a database" > "$tmp/bad.data"
err=$("$tool" store-get "$tmp/bad.data" apple 2>&1); rc=$?
check "store-get on a broken store says it is damaged, not that the key is missing" "[ $rc -eq 1 ] && grep -q '文件已损坏' <<<\"\$err\" && ! grep -q 'not found' <<<\"\$err\""
# A program folder on a path with a space and Chinese characters.
prog="$tmp/乐沐 程序/bin"
mkdir -p "$prog"
"${LUMO_APPDATA:?}" "$prog" /nonexistent-source; rc=$?
check "the data builder lays out a folder with spaces" "[ $rc -eq 0 ] && [ -s \"$prog/AppData/Resource/HYPY.ttf\" ] && [ -d \"$prog/用户课件\" ] && [ -x \"$prog/AppData/Tools/ffmpeg\" ]"
echo keep > "$prog/AppData/UserData/UI.data"
"$LUMO_APPDATA" "$prog" /nonexistent-source; rc=$?
check "a second layout keeps the pupil's files" "[ $rc -eq 0 ] && [ \"\$(cat \"$prog/AppData/UserData/UI.data\")\" = keep ]"
cp "$tool" "$prog/"
out=$("$prog/lumo-tool" paths | grep '^PinyinFont')
check "paths follow the program folder" "[ \"\$out\" = \"PinyinFont	$prog/AppData/Resource/HYPY.ttf\" ]"
sqlite3 "$prog/AppData/UserData/t.data" "create table tablename(strkeyword, v); insert into tablename values('k','v');"
out=$("$prog/lumo-tool" store-get AppData/UserData/t.data k)
check "store-get finds a store relative to the program folder" "[ \"\$out\" = \"k	v\" ]"

"$tool" nonsense >/dev/null 2>&1; rc=$?
check "unknown command exits 2" "[ $rc -eq 2 ]"
exit $fail
