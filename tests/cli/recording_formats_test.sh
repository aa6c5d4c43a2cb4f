#!/usr/bin/env bash
# lumo-tool score and listen take the WAV files users have (other rates,
# 8 or 16 bits, stereo) and hear them as the 16 kHz mono recording they
# were made from; a WAV that is no PCM is refused with a reason.
set -u
source "$(dirname "$0")/../scripts/tool_folder.sh" recordings
learners="$(dirname "$0")/../data/fixtures/learners"
keyOf() { sed -n 's/^recognised key: //p' <<<"$1"; }

while IFS='|' read -r utt line; do
  reference=$("$tool" score --sentence "$line" --wav "$learners/$utt.wav"); rc=$?
  key=$(keyOf "$reference")
  check "the 16 kHz fixture is recognised ($utt: $key)" "[ $rc -eq 0 ] && [ -n \"$key\" ] && [ \"$key\" != '(none)' ]"
  # An 8-bit file at a level that uses its range: a quiet child's voice is
  # lost to 8-bit steps and sox's dither (011970095 at 8 bits is not
  # recognised even when sox itself turns it back into 16 kHz).
  while IFS='|' read -r name format effects; do
    # shellcheck disable=SC2086
    sox "$learners/$utt.wav" $format "$tmp/$name.wav" $effects
    out=$("$tool" score --sentence "$line" --wav "$tmp/$name.wav" 2>&1); rc=$?
    check "$name ($utt) gives the same recognised line as 16 kHz ($rc: $(head -3 <<<"$out"))" \
      "[ $rc -eq 0 ] && [ \"\$(keyOf \"\$out\")\" = \"$key\" ]"
  done <<'FORMATS'
44.1 kHz stereo|-r 44100 -c 2
48 kHz stereo|-r 48000 -c 2 -b 16
22.05 kHz 8-bit|-r 22050 -b 8|norm -1
48 kHz 24-bit stereo|-r 48000 -c 2 -b 24
32 kHz float|-r 32000 -e floating-point -b 32
FORMATS
done <<'LINES'
010420025|Alisa is from China.
000540031|Six eight four six.
LINES

# listen: espeak-ng writes 22.05 kHz; a stereo 48 kHz copy of it too.
printf 'How are you\nThank you very much\nSee you tomorrow\n' > "$tmp/phrases.txt"
espeak-ng -v en-us -w "$tmp/said.wav" "Thank you very much"
sox "$tmp/said.wav" "$tmp/said-48k.wav" pad 0.5 1 rate 48000 channels 2
for wav in said said-48k; do
  out=$("$tool" listen --phrases "$tmp/phrases.txt" --wav "$tmp/$wav.wav"); rc=$?
  check "listen hears the phrase in $wav.wav ($rc: $out)" "[ $rc -eq 0 ] && grep -qx 'recognised: Thank you very much' <<<\"\$out\""
done

# A-law samples, a text file and a missing file: the input cannot be read.
sox "$learners/000540031.wav" -e a-law "$tmp/alaw.wav"
echo "no sound" > "$tmp/text.wav"
for wav in alaw.wav text.wav missing.wav; do
  for command in "score --sentence hello" "listen --phrases $tmp/phrases.txt"; do
    # shellcheck disable=SC2086
    err=$("$tool" $command --wav "$tmp/$wav" 2>&1 >/dev/null); rc=$?
    check "$command refuses $wav with a reason ($rc: $err)" "[ $rc -eq 1 ] && grep -qF \"$tmp/$wav\" <<<\"\$err\""
  done
done
exit $fail
