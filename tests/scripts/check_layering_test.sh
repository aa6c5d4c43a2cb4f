#!/usr/bin/env bash
# The layering check passes on the sources and fails on a tree with planted
# violations, naming each of them and none of the allowed files.
set -uo pipefail
root=${1:?usage: check_layering_test.sh PROJECT_ROOT}
source "$(dirname "$0")/planted_violations.sh"
planted_violations "$root/scripts/check-layering.sh" "$root/src" "$root/tests/data/fixtures/layering-violations/src" \
  "features/demo/reaches_up.h:3: features/demo/demo.cpp:3: features/demo/ui/ticking_dlg.cpp:2: features/demo/ui/ticking_dlg.cpp:3: engines/voice/starter.cpp:2: core/reaching_out.h:4:" \
  "app/root.h demo.cpp:2: core/timer_host.cpp core/reaching_out.h:3:"
