#!/usr/bin/env bash
# lumo-tool score with the real recogniser reading synthesized recordings,
# in a program folder laid out by the data builder.
set -u
source "$(dirname "$0")/../../scripts/tool_folder.sh" score
check "the recogniser launcher is laid out" "[ -x \"$prog/AppData/Tools/lumoasr\" ] && [ -s \"$prog/AppData/Tools/word.dict\" ] && [ -d \"$prog/AppData/Tools/model\" ]"
check "the phoneme dictionary has 39 phonemes and the silence" "[ \$(wc -l < \"$prog/AppData/Tools/PhonemesDictFile.data\") -eq 40 ] && grep -q \$'^sil SIL\r\$' \"$prog/AppData/Tools/PhonemesDictFile.data\""

to16k() { sox "$1" -r 16000 -c 1 -b 16 -e signed-integer "$2" "${@:3}"; } # IN OUT [EFFECTS]
say() { # TEXT FILE: 16 kHz mono recording of TEXT with a second of silence around it
  espeak-ng -v en-us -w "$tmp/s.wav" "$1" && to16k "$tmp/s.wav" "$2" pad 0.5 1
}
scoreOf() { sed -n 's/^Scores : \([0-9]*\)分$/\1/p' <<<"$1"; } # the number of a "Scores : N分" line
passes() { [ "$1" -eq 0 ] && [ -n "$2" ] && [ "$2" -ge 60 ]; } # EXIT SCORE: recognised and 60 or more
synth16k() { sox -R -n -r 16000 -c 1 -b 16 -e signed-integer "$@"; } # OUT EFFECTS: made, the same every run
say "Did you go to bed late last night?" "$tmp/line.wav"

out=$("$tool" score --sentence "Did you go to bed late last night?" --wav "$tmp/line.wav"); rc=$?
echo "$out"
check "score recognises the sentence" "[ $rc -eq 0 ] && grep -qx 'recognised key: didyougotobedlatelastnight' <<<\"\$out\""
check "score prints both phoneme lists" "grep -q '^heard phonemes: d ' <<<\"\$out\" && grep -qx 'reference phonemes: d ih d y uw g ow t uw b eh d l ey t l ae s t n ay t' <<<\"\$out\""
score=$(scoreOf "$out")
check "a well spoken line scores high ($score)" "[ -n \"$score\" ] && [ \"$score\" -ge 70 ]"
check "every word of the line has its mark" "grep -qE '^Words : Did[✓△✗] you[✓△✗] go[✓△✗] to[✓△✗] bed[✓△✗] late[✓△✗] last[✓△✗] night[✓△✗]\$' <<<\"\$out\""
check "no word of a well spoken line is missed" "grep '^Words : ' <<<\"\$out\" | grep -q '✓' && ! grep '^Words : ' <<<\"\$out\" | grep -q '✗'"
"$tool" score --sentence "Did you go to bed late last night?" --wav "$tmp/line.wav" --cmn "1,2,3" >/dev/null 2>&1; rc=$?
check "a mean that is not 13 numbers is refused (exit $rc)" "[ $rc -eq 2 ]"
check "the grammar was written beside the recogniser" "grep -q '^public <strEngSentence> = sil  <d>  <ih>  <d>' \"$prog/AppData/Tools/JsgfFile.data\""

# Correct lines that pass: the British voice with its pauses after "Hi" and
# "Anna"; "to school" said quickly, whose pause before "to" must not let
# "to" take the place of "school"; "Alice" said as the dictionary's second
# pronunciation has it; the British broad "a" of "Dad" and "Alice", and the
# American "found", whose diphthong the model hears as two vowels. sox
# dithers, so each run's recording differs in its lowest bit: the word
# check must not hang on it.
while IFS='|' read -r voice line; do
  espeak-ng -v "$voice" -w "$tmp/s.wav" "$line" && to16k "$tmp/s.wav" "$tmp/correct.wav" pad 0.5 1
  out=$("$tool" score --sentence "$line" --wav "$tmp/correct.wav"); rc=$?
  echo "$out"
  score=$(scoreOf "$out")
  check "a correct reading passes ($voice, $line: $score)" "passes $rc \"$score\""
  # The mean the American voice's reading left, for its next line.
  [ "$voice" = en-us ] && mean=$(sed -n 's/^cepstral mean after: //p' <<<"$out") && [ -n "$mean" ] && voice_cmn=$mean
done <<'LINES'
en-gb|Hi, Anna. Can you help me choose a gift for my sister?
en-us|I'll bring it to school on Friday.
en-us|Hey, Alice, what are you doing after school?
en-gb|Hi, Dad! Guess what happened at school today?
en-gb|Hey, Alice, what are you doing after school?
en-us|Excuse me, is this the lost and found?
LINES

check "the mean a reading left is printed, for the voice's next line" "grep -qE '^-?[0-9.]+(,-?[0-9.]+){12}\$' <<<\"\${voice_cmn:-}\""

# A pause of 0.6 s at the comma: the line is scored whole, its last word
# too (the recogniser's best path held the whole line while "first" was
# still being said, and the line was cut before its end).
espeak-ng -v en-us -w "$tmp/s.wav" "When I get home from school," && to16k "$tmp/s.wav" "$tmp/first.wav"
espeak-ng -v en-us -w "$tmp/s.wav" "I do my homework first." && to16k "$tmp/s.wav" "$tmp/second.wav"
synth16k "$tmp/pause.wav" trim 0 0.6
for lead in 0.50 0.53 0.56; do
  sox "$tmp/first.wav" "$tmp/pause.wav" "$tmp/second.wav" "$tmp/comma.wav" pad "$lead" 1
  out=$("$tool" score --sentence "When I get home from school, I do my homework first." --wav "$tmp/comma.wav"); rc=$?
  echo "$out"
  score=$(scoreOf "$out")
  check "a line with a pause at its comma passes ($lead s before it: $score)" "passes $rc \"$score\" && grep -q '^Words : .* first[✓△]\$' <<<\"\$out\""
done

# A knock in a quiet room before the line: the voice detector takes it for
# speech, and the room after it must not become the voice the line is heard
# with (the line was 识别失败).
synth16k "$tmp/room.wav" synth 0.8 whitenoise vol 0.0007
synth16k "$tmp/knock.wav" synth 0.15 whitenoise vol 0.06
espeak-ng -v en-us -w "$tmp/s.wav" "It sounds interesting." && to16k "$tmp/s.wav" "$tmp/interesting.wav"
sox "$tmp/room.wav" "$tmp/knock.wav" "$tmp/room.wav" "$tmp/room.wav" "$tmp/interesting.wav" "$tmp/room.wav" "$tmp/knocked.wav" trim 0.3
out=$("$tool" score --sentence "It sounds interesting." --wav "$tmp/knocked.wav"); rc=$?
echo "$out"
score=$(scoreOf "$out")
check "a line after a knock passes ($score)" "passes $rc \"$score\""

# Children's good readings, recorded (tests/data/fixtures/learners): each
# passes, and the same recording against its line with one word swapped is
# capped with that word missed. The first has a sound of its own after the
# line; the line's utterance is the one scored (scoring the sound gave 30).
learners="$(dirname "$0")/../../data/fixtures/learners"
while IFS='|' read -r utt line swapped word; do
  out=$("$tool" score --sentence "$line" --wav "$learners/$utt.wav"); rc=$?
  echo "$out"
  score=$(scoreOf "$out")
  check "a child's good reading passes ($utt, $line: $score)" "passes $rc \"$score\" && ! grep '^Words : ' <<<\"\$out\" | grep -q '✗'"
  out=$("$tool" score --sentence "$swapped" --wav "$learners/$utt.wav"); rc=$?
  echo "$out"
  score=$(scoreOf "$out")
  check "the child's reading against a swapped word fails ($utt, $swapped: $score)" "! passes $rc \"$score\" && grep -qE '^Words : (.* )?$word✗( |\$)' <<<\"\$out\""
done <<'LINES'
011970095|Jack likes your red jacket.|Jack likes your red nothing.|nothing
010420025|Alisa is from China.|Alisa is from usual.|usual
000540031|Six eight four six.|Six hands four six.|hands
LINES

# A word left out, and another line: neither passes.
say "Did you go to bed late night?" "$tmp/missing.wav"
out=$("$tool" score --sentence "Did you go to bed late last night?" --wav "$tmp/missing.wav"); rc=$?
echo "$out"
score=$(scoreOf "$out")
check "a line with a word left out scores at most 30 ($score)" "[ $rc -eq 0 ] && [ -n \"$score\" ] && [ \"$score\" -le 30 ]"
check "the word left out is marked missed" "grep -qE '^Words : .* late[✓△✗] last✗ night[✓△✗]\$' <<<\"\$out\""
# Left out, "borrow" is only passed through between "I" and "your", in the
# least time the model allows it. Heard as the voice's next line, from the
# mean its line before left, as the program hears every line after a
# pupil's first (as a first line it is not recognised at all).
say "Hi, Mike. Can I your ruler?" "$tmp/squeezed.wav"
out=$("$tool" score --sentence "Hi, Mike. Can I borrow your ruler?" --wav "$tmp/squeezed.wav" --cmn "${voice_cmn:-}"); rc=$?
echo "$out"
score=$(scoreOf "$out")
check "a word left out between two short ones is missed ($score)" "[ $rc -eq 0 ] && [ -n \"$score\" ] && [ \"$score\" -le 30 ] && grep -qE '^Words : .* borrow✗ ' <<<\"\$out\""
say "The weather is nice today." "$tmp/other.wav"
out=$("$tool" score --sentence "Did you go to bed late last night?" --wav "$tmp/other.wav"); rc=$?
echo "$out"
check "another line is not recognised or scores 低分" "grep -qE '^(识别失败|Scores : 低分)\$' <<<\"\$out\""

printf 'Good morning, Lucy! How are you today?\nIt sounds interesting.\nDid you go to bed late last night?\n\nCan I borrow it when you finish?\nLet%ss both do our best!\n' "'" > "$tmp/options.txt"
out=$("$tool" score --options "$tmp/options.txt" --wav "$tmp/line.wav"); rc=$?
echo "$out"
check "options finds the spoken option" "[ $rc -eq 0 ] && [ \"\$out\" = \"recognised option 3: didyougotobedlatelastnight	Did you go to bed late last night?\" ]"

# Options differing only in punctuation and an option with no known word: the
# recogniser would print an error line for either if they reached its files.
say "Yes." "$tmp/yes.wav"
printf 'Yes!\nYes?\nzqxv blorft\nDid you go to bed late last night?\n' > "$tmp/yes-options.txt"
out=$("$tool" score --options "$tmp/yes-options.txt" --wav "$tmp/yes.wav" --show-output 2>&1); rc=$?
check "same-key and unknown options leave no recogniser error" "! grep -q '^ERROR:' <<<\"\$out\""
check "the first of the same-key options is recognised" "[ $rc -eq 0 ] && grep -qx 'recognised option 1: yes	Yes!' <<<\"\$out\""

synth16k "$tmp/silence.wav" trim 0 2
# Two scorings at once on one data folder: each recognises its own line.
say "Good morning." "$tmp/morning.wav"
"$tool" score --sentence "Good morning." --wav "$tmp/morning.wav" > "$tmp/a.out" 2>&1 &
a=$!
"$tool" score --sentence "Did you go to bed late last night?" --wav "$tmp/line.wav" > "$tmp/b.out" 2>&1 &
b=$!
wait $a; rca=$?; wait $b; rcb=$?
check "two scorings at once keep to their own lines" "[ $rca -eq 0 ] && [ $rcb -eq 0 ] && grep -q '^recognised key: goodmorning' \"$tmp/a.out\" && grep -qx 'recognised key: didyougotobedlatelastnight' \"$tmp/b.out\""
: > "$tmp/empty.txt"
"$tool" score --options "$tmp/empty.txt" --wav "$tmp/line.wav" >/dev/null 2>&1; rc=$?
check "an empty options file gives nothing to choose from" "[ $rc -eq 1 ]"

out=$("$tool" score --options "$tmp/options.txt" --wav "$tmp/silence.wav"); rc=$?
check "silence is no option" "[ $rc -eq 1 ] && [ \"\$out\" = 'recognised: none' ]"

sox "$tmp/line.wav" -e u-law "$tmp/mulaw.wav"
"$tool" score --sentence "x" --wav "$tmp/mulaw.wav" >/dev/null 2>&1; rc=$?
check "a recording that is no PCM cannot be read" "[ $rc -eq 1 ]"
"$tool" score --sentence "x" >/dev/null 2>&1; rc=$?
check "a missing recording is bad use" "[ $rc -eq 2 ]"
out=$("$tool" score --sentence "x" --wav 2>&1); rc=$?
check "an option without its value is named" "[ $rc -eq 2 ] && grep -qF \"Missing value after '--wav'\" <<<\"\$out\""
# A recogniser that cannot load its model is said as such, not as the
# pupil's failure.
model="$prog/AppData/Tools/model"
mv "$model" "$tmp/model.real" && mkdir "$model" && echo garbage > "$model/mdef"
out=$("$tool" score --sentence "Did you go to bed late last night?" --wav "$tmp/line.wav" 2>&1); rc=$?
check "a broken recogniser is named" "[ $rc -eq 1 ] && grep -q '语音识别程序出错' <<<\"\$out\" && ! grep -q '^识别失败' <<<\"\$out\""
rm -r "$model"
out=$("$tool" score --sentence "Did you go to bed late last night?" --wav "$tmp/line.wav" 2>&1); rc=$?
mv "$tmp/model.real" "$model"
check "without the recogniser the score fails and says why" "[ $rc -eq 1 ] && grep -q '语音识别程序无法启动！' <<<\"\$out\""
exit $fail
