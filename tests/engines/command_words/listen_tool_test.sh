#!/usr/bin/env bash
# lumo-tool listen with the real recogniser reading synthesized recordings,
# in a program folder laid out by the data builder: phrases of the list are
# heard as themselves, sentences outside it as a false recognition.
set -u
source "$(dirname "$0")/../../scripts/tool_folder.sh" listen

say() { # TEXT FILE: 16 kHz mono recording of TEXT with silence around it
  espeak-ng -v en-us -w "$tmp/s.wav" "$1" && sox "$tmp/s.wav" -r 16000 -c 1 -b 16 -e signed-integer "$2" pad 0.5 1
}
printf 'How are you\n\nThank you very much\nSee you tomorrow\nHow are you\nXiaoming\n' > "$tmp/phrases.txt"

right=0
for phrase in "How are you" "Thank you very much" "See you tomorrow"; do
  say "$phrase" "$tmp/p.wav"
  out=$("$tool" listen --phrases "$tmp/phrases.txt" --wav "$tmp/p.wav"); rc=$?
  echo "$phrase -> $out"
  if [ $rc -eq 0 ] && grep -qx "recognised: $phrase" <<<"$out"; then right=$((right + 1)); fi
  check "\"$phrase\" is not taken for another phrase" "! grep '^recognised: ' <<<\"\$out\" | grep -qvx 'recognised: $phrase'"
done
check "phrases heard right: $right of 3" "[ $right -eq 3 ]"
check "a phrase without a pronunciation is named" "grep -qx 'not listened for (no pronunciation): Xiaoming' <<<\"\$out\""
check "the grammar has one rule per phrase, numbered without gaps" \
  "[ \$(grep -c '<RULE NAME' \"$prog/AppData/Tools/CmdCtrl.xml\") -eq 4 ] && grep -q 'NAME =\"CMD3\"' \"$prog/AppData/Tools/CmdCtrl.xml\""

for sentence in "I like green apples" "Where is the library"; do
  say "$sentence" "$tmp/o.wav"
  out=$("$tool" listen --phrases "$tmp/phrases.txt" --wav "$tmp/o.wav"); rc=$?
  echo "$sentence -> $out"
  check "\"$sentence\" is none of the phrases" "[ $rc -eq 1 ] && grep -qx 'false recognition' <<<\"\$out\""
done

"$tool" listen --phrases "$tmp/phrases.txt" >/dev/null 2>&1
check "a missing recording is bad use" "[ $? -eq 2 ]"
exit $fail
