#!/usr/bin/env bash
# The logic-include check passes on the sources and fails on a tree with
# planted violations, naming each of them and none of the allowed files.
set -uo pipefail
root=${1:?usage: check_logic_includes_test.sh PROJECT_ROOT QT_HEADER_ROOT}
qt=${2:?}
source "$(dirname "$0")/planted_violations.sh"
planted_violations "$root/scripts/check-logic-includes.sh" "$root/src" \
  "$root/tests/data/fixtures/logic-include-violations/src" \
  "core/widget_through_root.h:3: features/demo/colour_by_name.cpp:3: stores/window_header.h:3:" \
  "demo/ui/demo_dlg.cpp demo_feature.cpp colour_by_name.cpp:2:" "$qt"
