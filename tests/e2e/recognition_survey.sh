#!/usr/bin/env bash
# How well the recogniser hears synthesized pupils: twenty lines of the
# lessons, each spoken by two espeak-ng voices, are recognised among all
# twenty (the options model of the selective conversation), scored against
# their own line (dialogue training), and scored against another line (what a
# learner gets for saying the wrong line), with lumo-tool score.
# Not part of ctest (it takes about a minute). Usage:
#   tests/e2e/recognition_survey.sh [LUMO_TOOL] [VOICE...]
set -uo pipefail
cd "$(dirname "$0")/../.."
tool=${1:-build/bin/lumo-tool}
shift || true
voices=("$@")
[ ${#voices[@]} -gt 0 ] || voices=(en-us en-gb)

lines=(
  "A little, but the teacher helps us a lot."
  "We're going to the seaside in the south."
  "About forty minutes, if the traffic is good."
  "Hello, is that Lily?"
  "How about this box of colored pencils?"
  "Don't forget your sunscreen!"
  "We need some drinks, too."
  "Sure, and you can show me your paintings."
  "A camera, two books and a water bottle."
  "Hey, Jack, are you free this Saturday?"
  "My story is going to be in the school magazine."
  "Yes, I was reading a great book and couldn't stop."
  "I won first prize in the school writing contest!"
  "Yes, I'm running the one hundred meters."
  "Excuse me, is this the lost and found?"
  "I don't understand this math problem."
  "I listen to English songs, but it's not enough."
  "Yes, but the view from the top was amazing."
  "Can I go to school tomorrow?"
  "And try to go to bed before ten."
)

tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
printf '%s\n' "${lines[@]}" > "$tmp/options.txt"
right=0 total=0 scored=0 sum=0 wrongAccepted=0 wrongSum=0
for voice in "${voices[@]}"; do
  echo "== voice $voice"
  for i in "${!lines[@]}"; do
    line=${lines[$i]}
    espeak-ng -v "$voice" -w "$tmp/s.wav" "$line"
    sox "$tmp/s.wav" -r 16000 -c 1 -b 16 -e signed-integer "$tmp/line.wav" pad 0.5 1
    [ -e "$tmp/line$i.$voice.wav" ] || cp "$tmp/line.wav" "$tmp/line$i.$voice.wav"
    option=$("$tool" score --options "$tmp/options.txt" --wav "$tmp/line.wav" | sed -n 's/^recognised option \([0-9]*\):.*/\1/p')
    result=$("$tool" score --sentence "$line" --wav "$tmp/line.wav" | tail -1)
    total=$((total + 1))
    mark="wrong (${option:-none})"
    if [ "$option" = "$((i + 1))" ]; then mark=right; right=$((right + 1)); fi
    score=$(sed -n 's/^Scores : \([0-9]*\)分$/\1/p' <<<"$result")
    if [ -n "$score" ]; then scored=$((scored + 1)); sum=$((sum + score)); fi
    # The line before it, said where this line is expected.
    other=$(( (i + ${#lines[@]} - 1) % ${#lines[@]} ))
    [ -e "$tmp/line$other.$voice.wav" ] || { espeak-ng -v "$voice" -w "$tmp/o.wav" "${lines[$other]}"; sox "$tmp/o.wav" -r 16000 -c 1 -b 16 -e signed-integer "$tmp/line$other.$voice.wav" pad 0.5 1; }
    wrong=$("$tool" score --sentence "$line" --wav "$tmp/line$other.$voice.wav" | tail -1)
    wscore=$(sed -n 's/^Scores : \([0-9]*\)分$/\1/p' <<<"$wrong")
    if [ -n "$wscore" ]; then wrongAccepted=$((wrongAccepted + 1)); wrongSum=$((wrongSum + wscore)); fi
    printf '%2d  %-6s %-22s %-22s %s\n' "$((i + 1))" "$mark" "$result" "$wrong" "$line"
  done
done
echo "recognised as the right line: $right of $total"
[ $scored -gt 0 ] && echo "lines scored: $scored of $total, mean score $((sum / scored))"
echo "the line before said instead: scored $wrongAccepted of $total${wrongAccepted:+, mean score $((wrongSum / (wrongAccepted > 0 ? wrongAccepted : 1)))}"
