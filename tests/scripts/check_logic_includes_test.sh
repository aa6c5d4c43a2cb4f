#!/usr/bin/env bash
# The logic-include check passes on the sources and fails on a tree with
# planted violations, naming each of them and none of the allowed files.
set -uo pipefail
root=${1:?usage: check_logic_includes_test.sh PROJECT_ROOT QT_HEADER_ROOT}
qt=${2:?}
check="$root/scripts/check-logic-includes.sh"
fail=0

bash "$check" "$root/src" "$qt" || { echo "FAIL: the sources break the rule"; fail=1; }

out=$(bash "$check" "$root/tests/data/fixtures/logic-include-violations/src" "$qt" 2>&1); rc=$?
[ "$rc" -eq 1 ] || { echo "FAIL: planted violations gave exit code $rc"; fail=1; }
for expected in "core/widget_through_root.h:3:" "features/demo/colour_by_name.cpp:3:" "stores/window_header.h:3:"; do
  grep -qF "$expected" <<<"$out" || { echo "FAIL: not reported: $expected"; fail=1; }
done
for allowed in "demo/ui/demo_dlg.cpp" "demo_feature.cpp" "colour_by_name.cpp:2:"; do
  grep -qF "$allowed" <<<"$out" && { echo "FAIL: reported although allowed: $allowed"; fail=1; }
done
echo "$out"
exit $fail
