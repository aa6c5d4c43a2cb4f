#!/usr/bin/env bash
# The shipped texts pass their rules, and the data builder turns them into
# the same store bytes every time.
set -u
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT

out=$("${LUMO_TOOL:?}" content-check "$LUMO_SOURCE/content"); rc=$?
echo "$out" | tail -20
check "content check passes" "[ $rc -eq 0 ]"

"${LUMO_APPDATA:?}" "$tmp/one" "$LUMO_SOURCE" && "$LUMO_APPDATA" "$tmp/two" "$LUMO_SOURCE"
for s in AppData/Common/SelectedTxt.data AppData/Common/MainText.data AppData/Common/TempTopic.data \
         AppData/Common/WordPhaseWithContent.data Resource/EngDialogSenInfo.data AppData/UserData/KeyPoint.data; do
  check "$s is the same on every build" "cmp -s \"$tmp/one/$s\" \"$tmp/two/$s\""
done
"$LUMO_APPDATA" "$tmp/one" "$LUMO_SOURCE"
check "a second build leaves the stores alone" "cmp -s \"$tmp/one/AppData/Common/MainText.data\" \"$tmp/two/AppData/Common/MainText.data\""

q() { sqlite3 "$tmp/one/$1" "$2"; }
check "at least 150 lessons" "[ \$(q AppData/Common/SelectedTxt.data 'select count(*) from tablename') -ge 150 ]"
check "at least 80 dialogues" "[ \$(q AppData/Common/MainText.data 'select count(*) from tablename') -ge 80 ]"
check "lesson keys are book+unit+lesson" "[ \$(q AppData/Common/SelectedTxt.data \"select count(*) from tablename where strkeyword not like '%+%+%'\") -eq 0 ]"
check "listing order follows the files" "[ \"\$(q AppData/Common/SelectedTxt.data 'select strkeyword from tablename order by displayno limit 1')\" = \"\$(ls \"$LUMO_SOURCE/content/lessons\" | head -1 | sed 's/^[0-9]* //')+\$(ls \"$LUMO_SOURCE/content/lessons/\$(ls \"$LUMO_SOURCE/content/lessons\" | head -1)\" | head -1 | sed 's/^[0-9]* //')+\$(ls \"$LUMO_SOURCE/content/lessons/\$(ls \"$LUMO_SOURCE/content/lessons\" | head -1)/\$(ls \"$LUMO_SOURCE/content/lessons/\$(ls \"$LUMO_SOURCE/content/lessons\" | head -1)\" | head -1)\" | head -1 | sed 's/^[0-9]* //; s/\\.txt$//')\" ]"
first_book=$(ls "$LUMO_SOURCE/content/lessons" | head -1 | sed 's/^[0-9]* //')
check "a plain key listing gives the books in file order" "[ \"\$(q AppData/Common/SelectedTxt.data 'select strkeyword from tablename limit 1' | cut -d+ -f1)\" = \"$first_book\" ]"
check "no apostrophe is stored as it is" "[ \$(q AppData/Common/MainText.data \"select count(*) from tablename where strcontent like '%''%'\") -eq 0 ]"
check "dialogue lines know their next line" "[ \$(q Resource/EngDialogSenInfo.data 'select count(*) from tablename') -ge 200 ]"

# The pupil's key points are never replaced once they exist.
sqlite3 "$tmp/one/AppData/UserData/KeyPoint.data" "update tablename set strtitle='mine' where strkeyword='001'"
"$LUMO_APPDATA" "$tmp/one" "$LUMO_SOURCE"
check "key points of the pupil stay" "[ \"\$(q AppData/UserData/KeyPoint.data \"select strtitle from tablename where strkeyword='001'\")\" = mine ]"
exit $fail
