#!/usr/bin/env bash
# The program's --help and --version answer without a display and start no window.
set -u
app=${LUMO_APP:?}
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$app" --version 2>&1); rc=$?
check "--version prints the version and exits 0 without a display ($rc: $out)" "[ $rc -eq 0 ] && grep -qE '^LumoHanZi [0-9]+\.[0-9]+' <<<\"\$out\""
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$app" --help 2>&1); rc=$?
check "--help prints the usage and exits 0 without a display ($rc)" "[ $rc -eq 0 ] && grep -q '^usage: LumoHanZi' <<<\"\$out\""
exit $fail
