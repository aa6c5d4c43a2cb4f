#!/usr/bin/env bash
# The layering check passes on the sources and fails on a tree with planted
# violations, naming each of them and none of the allowed files.
set -uo pipefail
root=${1:?usage: check_layering_test.sh PROJECT_ROOT}
check="$root/scripts/check-layering.sh"
fail=0

bash "$check" "$root/src" || { echo "FAIL: the sources break the layering"; fail=1; }

out=$(bash "$check" "$root/tests/data/fixtures/layering-violations/src" 2>&1); rc=$?
[ "$rc" -eq 1 ] || { echo "FAIL: planted violations gave exit code $rc"; fail=1; }
for expected in "features/demo/reaches_up.h:3:" "features/demo/demo.cpp:3:" "features/demo/ui/ticking_dlg.cpp:2:" \
                "features/demo/ui/ticking_dlg.cpp:3:" "engines/voice/starter.cpp:2:"; do
  grep -qF "$expected" <<<"$out" || { echo "FAIL: not reported: $expected"; fail=1; }
done
for allowed in "app/root.h" "demo.cpp:2:" "core/timer_host.cpp"; do
  grep -qF "$allowed" <<<"$out" && { echo "FAIL: reported although allowed: $allowed"; fail=1; }
done
echo "$out"
exit $fail
