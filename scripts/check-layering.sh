#!/usr/bin/env bash
# The layering the code map promises, checked on the sources:
# - nothing outside app/ (the composition root) includes a header of app/;
# - a feature includes no other feature's headers (features meet through
#   the interfaces of core/ they offer and find in the ServiceRegistry);
# - core/, where those interfaces live, includes only core/ (an interface
#   naming a feature's or an engine's class would tie its users to them);
# - QTimer is used only by the clock (core/timer_host.*) and the few places
#   below that are no activity; activities arm timers through TimerHost;
# - QProcess only where a program is started and registered.
# usage: check-layering.sh SRC_ROOT
set -euo pipefail
src=${1:?usage: check-layering.sh SRC_ROOT}
cd "$src"

# Places that may use QTimer, each with its reason.
timer_allowed() {
  case "$1" in
    core/timer_host.*) return 0 ;;          # the clock itself
    core/process_registry.cpp) return 0 ;;  # the grace period of a process being ended, no activity
    engines/recogniser/asr_runner.cpp) return 0 ;; # a hop to the owner's thread and a bounded wait
    engines/command_words/command_listener.*) return 0 ;; # times its recogniser process's start-up as it talks
    features/dictation/ui/dictation_bar.*) return 0 ;; # the bar's own repaint tick, window-side
  esac
  return 1
}
# Places that may start a program (each registers it in ProcessRegistry or,
# in lumo-tool, waits for it).
process_allowed() {
  case "$1" in
    core/process_registry.*) return 0 ;;
    features/copybooks/process_converter.*) return 0 ;;
    engines/command_words/command_listener.*) return 0 ;;
    engines/command_words/listen_tool.cpp) return 0 ;;
    engines/recogniser/media_samples.*) return 0 ;;
  esac
  return 1
}

failures=0
report() {
  echo "$1"
  failures=$((failures + 1))
}
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
while IFS= read -r -d '' file; do
  rel=${file#./}
  top=${rel%%/*}
  feature=""
  [ "$top" = features ] && { feature=${rel#features/}; feature=${feature%%/*}; }
  while IFS=: read -r line text; do
    [[ $text =~ $include_re ]] || continue
    header=${BASH_REMATCH[1]}
    if [ "$top" != app ] && [[ $header == app/* ]]; then
      report "$rel:$line: includes \"$header\" of the composition root"
    fi
    if [ "$top" = core ] && [[ $header == */* ]] && [[ $header != core/* ]]; then
      report "$rel:$line: core includes \"$header\" from outside core"
    fi
    if [ -n "$feature" ] && [[ $header == features/* ]]; then
      other=${header#features/}
      other=${other%%/*}
      [ "$other" = "$feature" ] || report "$rel:$line: feature $feature includes \"$header\" of feature $other"
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file" || true)
  if ! timer_allowed "$rel"; then
    while IFS=: read -r line _; do
      report "$rel:$line: uses QTimer outside the clock (arm a timer through TimerHost)"
    done < <(grep -nE '\bQTimer\b' "$file" || true)
  fi
  if ! process_allowed "$rel"; then
    while IFS=: read -r line _; do
      report "$rel:$line: uses QProcess outside the places that start and register programs"
    done < <(grep -nE '\bQProcess\b' "$file" | grep -v 'QProcess::' || true)
  fi
done < <(find . \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
  echo "check-layering: $failures violation(s)" >&2
  exit 1
fi
echo "check-layering: the layers hold"
