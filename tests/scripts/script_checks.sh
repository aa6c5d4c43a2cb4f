# The frame of a test script: a scratch folder $work removed at the end,
# check NAME COMMAND... counting what passes and what fails, and report NAME
# printing the counts and giving the verdict as its exit status.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0
check() { # NAME COMMAND...
  local name=$1; shift
  if "$@"; then passes=$((passes + 1)); else failures=$((failures + 1)); echo "FAIL: $name"; fi
}
report() { # NAME
  echo "$1: $passes passed, $failures failed"
  [ $failures -eq 0 ]
}
