#!/usr/bin/env bash
# Logic files use the standard library and QtCore only, so that they run in
# tests without a screen. The compiler cannot enforce it (the Qt include
# root is on every target's path, so <QtWidgets/QWidget> compiles), so this
# check does: it fails on any logic file under SRC that includes a header of
# QtWidgets, QtGui or QtMultimediaWidgets, or a window-side header of the
# project.
#
# Window-side files (allowed to include them): uikit/, shell/ui/,
# features/*/ui/, features/*/*_feature.*, and the composition root
# app/lumo_hanzi_app.*, app/feature_list.*, app/single_instance.*,
# app/window_identity.*, app/main.cpp.
#
# usage: check-logic-includes.sh SRC_ROOT QT_HEADER_ROOT
set -euo pipefail
src=${1:?usage: check-logic-includes.sh SRC_ROOT QT_HEADER_ROOT}
qt=${2:?usage: check-logic-includes.sh SRC_ROOT QT_HEADER_ROOT}
[ -d "$qt/QtCore" ] || { echo "check-logic-includes: no Qt headers at $qt" >&2; exit 2; }
forbidden_modules=(QtWidgets QtGui QtMultimediaWidgets QtOpenGLWidgets QtWebEngineWidgets)

window_side() {
  case "$1" in
    uikit/*|shell/ui/*|features/*/ui/*|app/lumo_hanzi_app.*|app/feature_list.*|app/single_instance.*|app/window_identity.*|app/main.cpp) return 0 ;;
    features/*/*_feature.h|features/*/*_feature.cpp) return 0 ;;
  esac
  return 1
}

failures=0
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
cd "$src"
while IFS= read -r -d '' file; do
  rel=${file#./}
  window_side "$rel" && continue
  while IFS=: read -r line text; do
    [[ $text =~ $include_re ]] || continue
    header=${BASH_REMATCH[1]}
    reason=""
    for m in "${forbidden_modules[@]}"; do
      if [[ $header == "$m/"* ]] || { [[ $header != */* ]] && [ -e "$qt/$m/$header" ]; }; then
        reason="includes <$header> of $m"
        break
      fi
    done
    if [ -z "$reason" ] && [[ $text == *'"'* ]] && window_side "$header"; then
      reason="includes the window-side header \"$header\""
    fi
    if [ -n "$reason" ]; then
      echo "$rel:$line: logic file $reason"
      failures=$((failures + 1))
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "check-logic-includes: $failures include(s) of window code in logic files" >&2
  exit 1
fi
echo "check-logic-includes: every logic file is free of window headers"
